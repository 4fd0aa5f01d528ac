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
// answer (at most maxAnswer bytes), waiting at most timeoutMs in all.
TChannelReply SendRequest(const QString& path, const QByteArray& request, qsizetype maxAnswer,
                          int timeoutMs);

} // namespace Platform
