#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace Platform {

// The files a user names on the command line, to import from or export to.
// They are read and written so that a special file never makes the program
// wait or gets replaced, and a link another user planted is not followed.

// The file could not be read or written as asked; what() names it and why.
class EUserFileError final : public std::runtime_error
{
public:
    explicit EUserFileError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The bytes of the regular file at path. A folder, FIFO, device or socket is
// refused before anything waits on it, and so is a file of more than
// maxBytes.
QByteArray ReadRegularFile(const QString& path, qint64 maxBytes);

// The bytes of standard input; more than maxBytes are refused.
QByteArray ReadStandardInput(qint64 maxBytes);

// Makes data the whole content of the file at path: written to a new file
// beside it and renamed over it, so that a failed write (a full disk) leaves
// the old file whole. A link is followed to its file, and only a regular file
// is replaced: a folder, FIFO, device or socket is refused. So is a link at
// path in a folder that everyone may write to (sticky, like /tmp), which may
// be another user's.
void ReplaceRegularFile(const QString& path, const QByteArray& data);

} // namespace Platform
