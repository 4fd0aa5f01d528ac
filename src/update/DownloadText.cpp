/*
 * Performs one HTTPS GET through a TTransfer and passes on the start of the reply.
 */
#include "update/DownloadText.h"

#include "services/Transfer.h"

namespace {

constexpr long kMaxRedirects = 5;

} // namespace

bool DownloadText(const QString& url, QByteArray& body, const TDownloadSettings& settings)
{
    body.clear();
    const std::unique_ptr<TTransfer> transfer =
        OpenTransfer({settings.CaFile, settings.Abandon, kDownloadBodyLimit, kDownloadReadSize});
    TTransferRequest request;
    request.Url = url.toUtf8();
    request.Protocols = "https";
    // Redirects have a protocol setting of their own, so https is named here too.
    request.RedirectProtocols = "https";
    request.MaxRedirects = kMaxRedirects;
    request.Headers = {"Cache-Control: no-cache"};
    TTransferReply reply = transfer->Perform(request);
    // A body that reached its limit ended the transfer early, and is kept.
    const bool read = reply.Completed || reply.Full;
    // Moved out before the status is judged, so the caller also gets the body of a 404 reply.
    body = std::move(reply.Body);
    return read && reply.Status == 200;
}
