#pragma once

#include "services/Transfer.h"

#include <QByteArray>
#include <QList>
#include <curl/curl.h>
#include <memory>

// One libcurl easy handle of the module libnotavo_transfer.so, set up the
// way every request of Notavo goes (TTransfer). The caller adds the address,
// the method and the protocols allowed, then calls Perform(); a handle
// performed again reuses its connections.
class TCurlTransfer final
{
public:
    explicit TCurlTransfer(const TTransferSettings& settings);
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
    // Nothing came for the settings' IdleTimeoutMs, which ended the transfer.
    bool Stalled() const;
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
