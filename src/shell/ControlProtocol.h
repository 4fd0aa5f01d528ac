#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What a command-line call sends to the running instance over the control
// socket: one line of UTF-8, a verb and, for "add", "quickadd", "restore" and
// "import", a space and the task text, the database file, or the format, a space and the
// absolute path of the file to import, optionally preceded by "#", the request's id and a space.
// The instance answers one line: "ok" (with a space and a line for the caller
// to print, for "sync"), or "error " and the reason. A request sent again with the
// same id gets the first answer and is not carried out twice.
namespace ControlProtocol {

// The name of the single-instance lock; the control folder is named after it.
inline constexpr char kInstanceName[] = "corvande.notavo";

// Longest request and answer, line end included.
inline constexpr qsizetype kMaxRequest = 64 * 1024;
inline constexpr qsizetype kMaxAnswer = 4096;

enum class TVerb
{
    Toggle,
    Show,
    Hide,
    Add,
    QuickAdd,
    Restore,
    Import,
    Sync
};

// Longest request id.
inline constexpr qsizetype kMaxId = 64;

struct TRequest
{
    TVerb Verb;
    QString Text;
    // Letters, digits and "-", at most kMaxId of them; none for a request
    // that is never repeated.
    QByteArray Id = {};
};

// A new id, unique among the requests of every caller.
QByteArray NewRequestId();

// The folder beside the lock file that holds the socket, and the socket.
QString ControlFolder(const QString& lockFolder);
QString SocketPath(const QString& lockFolder);

// The request as sent, line end included. The text must hold no line end.
QByteArray EncodeRequest(const TRequest& request);
// The request of one received line (without its line end); none when the
// line is not valid UTF-8, names no known verb or holds a malformed id.
std::optional<TRequest> DecodeRequest(const QByteArray& line);

// What the instance answers: the reason of a failure, or on success what the
// caller prints (often nothing).
struct TAnswer
{
    QString Error;
    QString Output = {};

    bool operator==(const TAnswer&) const = default;
};

// The answer as sent: "ok" (and a space and the output when there is one)
// for an empty error, else "error " and the error; line ends become spaces.
QByteArray EncodeAnswer(const TAnswer& answer);
// The answer of a received line; an unknown line reads as an error.
TAnswer DecodeAnswer(const QByteArray& line);

} // namespace ControlProtocol
