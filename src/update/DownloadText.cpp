#include "update/DownloadText.h"

#include "services/CurlTransfer.h"

#include <memory>

namespace {

constexpr long kMaxRedirects = 5;

struct TListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

bool DownloadText(const QString& url, QByteArray& body, const TDownloadSettings& settings)
{
    body.clear();
    TCurlTransfer transfer(
        {settings.CaFile, settings.Abandon, kDownloadBodyLimit, kDownloadReadSize});
    const QByteArray address = url.toUtf8();
    const std::unique_ptr<curl_slist, TListDeleter> headers(
        curl_slist_append(nullptr, "Cache-Control: no-cache"));
    if (!headers)
        return false;
    transfer.Set(CURLOPT_URL, address.constData());
    transfer.Set(CURLOPT_PROTOCOLS_STR, "https");
    transfer.Set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    transfer.Set(CURLOPT_FOLLOWLOCATION, 1L);
    transfer.Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    transfer.Set(CURLOPT_HTTPHEADER, headers.get());
    transfer.Set(CURLOPT_HTTPGET, 1L);

    const CURLcode result = transfer.Perform();
    const long status = transfer.Status();
    const bool read = result == CURLE_OK || (result == CURLE_WRITE_ERROR && transfer.Full());
    body = transfer.TakeBody();
    return read && status == 200;
}
