#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <curl/curl.h>
#include <memory>

// What a transfer keeps of a reply and how it may be stopped.
struct TCurlSettings
{
    // The certificate authorities trusted, as a PEM file; empty for the
    // system's certificate store. Certificates and host names are verified
    // whatever this holds.
    QString CaFile;
    // When set, the transfer stops as soon as the flag turns true.
    const std::atomic<bool>* Abandon = nullptr;
    // The body is read in pieces of ReadSize bytes until it has grown beyond
    // BodyLimit; the rest of the reply is then left unread (Full()).
    qsizetype BodyLimit = 0;
    qsizetype ReadSize = 0;
    // No transfer lasts beyond this.
    long TotalTimeoutMs = 60000;
};

// One libcurl easy handle set up the way every request of Notavo goes:
// certificates and host names verified, the user agent "Notavo/<version>",
// no cookies, the system's proxy variables, no signals; the connection must
// be made within 10 s and 10 s without received data ends the transfer. The
// caller adds the address, the method and the protocols allowed, then calls
// Perform(); a handle performed again reuses its connections.
class TCurlTransfer final
{
public:
    explicit TCurlTransfer(const TCurlSettings& settings);
    ~TCurlTransfer();
    TCurlTransfer(const TCurlTransfer&) = delete;
    TCurlTransfer& operator=(const TCurlTransfer&) = delete;

    // Sets one more option; a refused one makes Perform() fail.
    template <typename T> void Set(CURLoption option, T value)
    {
        FReady = FReady && FHandle && curl_easy_setopt(FHandle.get(), option, value) == CURLE_OK;
    }
    CURL* Handle() const { return FHandle.get(); }

    // Runs the transfer (CURLE_FAILED_INIT when an option was refused); the
    // body and headers of an earlier reply are dropped first.
    CURLcode Perform();
    // The status of the reply, 0 when none came.
    long Status() const;
    // The start of the body as read, also after a failure.
    const QByteArray& Body() const;
    QByteArray TakeBody();
    // The body reached its limit and the rest of the reply was left unread.
    bool Full() const;
    // The header lines of the reply, without their line ends.
    const QList<QByteArray>& HeaderLines() const;

    struct TState;

private:
    struct TEasyDeleter
    {
        void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    };

    std::unique_ptr<TState> FState;
    std::unique_ptr<CURL, TEasyDeleter> FHandle;
    QByteArray FUserAgent;
    QByteArray FCaFile;
    bool FReady = true;
};
