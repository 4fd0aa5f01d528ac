#include "platform/UserFile.h"

#include "platform/linux/Descriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void Fail(const QString& path, const QString& reason)
{
    throw EUserFileError(path + QStringLiteral(": ") + reason);
}

// "a folder", "a FIFO"...: what a file that is not a regular one is.
QString KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

[[noreturn]] void FailNotRegular(const QString& path, mode_t mode)
{
    Fail(path, KindOf(mode) + QStringLiteral(", not a regular file"));
}

QString Bound(qint64 maxBytes)
{
    return maxBytes % (1 << 20) == 0 ? QString::number(maxBytes >> 20) + QStringLiteral(" MiB")
                                     : QString::number(maxBytes) + QStringLiteral(" bytes");
}

// Reads the open file to its end, at most maxBytes; what holds more is refused.
QByteArray ReadAll(int descriptor, const QString& name, qint64 maxBytes, qint64 sizeHint)
{
    QByteArray data;
    data.reserve(qsizetype(std::min(sizeHint, maxBytes) + 1));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Fail(name, Reason(errno));
        if (got == 0)
            return data;
        if (data.size() + got > maxBytes)
            Fail(name,
                 QStringLiteral("larger than %1, the most an import reads").arg(Bound(maxBytes)));
        data.append(buffer, qsizetype(got));
    }
}

void WriteAll(int descriptor, const QByteArray& data, const QString& name)
{
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t wrote =
            ::write(descriptor, data.constData() + done, std::size_t(data.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            Fail(name, Reason(errno));
        done += wrote;
    }
}

// The file that a write to path replaces: path itself, or the file its links
// lead to.
QString TargetOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat link
    {
    };
    if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    struct stat folder
    {
    };
    const QByteArray parent = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::stat(parent.constData(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
        (folder.st_mode & S_IWOTH) != 0)
        Fail(path, QStringLiteral("a link in a folder that everyone may write to, not followed"));
    const QString target = QFileInfo(path).canonicalFilePath();
    // A link to no file yet: the new file goes where it points.
    return target.isEmpty() ? QFileInfo(path).symLinkTarget() : target;
}

} // namespace

QByteArray ReadRegularFile(const QString& path, qint64 maxBytes)
{
    // Opening a FIFO waits for a writer unless it is opened without waiting.
    TDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Fd() < 0)
        Fail(path, Reason(errno));
    struct stat info
    {
    };
    if (::fstat(file.Fd(), &info) != 0)
        Fail(path, Reason(errno));
    if (!S_ISREG(info.st_mode))
        FailNotRegular(path, info.st_mode);
    if (info.st_size > maxBytes)
        Fail(path, QStringLiteral("larger than %1, the most an import reads").arg(Bound(maxBytes)));
    return ReadAll(file.Fd(), path, maxBytes, info.st_size);
}

QByteArray ReadStandardInput(qint64 maxBytes)
{
    return ReadAll(STDIN_FILENO, QStringLiteral("standard input"), maxBytes, 0);
}

void ReplaceRegularFile(const QString& path, const QByteArray& data)
{
    const QString target = TargetOf(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old
    {
    };
    const bool exists = ::lstat(targetName.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        Fail(path, Reason(errno));
    if (exists && !S_ISREG(old.st_mode))
        FailNotRegular(path, old.st_mode);

    // A new file beside the target, made here and nowhere else (O_EXCL): the
    // rename then replaces the target in one step.
    const QFileInfo where(target);
    QByteArray temporary;
    int descriptor = -1;
    for (int attempt = 0; descriptor < 0 && attempt < 16; ++attempt) {
        temporary = QFile::encodeName(
            where.absolutePath() + QStringLiteral("/.") + where.fileName() + QStringLiteral(".") +
            QString::number(QRandomGenerator::global()->generate64(), 36) +
            QStringLiteral(".part"));
        descriptor = ::open(temporary.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST)
            Fail(path, Reason(errno));
    }
    if (descriptor < 0)
        Fail(path, Reason(EEXIST));
    TDescriptor file(descriptor);
    try {
        // The new file keeps the permissions of the one it replaces.
        if (exists && ::fchmod(file.Fd(), old.st_mode & 0777) != 0)
            Fail(path, Reason(errno));
        WriteAll(file.Fd(), data, path);
        // The data reaches the disk before the name does, and a full disk
        // shows here at the latest.
        if (::fsync(file.Fd()) != 0)
            Fail(path, Reason(errno));
        if (const int error = file.Close(); error != 0)
            Fail(path, Reason(error));
        if (::rename(temporary.constData(), targetName.constData()) != 0)
            Fail(path, Reason(errno));
    } catch (...) {
        ::unlink(temporary.constData());
        throw;
    }
}

} // namespace Platform
