#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

// Whole-file helpers for checking the exact bytes the program writes.
QByteArray ReadBytes(const QString& path);
// Writes the bytes, creating the folder when missing.
void WriteBytes(const QString& path, const QByteArray& bytes);

// Readable QString values in test failure messages.
void PrintTo(const QString& text, std::ostream* out);
