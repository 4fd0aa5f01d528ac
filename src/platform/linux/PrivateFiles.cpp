/*
 * Creates folders open to their owner alone and takes the access of group and others away from
 * existing paths.
 */
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace Platform {

namespace {

constexpr mode_t GroupAndOthers = S_IRWXG | S_IRWXO;

} // namespace

bool MakeOwnerOnlyFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    struct stat info
    {
    };
    const QByteArray path = QFile::encodeName(clean);
    // An existing folder is accepted with its mode unchanged; anything else in its place is a
    // failure.
    if (::stat(path.constData(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    // Missing parents are made first, with the same mode; the recursion ends before the root.
    if (slash > 0 && !MakeOwnerOnlyFolder(clean.left(slash)))
        return false;
    return ::mkdir(path.constData(), S_IRWXU) == 0 || errno == EEXIST;
}

bool KeepToOwner(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    // chmod would follow a symbolic link and change its target, so links are refused.
    if (::lstat(name.constData(), &info) != 0 || S_ISLNK(info.st_mode))
        return false;
    if ((info.st_mode & GroupAndOthers) == 0)
        return true;
    // 0644 becomes 0600; the last mask drops the file type bits.
    return ::chmod(name.constData(), info.st_mode & ~GroupAndOthers & 07777) == 0;
}

} // namespace Platform
