#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <atomic>
#include <memory>

class TTransfer;

// How long a transfer may go without receiving anything before it ends.
inline constexpr long kHttpIdleTimeoutMs = 60000;

// A request of the WebDAV client.
struct THttpRequest
{
    QByteArray Method;
    QUrl Url;
    // Header lines, "Name: value" (Depth, If-Match, If-None-Match, Content-Type).
    QList<QByteArray> Headers = {};
    QByteArray Body = {};
};

// The reply to a request, whatever its status.
struct THttpResponse
{
    long Status = 0;
    // The ETag header as sent, quotes included; empty when there was none.
    QByteArray ETag;
    QByteArray Body;
    // The address that answered, after redirects.
    QUrl Url;
};

// Who asks, where the credentials go, and how a transfer may be stopped.
struct THttpAccount
{
    QString User;
    QString Password;
    // The origins (scheme, host and port) that receive the user name and the
    // password: the address the user gave, and the https server of a task
    // list elsewhere that the user accepted. Requests anywhere else go
    // without them.
    QList<QUrl> Origins;
    // The certificate authorities trusted, as a PEM file; empty for the system's.
    QString CaFile = {};
    // When set, a running transfer stops as soon as the flag turns true.
    const std::atomic<bool>* Abandon = nullptr;
    long IdleTimeoutMs = kHttpIdleTimeoutMs;
};

// True for "localhost" and the loopback addresses (127.0.0.0/8, ::1).
bool IsLoopbackHost(const QString& host);
// An address a request may go to: https, or plain http to a loopback host.
bool IsAllowedAddress(const QUrl& url);
// True when both addresses have the same scheme, host and port (a missing
// port read as the scheme's own).
bool SameOrigin(const QUrl& one, const QUrl& other);
// The origin of an address: its scheme, host and port alone.
QUrl OriginOf(const QUrl& url);

// The HTTP side of the WebDAV client: one transfer (TTransfer, libcurl in a
// module), its connections kept between requests. Blocking: it runs on a
// worker thread, never the GUI thread. Certificates are verified; plain http
// goes to loopback hosts only; a request carries the credentials only to one
// of the account's origins; a redirect (at most 5) is followed with the same
// method and body only when it stays on the origin of the request. A body
// beyond kMaxResponseBytes ends the request; so do the account's IdleTimeoutMs
// without data and 5 min in all.
class THttpTransfer final
{
public:
    static constexpr qsizetype kMaxResponseBytes = qsizetype(64) << 20;

    explicit THttpTransfer(THttpAccount account);
    ~THttpTransfer();
    THttpTransfer(const THttpTransfer&) = delete;
    THttpTransfer& operator=(const THttpTransfer&) = delete;

    // Sends the request with basic authentication; throws ECalDavError
    // (Refused, Network, TooLarge) when no reply within the rules came.
    THttpResponse Perform(const THttpRequest& request);

    // True when a request to url carries the credentials.
    bool Trusts(const QUrl& url) const;

private:
    THttpResponse PerformOnce(const THttpRequest& request, QUrl& redirect);

    THttpAccount FAccount;
    std::unique_ptr<TTransfer> FTransfer;
};
