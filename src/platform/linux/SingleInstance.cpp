#include "platform/SingleInstance.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// A folder that only this user can put files into: owned by the user and
// writable by nobody else. Another user could plant or hold a lock file in
// any other.
bool IsPrivateFolder(const QString& folder)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Whether a failed open of the lock file means that the file there is not
// the user's own: a symbolic link (never followed), another user's file, a
// folder.
bool IsForeignLockError(int error)
{
    return error == ELOOP || error == EACCES || error == EPERM || error == EISDIR;
}

// An opened lock file that is the user's own plain file (not a pipe or a
// device, not a file of another user).
bool IsOwnPlainFile(int handle)
{
    struct stat info
    {
    };
    return ::fstat(handle, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

} // namespace

TSingleInstance::TSingleInstance(const QString& name, const QString& fallbackFolder)
{
    const QString lockName = QLatin1Char('/') + name + QStringLiteral(".lock");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        if (!IsPrivateFolder(runtime))
            FRefused = runtime;
        else if (Lock(runtime, lockName) != TLockResult::Foreign)
            return;
    }
    Lock(fallbackFolder, lockName);
}

TSingleInstance::TLockResult TSingleInstance::Lock(const QString& folder, const QString& lockName)
{
    FFolder = folder;
    const QString path = folder + lockName;
    const int handle = ::open(QFile::encodeName(path).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (handle < 0) {
        FErrorCode = static_cast<unsigned>(errno);
        return IsForeignLockError(errno) ? Refuse(path) : TLockResult::Failed;
    }
    if (!IsOwnPlainFile(handle)) {
        ::close(handle);
        FErrorCode = EPERM;
        return Refuse(path);
    }
    FHandle = handle;
    if (::flock(FHandle, LOCK_EX | LOCK_NB) == 0) {
        FAcquired = true;
        FErrorCode = 0;
        return TLockResult::Taken;
    }
    FErrorCode = errno == EWOULDBLOCK ? kAlreadyRunning : static_cast<unsigned>(errno);
    return TLockResult::Failed;
}

TSingleInstance::TLockResult TSingleInstance::Refuse(const QString& path)
{
    if (FRefused.isEmpty())
        FRefused = path;
    return TLockResult::Foreign;
}

TSingleInstance::~TSingleInstance()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

} // namespace Platform
