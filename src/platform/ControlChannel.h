#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The local channel between a command-line call and the running instance: a
// socket file in a folder that only the user can enter.
namespace Platform {

// Creates the folder (one level) readable by the user alone when it is
// missing. True when it is then a real folder (not a link) owned by this
// user with no rights for anybody else; false, with nothing changed, when it
// belongs to somebody else or is open to others.
bool MakePrivateFolder(const QString& path);

// True when the process at the other end of the connected local socket runs
// as the same user as this one.
bool PeerIsSameUser(qintptr descriptor);

// Reads at most size bytes that came on the connected descriptor, without
// blocking: how many, 0 when none waits now, -1 when the connection ended
// (closed by the other end, or failed).
qsizetype ReceiveSome(qintptr descriptor, char* data, qsizetype size);
// Writes at most size bytes to the connected descriptor, without blocking:
// how many, 0 when none can be written now, -1 when the connection ended.
qsizetype SendSome(qintptr descriptor, const char* data, qsizetype size);
// Closes the connected descriptor.
void CloseConnection(qintptr descriptor);

// The listening end of the control socket. It listens from construction on,
// so that requests made while the program is still starting wait in the
// system's queue, and removes its socket file when destroyed.
class TControlListener final
{
public:
    // Listens at path (any file already there is replaced), readable and
    // writable by the user alone; Listening() tells whether it could.
    explicit TControlListener(const QString& path);
    ~TControlListener();
    TControlListener(const TControlListener&) = delete;
    TControlListener& operator=(const TControlListener&) = delete;

    bool Listening() const { return FDescriptor >= 0; }
    // Why it does not listen.
    QString Error() const { return FError; }
    QString Path() const { return FPath; }
    // The listening descriptor, to watch for readability.
    qintptr Descriptor() const { return FDescriptor; }

    enum class TAccept
    {
        // Nothing waits any more.
        None,
        // Descriptor holds the new connection.
        Accepted,
        // The process has no file descriptor left for a waiting connection.
        OutOfDescriptors
    };
    struct TAccepted
    {
        TAccept Result = TAccept::None;
        qintptr Descriptor = -1;
    };
    // Takes the next waiting connection, without blocking.
    TAccepted Accept();
    // Closes the next waiting connection unanswered, through a descriptor
    // kept in reserve for this; until the next Accept that descriptor stays
    // free, so that the caller can still write a line to a file. False when
    // even that was not possible.
    bool DropWaiting();

private:
    QString FPath;
    QString FError;
    int FDescriptor = -1;
    int FReserve = -1;
};

// The result of one request.
struct TChannelReply
{
    // False when nothing listens at the path (no instance, or one starting).
    bool Connected = false;
    // The answer up to and without its line end; empty when the instance
    // closed the connection without one or did not answer in time.
    QByteArray Answer;
};

// Connects to the socket at path, sends the request and reads one line of
// answer (at most maxAnswer bytes), waiting at most timeoutMs for the sending
// and then again at most timeoutMs for the answer.
TChannelReply SendRequest(const QString& path, const QByteArray& request, qsizetype maxAnswer,
                          int timeoutMs);

} // namespace Platform
