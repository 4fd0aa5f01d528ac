/*
 * Opens files without text translation, so CR LF and stray bytes pass unchanged, and throws
 * std::runtime_error when an open fails or a write falls short.
 */
#include "FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    // Opening creates a file but not its folder. A failure here surfaces as the failed open below.
    QFileInfo(path).absoluteDir().mkpath(QStringLiteral("."));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}
