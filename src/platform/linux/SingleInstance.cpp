#include "platform/SingleInstance.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

namespace {

// The lock file lives in the session's runtime folder, else in the fallback.
QString LockFolder(const QString& fallbackFolder)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? fallbackFolder : runtime;
}

} // namespace

TSingleInstance::TSingleInstance(const QString& name, const QString& fallbackFolder)
    : FFolder(LockFolder(fallbackFolder))
{
    const QByteArray path =
        QFile::encodeName(FFolder + QLatin1Char('/') + name + QStringLiteral(".lock"));
    FHandle = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (FHandle < 0) {
        FErrorCode = static_cast<unsigned>(errno);
        return;
    }
    if (::flock(FHandle, LOCK_EX | LOCK_NB) == 0) {
        FAcquired = true;
        return;
    }
    FErrorCode = errno == EWOULDBLOCK ? kAlreadyRunning : static_cast<unsigned>(errno);
}

TSingleInstance::~TSingleInstance()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

} // namespace Platform
