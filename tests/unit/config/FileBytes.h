#pragma once

#include <QByteArray>
#include <QString>
// Whole-file helpers for checking the exact bytes the program writes.
QByteArray ReadBytes(const QString& path);
// Writes the bytes, creating the folder when missing.
void WriteBytes(const QString& path, const QByteArray& bytes);
