#include "sync/HttpTransfer.h"

#include "platform/HostAddress.h"
#include "services/Transfer.h"
#include "sync/CalDavError.h"
#include "texts/FormatText.h"
#include "texts/UserTexts.h"

namespace {

constexpr int kMaxRedirects = 5;
constexpr qsizetype kReadSize = 65536;
// A server may think for a while before the first byte of a large listing.
constexpr long kTotalTimeoutMs = 300000;
constexpr long kIdleTimeoutMs = 60000;

QByteArray ETagOf(const QList<QByteArray>& headers)
{
    for (const QByteArray& line : headers) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare("etag", Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QString Shown(const QUrl& url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo);
}

bool IsRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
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
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && IsLoopbackHost(url.host());
}

THttpTransfer::THttpTransfer(THttpAccount account)
    : FAccount(std::move(account)),
      FTransfer(OpenTransfer({FAccount.CaFile, FAccount.Abandon, kMaxResponseBytes, kReadSize,
                              kTotalTimeoutMs, kIdleTimeoutMs}))
{
}

THttpTransfer::~THttpTransfer() = default;

THttpResponse THttpTransfer::Perform(const THttpRequest& request)
{
    if (!IsAllowedAddress(request.Url))
        throw ECalDavError(ECalDavError::TKind::Refused,
                           FormatText(urec::tradsyncplainhttp.Text(), {Shown(request.Url)}));
    THttpRequest hop = request;
    for (int redirects = 0;; ++redirects) {
        QUrl target;
        const bool sameHost = hop.Url.host().compare(request.Url.host(), Qt::CaseInsensitive) == 0;
        THttpResponse response = PerformOnce(hop, sameHost, target);
        if (!IsRedirect(response.Status) || !target.isValid())
            return response;
        // libcurl names the target with the credentials of the request.
        target.setUserInfo(QString());
        const bool allowed =
            (target.scheme() == QLatin1String("https") && IsAllowedAddress(target)) ||
            (hop.Url.scheme() == QLatin1String("http") && IsAllowedAddress(target) &&
             target.host() == hop.Url.host());
        if (!allowed || redirects == kMaxRedirects)
            throw ECalDavError(ECalDavError::TKind::Refused,
                               FormatText(urec::tradsyncredirect.Text(), {Shown(target)}));
        hop.Url = target;
    }
}

THttpResponse THttpTransfer::PerformOnce(const THttpRequest& request, bool withCredentials,
                                         QUrl& redirect)
{
    TTransferRequest hop;
    hop.Url = request.Url.toEncoded();
    hop.Method = request.Method;
    hop.Protocols = "https,http";
    hop.Headers = request.Headers;
    // No "Expect: 100-continue" pause before a large body.
    hop.Headers << "Expect:";
    hop.Body = request.Body;
    hop.SendBody = !request.Body.isEmpty() || request.Method == "PUT";
    hop.Credentials = withCredentials;
    hop.User = FAccount.User.toUtf8();
    hop.Password = FAccount.Password.toUtf8();
    // A loopback server is reached directly, whatever proxy the environment names.
    hop.Direct = IsLoopbackHost(request.Url.host());

    TTransferReply reply = FTransfer->Perform(hop);
    if (reply.Full)
        throw ECalDavError(ECalDavError::TKind::TooLarge,
                           FormatText(urec::tradsynctoolarge.Text(), {Shown(request.Url)}));
    if (!reply.Completed)
        throw ECalDavError(
            ECalDavError::TKind::Network,
            FormatText(urec::tradsyncunreachable.Text(), {Shown(request.Url), reply.Error}));
    THttpResponse response;
    response.Status = reply.Status;
    response.ETag = ETagOf(reply.HeaderLines);
    response.Body = std::move(reply.Body);
    response.Url = request.Url;
    if (!reply.RedirectUrl.isNull())
        redirect = QUrl::fromEncoded(reply.RedirectUrl);
    return response;
}
