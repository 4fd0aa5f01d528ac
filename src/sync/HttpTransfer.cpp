/*
 * Sends HTTP requests under the address rules and turns transfer failures into ECalDavError.
 * Perform checks the address, then calls PerformOnce for each hop and follows redirects itself, so
 * that every new address passes the same checks before anything is sent to it. PerformOnce decides
 * for its own hop whether the credentials go along, by asking Trusts. HTTP error statuses are not
 * failures here: they come back in the response for the caller to judge.
 */
#include "sync/HttpTransfer.h"

#include "platform/HostAddress.h"
#include "services/Transfer.h"
#include "sync/CalDavError.h"
#include "texts/FormatText.h"
#include "texts/UserTexts.h"

#include <algorithm>

namespace {

// Five redirects are followed, so one call sends at most six requests; a sixth redirect throws.
constexpr int kMaxRedirects = 5;
constexpr qsizetype kReadSize = 65536;
constexpr long kTotalTimeoutMs = 300000;

// Takes the first ETag header, whatever its case, and trims only the spaces around it: a value
// sent as "abc" keeps its quotes. Without such a header the result is empty.
QByteArray ETagOf(const QList<QByteArray>& headers)
{
    for (const QByteArray& line : headers) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare("etag", Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// Error messages show addresses through this, so that a user name or password in a URL does not
// reach them.
QString Shown(const QUrl& url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo);
}

// Other 3xx statuses, such as 304, are returned to the caller as ordinary replies.
bool IsRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int PortOf(const QUrl& url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    return Platform::IsLoopbackAddress(host);
}

bool IsAllowedAddress(const QUrl& url)
{
    // An address that carries its own user name or password is refused: credentials come from the
    // account alone.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && IsLoopbackHost(url.host());
}

bool SameOrigin(const QUrl& one, const QUrl& other)
{
    return one.isValid() && other.isValid() && !one.host().isEmpty() &&
           one.scheme().compare(other.scheme(), Qt::CaseInsensitive) == 0 &&
           one.host().compare(other.host(), Qt::CaseInsensitive) == 0 &&
           PortOf(one) == PortOf(other);
}

// The port stays unset when the address names none; SameOrigin still matches it, since PortOf
// fills in the default.
QUrl OriginOf(const QUrl& url)
{
    QUrl origin;
    origin.setScheme(url.scheme());
    origin.setHost(url.host());
    origin.setPort(url.port());
    return origin;
}

// OpenTransfer reads FAccount, not the parameter, which has been moved from by then. FAccount must
// therefore stay declared before FTransfer, as members are initialised in the order of
// declaration.
THttpTransfer::THttpTransfer(THttpAccount account)
    : FAccount(std::move(account)),
      // A server may think for a while before the first byte of a large listing.
      FTransfer(OpenTransfer({FAccount.CaFile, FAccount.Abandon, kMaxResponseBytes, kReadSize,
                              kTotalTimeoutMs, FAccount.IdleTimeoutMs}))
{
}

THttpTransfer::~THttpTransfer() = default;

bool THttpTransfer::Trusts(const QUrl& url) const
{
    // Plain http keeps the credentials on this computer, to the very origin given.
    if (!IsAllowedAddress(url))
        return false;
    // An account with no origins gives false for every address, so its requests go out without
    // credentials.
    return std::any_of(FAccount.Origins.cbegin(), FAccount.Origins.cend(),
                       [&url](const QUrl& origin) { return SameOrigin(url, origin); });
}

THttpResponse THttpTransfer::Perform(const THttpRequest& request)
{
    if (!IsAllowedAddress(request.Url))
        throw ECalDavError(ECalDavError::TKind::Refused,
                           FormatText(urec::tradsyncplainhttp.Text(), {Shown(request.Url)}));
    // The copy keeps method, headers and body for all hops, so a redirected PUT or REPORT is
    // repeated whole, after a 303 as well; only the address changes.
    THttpRequest hop = request;
    for (int redirects = 0;; ++redirects) {
        // Declared anew in each round because PerformOnce leaves it untouched when the reply names
        // no target; an old value would be followed again.
        QUrl target;
        THttpResponse response = PerformOnce(hop, target);
        // A redirect status without a usable target is handed back as it is, and the caller sees
        // the 3xx.
        if (!IsRedirect(response.Status) || !target.isValid())
            return response;
        // libcurl names the target with the credentials of the request.
        target.setUserInfo(QString());
        // Another origin is another server: what it answers would be taken as
        // the word of the one asked, and later requests would go there.
        if (!IsAllowedAddress(target) || !SameOrigin(target, hop.Url) || redirects == kMaxRedirects)
            throw ECalDavError(ECalDavError::TKind::Refused,
                               FormatText(urec::tradsyncredirect.Text(), {Shown(target)}));
        hop.Url = target;
    }
}

THttpResponse THttpTransfer::PerformOnce(const THttpRequest& request, QUrl& redirect)
{
    TTransferRequest hop;
    hop.Url = request.Url.toEncoded();
    hop.Method = request.Method;
    hop.Protocols = "https,http";
    hop.Headers = request.Headers;
    // No "Expect: 100-continue" pause before a large body.
    hop.Headers << "Expect:";
    hop.Body = request.Body;
    // A PUT counts as having a body even when that body is empty.
    hop.SendBody = !request.Body.isEmpty() || request.Method == "PUT";
    // Worked out from this hop's address, not from the one first asked.
    hop.Credentials = Trusts(request.Url);
    hop.User = FAccount.User.toUtf8();
    hop.Password = FAccount.Password.toUtf8();
    // A loopback server is reached directly, whatever proxy the environment names.
    hop.Direct = IsLoopbackHost(request.Url.host());

    TTransferReply reply = FTransfer->Perform(hop);
    // The size limit and the stall are tested before Completed, so that they get their own
    // messages rather than the general one for an unreachable server.
    if (reply.Full)
        throw ECalDavError(ECalDavError::TKind::TooLarge,
                           FormatText(urec::tradsynctoolarge.Text(), {Shown(request.Url)}));
    if (reply.Stalled)
        throw ECalDavError(
            ECalDavError::TKind::Network,
            FormatText(urec::tradsyncstalled.Text(),
                       {Shown(request.Url), QString::number(FAccount.IdleTimeoutMs / 1000)}));
    if (!reply.Completed)
        throw ECalDavError(
            ECalDavError::TKind::Network,
            FormatText(urec::tradsyncunreachable.Text(), {Shown(request.Url), reply.Error}));
    THttpResponse response;
    response.Status = reply.Status;
    response.ETag = ETagOf(reply.HeaderLines);
    response.Body = std::move(reply.Body);
    // After redirects this is the address that really answered, as request is the current hop.
    response.Url = request.Url;
    if (!reply.RedirectUrl.isNull())
        redirect = QUrl::fromEncoded(reply.RedirectUrl);
    return response;
}
