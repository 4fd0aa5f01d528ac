#include "update/DownloadText.h"

#include "update/CompareVersions.h"

#include <chrono>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

using TSteadyClock = std::chrono::steady_clock;

constexpr long kConnectTimeoutMs = 10000;
constexpr auto kIdleTimeout = std::chrono::seconds(10);
constexpr long kTotalTimeoutMs = 60000;
constexpr long kMaxRedirects = 5;

struct TTransfer
{
    QByteArray& Body;
    const std::atomic<bool>* Abandon;
    TSteadyClock::time_point LastData = TSteadyClock::now();
    // The body reached its limit and the rest of the reply was left unread.
    bool Full = false;
};

size_t ReceiveBody(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<TTransfer*>(user);
    transfer.LastData = TSteadyClock::now();
    const auto length = static_cast<qsizetype>(size * count);
    qsizetype used = 0;
    while (used < length && transfer.Body.size() <= kDownloadBodyLimit) {
        const qsizetype piece = std::min(kDownloadReadSize, length - used);
        transfer.Body.append(data + used, piece);
        used += piece;
    }
    if (transfer.Body.size() > kDownloadBodyLimit) {
        // Returning less than offered ends the transfer.
        transfer.Full = true;
        return 0;
    }
    return size * count;
}

size_t ReceiveHeader(char*, size_t size, size_t count, void* user)
{
    static_cast<TTransfer*>(user)->LastData = TSteadyClock::now();
    return size * count;
}

// Called by libcurl at least once a second; a non-zero result ends the transfer.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto& transfer = *static_cast<TTransfer*>(user);
    if (transfer.Abandon != nullptr && transfer.Abandon->load())
        return 1;
    return TSteadyClock::now() - transfer.LastData >= kIdleTimeout ? 1 : 0;
}

struct TEasyDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct TListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

void InitialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

bool DownloadText(const QString& url, QByteArray& body, const TDownloadSettings& settings)
{
    body.clear();
    InitialiseCurl();
    const std::unique_ptr<CURL, TEasyDeleter> handle(curl_easy_init());
    if (!handle)
        return false;
    CURL* easy = handle.get();
    TTransfer transfer{body, settings.Abandon};

    const QByteArray address = url.toUtf8();
    const QByteArray userAgent = QByteArrayLiteral("Notavo/") + InstalledVersion;
    const QByteArray caFile = settings.CaFile.toLocal8Bit();
    const std::unique_ptr<curl_slist, TListDeleter> headers(
        curl_slist_append(nullptr, "Cache-Control: no-cache"));

    bool ready = curl_easy_setopt(easy, CURLOPT_URL, address.constData()) == CURLE_OK;
    const auto set = [easy, &ready](CURLoption option, auto value) {
        ready = ready && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_PROTOCOLS_STR, "https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        set(CURLOPT_CAINFO, caFile.constData());
    set(CURLOPT_USERAGENT, userAgent.constData());
    set(CURLOPT_HTTPHEADER, headers.get());
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
    set(CURLOPT_WRITEFUNCTION, &ReceiveBody);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_HEADERFUNCTION, &ReceiveHeader);
    set(CURLOPT_HEADERDATA, &transfer);
    set(CURLOPT_XFERINFOFUNCTION, &Progress);
    set(CURLOPT_XFERINFODATA, &transfer);
    set(CURLOPT_NOPROGRESS, 0L);
    if (!ready || !headers)
        return false;

    const CURLcode result = curl_easy_perform(easy);
    long status = 0;
    if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK)
        return false;
    const bool read = result == CURLE_OK || (result == CURLE_WRITE_ERROR && transfer.Full);
    return read && status == 200;
}
