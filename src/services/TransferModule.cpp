// The module libnotavo_transfer.so: the HTTP(S) transfers over libcurl, whose
// TLS libraries are loaded at the first update check or sync instead of at
// every start.

#include "services/CurlTransfer.h"

namespace {

// Frees the whole chain of header lines from its first node.
struct TListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using TList = std::unique_ptr<curl_slist, TListDeleter>;

// Keeps one curl handle for its lifetime, so options outlast a request. Perform therefore also
// sets those that a request leaves at their default.
class TCurlWebTransfer final : public TTransfer
{
public:
    explicit TCurlWebTransfer(const TTransferSettings& settings) : FCurl(settings) {}
    TTransferReply Perform(const TTransferRequest& request) override;

private:
    TCurlTransfer FCurl;
};

TTransferReply TCurlWebTransfer::Perform(const TTransferRequest& request)
{
    TList headers;
    // Appending returns the head to keep. The release comes first because resetting to a pointer
    // still owned would free the list just extended.
    for (const QByteArray& line : request.Headers)
        headers.reset(curl_slist_append(headers.release(), line.constData()));

    FCurl.Set(CURLOPT_URL, request.Url.constData());
    FCurl.Set(CURLOPT_PROTOCOLS_STR, request.Protocols.constData());
    FCurl.Set(CURLOPT_FOLLOWLOCATION, request.MaxRedirects > 0 ? 1L : 0L);
    if (request.MaxRedirects > 0) {
        FCurl.Set(CURLOPT_REDIR_PROTOCOLS_STR, request.RedirectProtocols.constData());
        FCurl.Set(CURLOPT_MAXREDIRS, request.MaxRedirects);
    }
    // libcurl keeps only the pointer, so the list must live until the transfer ends. Without
    // headers it is null, which clears the option.
    FCurl.Set(CURLOPT_HTTPHEADER, headers.get());
    // An empty string turns off every proxy, also those of the environment; null goes back to the
    // environment's.
    FCurl.Set(CURLOPT_PROXY, request.Direct ? "" : nullptr);
    if (request.SendBody) {
        // The explicit size lets the body hold zero bytes or be empty. The bytes are not copied,
        // so request.Body must stay unchanged during the transfer.
        FCurl.Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.Body.size()));
        FCurl.Set(CURLOPT_POSTFIELDS, request.Body.constData());
    } else {
        // Undoes the POST that an earlier request with a body left on the handle.
        FCurl.Set(CURLOPT_HTTPGET, 1L);
    }
    // Replaces only the method's name. NOBODY must follow HTTPGET, which resets it; without it a
    // HEAD request would wait for a body.
    FCurl.Set(CURLOPT_CUSTOMREQUEST, request.Method.constData());
    FCurl.Set(CURLOPT_NOBODY, request.Method == "HEAD" ? 1L : 0L);
    FCurl.Set(CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    // Null removes the name and password of an earlier request from the handle.
    FCurl.Set(CURLOPT_USERNAME, request.Credentials ? request.User.constData() : nullptr);
    FCurl.Set(CURLOPT_PASSWORD, request.Credentials ? request.Password.constData() : nullptr);

    const CURLcode result = FCurl.Perform();
    // The headers and the body belong to this request only.
    FCurl.Set(CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    FCurl.Set(CURLOPT_POSTFIELDS, static_cast<const char*>(nullptr));

    TTransferReply reply;
    reply.Completed = result == CURLE_OK;
    if (!reply.Completed)
        reply.Error = QString::fromUtf8(curl_easy_strerror(result));
    reply.Full = FCurl.Full();
    reply.Stalled = FCurl.Stalled();
    reply.Status = FCurl.Status();
    reply.HeaderLines = FCurl.HeaderLines();
    reply.Body = FCurl.TakeBody();
    // The address belongs to the handle; the assignment below copies it.
    char* location = nullptr;
    if (curl_easy_getinfo(FCurl.Handle(), CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location != nullptr)
        reply.RedirectUrl = location;
    return reply;
}

} // namespace

// C linkage keeps the name that OpenTransfer looks up. The caller owns the object returned.
extern "C" TTransfer* NotavoOpenTransfer(const TTransferSettings& settings)
{
    return new TCurlWebTransfer(settings);
}
