#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <memory>

// What a transfer keeps of a reply and how it may be stopped.
struct TTransferSettings
{
    // The certificate authorities trusted, as a PEM file; empty for the
    // system's certificate store. Certificates and host names are verified
    // whatever this holds.
    QString CaFile;
    // When set, the transfer stops as soon as the flag turns true.
    const std::atomic<bool>* Abandon = nullptr;
    // The body is read in pieces of ReadSize bytes until it has grown beyond
    // BodyLimit; the rest of the reply is then left unread (Full).
    qsizetype BodyLimit = 0;
    qsizetype ReadSize = 0;
    // No transfer lasts beyond this, nor goes on this long without data.
    long TotalTimeoutMs = 60000;
    long IdleTimeoutMs = 10000;
};

// One request, every option given each time.
struct TTransferRequest
{
    QByteArray Url;
    QByteArray Method = "GET";
    // The schemes the address may use, comma-separated ("https,http").
    QByteArray Protocols = "https";
    // Redirects followed by the transfer itself, at most MaxRedirects and
    // only to these schemes; none when MaxRedirects is 0.
    QByteArray RedirectProtocols = "https";
    long MaxRedirects = 0;
    // Header lines, "Name: value"; "Name:" takes away a header sent by default.
    QList<QByteArray> Headers = {};
    // The body is sent when SendBody is set, empty or not.
    QByteArray Body = {};
    bool SendBody = false;
    // Basic authentication when Credentials is set.
    bool Credentials = false;
    QByteArray User = {};
    QByteArray Password = {};
    // Straight to the host, whatever proxy the environment names.
    bool Direct = false;
};

// The outcome of a request.
struct TTransferReply
{
    // A reply came (whatever its status); else Error tells why not.
    bool Completed = false;
    QString Error;
    // The body reached its limit and the rest of the reply was left unread.
    bool Full = false;
    // Nothing came for IdleTimeoutMs: the server stopped answering.
    bool Stalled = false;
    // The status of the reply, 0 when none came.
    long Status = 0;
    // The header lines of the (last) reply, without their line ends.
    QList<QByteArray> HeaderLines;
    // The start of the body as read, also after a failure.
    QByteArray Body;
    // The address a redirect that was not followed names.
    QByteArray RedirectUrl;
};

// The HTTP(S) transfers of the update check and of sync, done by libcurl in
// the module libnotavo_transfer.so (TransferModule.cpp), so that a start
// loads neither libcurl nor its TLS libraries. Every request goes the same
// way: certificates and host names verified, the user agent
// "Notavo/<version>", no cookies, the system's proxy variables, no signals;
// the connection must be made within 10 s, and a time without received data
// (IdleTimeoutMs) ends the transfer. A transfer performed again reuses its
// connections.
// Blocking: worker threads only.
class TTransfer
{
public:
    virtual ~TTransfer() = default;
    virtual TTransferReply Perform(const TTransferRequest& request) = 0;
};

// A transfer of the module file named. When the module cannot be loaded,
// the journal says why and every request fails with that reason.
std::unique_ptr<TTransfer> OpenTransfer(const TTransferSettings& settings,
                                        const char* module = "libnotavo_transfer.so");
