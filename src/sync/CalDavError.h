#pragma once

#include <QString>
#include <stdexcept>

// A CalDAV request that did not give what was asked, with a message for the user.
class ECalDavError final : public std::runtime_error
{
public:
    enum class TKind
    {
        // The address rules refused the address or a redirect.
        Refused,
        // No reply: unreachable server, time-out, broken transfer.
        Network,
        // A reply beyond the size limit.
        TooLarge,
        // The server refused the user name or the password (401).
        Unauthorized,
        // A status the request does not expect.
        Status,
        // A body that cannot be read.
        BadReply
    };

    ECalDavError(TKind kind, const QString& message, long status = 0)
        : std::runtime_error(message.toStdString()), FKind(kind), FStatus(status)
    {
    }
    TKind Kind() const { return FKind; }
    // The HTTP status for Unauthorized and Status, else 0.
    long Status() const { return FStatus; }

private:
    TKind FKind;
    long FStatus;
};
