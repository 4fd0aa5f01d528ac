#include "sync/HttpTransfer.h"

#include "services/CurlTransfer.h"
#include "sync/CalDavError.h"
#include "texts/FormatText.h"
#include "texts/UserTexts.h"

#include <QHostAddress>
#include <memory>

namespace {

constexpr int kMaxRedirects = 5;
constexpr qsizetype kReadSize = 65536;
constexpr long kTotalTimeoutMs = 120000;

struct TListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using TList = std::unique_ptr<curl_slist, TListDeleter>;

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
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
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
      FCurl(std::make_unique<TCurlTransfer>(TCurlSettings{
          FAccount.CaFile, FAccount.Abandon, kMaxResponseBytes, kReadSize, kTotalTimeoutMs}))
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
    const QByteArray address = request.Url.toEncoded();
    const QByteArray user = FAccount.User.toUtf8();
    const QByteArray password = FAccount.Password.toUtf8();
    TList headers;
    for (const QByteArray& line : request.Headers)
        headers.reset(curl_slist_append(headers.release(), line.constData()));
    // No "Expect: 100-continue" pause before a large body.
    headers.reset(curl_slist_append(headers.release(), "Expect:"));

    TCurlTransfer& curl = *FCurl;
    curl.Set(CURLOPT_URL, address.constData());
    curl.Set(CURLOPT_PROTOCOLS_STR, "https,http");
    curl.Set(CURLOPT_FOLLOWLOCATION, 0L);
    curl.Set(CURLOPT_HTTPHEADER, headers.get());
    // A loopback server is reached directly, whatever proxy the environment names.
    curl.Set(CURLOPT_PROXY, IsLoopbackHost(request.Url.host()) ? "" : nullptr);
    if (request.Body.isEmpty() && request.Method != "PUT") {
        curl.Set(CURLOPT_HTTPGET, 1L);
    } else {
        curl.Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.Body.size()));
        curl.Set(CURLOPT_POSTFIELDS, request.Body.constData());
    }
    curl.Set(CURLOPT_CUSTOMREQUEST, request.Method.constData());
    curl.Set(CURLOPT_NOBODY, request.Method == "HEAD" ? 1L : 0L);
    curl.Set(CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl.Set(CURLOPT_USERNAME, withCredentials ? user.constData() : nullptr);
    curl.Set(CURLOPT_PASSWORD, withCredentials ? password.constData() : nullptr);

    const CURLcode result = curl.Perform();
    // The headers and the body belong to this call only.
    curl.Set(CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    curl.Set(CURLOPT_POSTFIELDS, static_cast<const char*>(nullptr));
    if (curl.Full())
        throw ECalDavError(ECalDavError::TKind::TooLarge,
                           FormatText(urec::tradsynctoolarge.Text(), {Shown(request.Url)}));
    if (result != CURLE_OK)
        throw ECalDavError(
            ECalDavError::TKind::Network,
            FormatText(urec::tradsyncunreachable.Text(),
                       {Shown(request.Url), QString::fromUtf8(curl_easy_strerror(result))}));
    THttpResponse response;
    response.Status = curl.Status();
    response.ETag = ETagOf(curl.HeaderLines());
    response.Body = curl.TakeBody();
    response.Url = request.Url;
    char* location = nullptr;
    if (curl_easy_getinfo(curl.Handle(), CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location != nullptr)
        redirect = QUrl::fromEncoded(QByteArray(location));
    return response;
}
