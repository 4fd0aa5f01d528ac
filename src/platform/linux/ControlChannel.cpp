/*
 * Carries requests and their one-line answers over a Unix stream socket. On the instance's side a
 * listener hands out connections through Accept, and ReceiveSome and SendSome move the bytes,
 * relying on the non-blocking mode that Accept gives each connection. When descriptors run out,
 * DropWaiting gives up the reserve and the next Accept takes it back. The calling side needs
 * SendRequest alone, which waits with poll under a deadline.
 */
#include "platform/ControlChannel.h"

#include "platform/linux/Descriptor.h"

#include <QDeadlineTimer>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform {

namespace {

// Waits for the events on fd until the deadline; true when they came.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    pollfd entry{fd, events, 0};
    for (;;) {
        // The remaining time is asked anew each round, so signals do not lengthen the wait. A
        // broken connection also makes poll return above 0; the send or recv that follows then
        // reports it.
        const int result = ::poll(&entry, 1, int(deadline.remainingTime()));
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

// The socket address of a file name; false when the name is too long.
bool AddressOf(const QByteArray& name, sockaddr_un& address)
{
    // Keeps a byte for the closing zero, which the caller's zeroed address supplies: with Linux's
    // 108 bytes, a name of 107 fits and one of 108 is refused.
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::copy(name.begin(), name.end(), address.sun_path);
    return true;
}

} // namespace

bool MakePrivateFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat status
    {
    };
    // lstat looks at a link itself, so a link to a folder fails S_ISDIR. Mode 0750 leaves 050
    // under the mask and is refused too.
    return ::lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

TControlListener::TControlListener(const QString& path)
    : FPath(path), FReserve(::open("/dev/null", O_RDONLY | O_CLOEXEC))
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (!AddressOf(name, address)) {
        FError = QStringLiteral("chemin trop long");
        return;
    }
    ::unlink(name.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The mode is set before listen, as no client can connect until then.
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(name.constData(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        // Read before close, which may change errno.
        FError = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return;
    }
    FDescriptor = fd;
}

TControlListener::~TControlListener()
{
    // Only a listener that got as far as listening removes the file.
    if (FDescriptor >= 0) {
        ::close(FDescriptor);
        ::unlink(QFile::encodeName(FPath).constData());
    }
    if (FReserve >= 0)
        ::close(FReserve);
}

TControlListener::TAccepted TControlListener::Accept()
{
    // Takes back the reserve that DropWaiting gave up; if that fails, the next call tries again.
    if (FReserve < 0)
        FReserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    for (;;) {
        const int fd = ::accept4(FDescriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0)
            return {TAccept::Accepted, fd};
        // A connection given up by its client before it was taken, or a signal.
        if (errno == ECONNABORTED || errno == EINTR || errno == EPROTO)
            continue;
        if (errno == EMFILE || errno == ENFILE)
            return {TAccept::OutOfDescriptors, -1};
        return {};
    }
}

bool TControlListener::DropWaiting()
{
    if (FReserve >= 0) {
        ::close(FReserve);
        FReserve = -1;
    }
    // The slot just freed lets this succeed at the process's descriptor limit; closing the
    // connection frees it again.
    const int fd = ::accept4(FDescriptor, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool PeerIsSameUser(qintptr descriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           size == sizeof credentials && credentials.uid == ::geteuid();
}

qsizetype ReceiveSome(qintptr descriptor, char* data, qsizetype size)
{
    for (;;) {
        const ssize_t read = ::recv(int(descriptor), data, size_t(size), 0);
        if (read > 0)
            return read;
        if (read < 0 && errno == EINTR)
            continue;
        // recv gives 0 when the other end has closed, which becomes -1 here because 0 already
        // means that nothing waits.
        return read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    }
}

qsizetype SendSome(qintptr descriptor, const char* data, qsizetype size)
{
    for (;;) {
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which by
        // default ends the process.
        const ssize_t written = ::send(int(descriptor), data, size_t(size), MSG_NOSIGNAL);
        if (written >= 0)
            return written;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

void CloseConnection(qintptr descriptor)
{
    ::close(int(descriptor));
}

TChannelReply SendRequest(const QString& path, const QByteArray& request, qsizetype maxAnswer,
                          int timeoutMs)
{
    TChannelReply reply;
    sockaddr_un address{};
    if (!AddressOf(QFile::encodeName(path), address))
        return reply;
    const TDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.Fd() < 0 ||
        ::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return reply;
    reply.Connected = true;

    QDeadlineTimer deadline(timeoutMs);
    for (qsizetype sent = 0; sent < request.size();) {
        if (!WaitFor(socket.Fd(), POLLOUT, deadline))
            return reply;
        const ssize_t written = ::send(socket.Fd(), request.constData() + sent,
                                       size_t(request.size() - sent), MSG_NOSIGNAL);
        if (written < 0 && errno != EINTR)
            return reply;
        sent += written > 0 ? written : 0;
    }
    deadline.setRemainingTime(timeoutMs);
    QByteArray answer;
    char buffer[512];
    // One byte beyond maxAnswer is allowed for the line end: with 100, a line end at index 100
    // still counts, while 101 bytes without one stop the reading.
    while (!answer.contains('\n') && answer.size() <= maxAnswer) {
        if (!WaitFor(socket.Fd(), POLLIN, deadline))
            return reply;
        const ssize_t read = ::recv(socket.Fd(), buffer, sizeof buffer, 0);
        // An end before the line is complete drops the partial answer; Connected stays true.
        if (read == 0 || (read < 0 && errno != EINTR))
            return reply;
        if (read > 0)
            answer.append(buffer, read);
    }
    const qsizetype end = answer.indexOf('\n');
    if (end >= 0 && end <= maxAnswer)
        reply.Answer = answer.left(end);
    return reply;
}

} // namespace Platform
