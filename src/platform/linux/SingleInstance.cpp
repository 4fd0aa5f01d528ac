#include "platform/SingleInstance.h"

#include <QDir>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

namespace {

// The lock file lives in the session's runtime folder, else in the home folder.
QString LockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime;
    return QDir::homePath();
}

} // namespace

TSingleInstance::TSingleInstance(const QString& name) : FFolder(LockFolder())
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
