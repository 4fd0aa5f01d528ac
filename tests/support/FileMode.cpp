/*
 * Reads and sets permission bits through lstat and chmod; unlike the read, chmod follows a link to
 * its target.
 */
#include "FileMode.h"

#include <QFile>
#include <sys/stat.h>

int FileMode(const QString& path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // Drops the file type bits: 0100600 for a regular file becomes 0600.
    return static_cast<int>(info.st_mode & 07777);
}

bool SetFileMode(const QString& path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)) == 0;
}
