#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>

// Only the start of a reply is kept: reads of 4096 bytes go on until the body
// has grown beyond 16384 bytes, so at most 20480 bytes are ever kept.
inline constexpr qsizetype kDownloadReadSize = 4096;
inline constexpr qsizetype kDownloadBodyLimit = 16384;
inline constexpr qsizetype kDownloadMaxBody = kDownloadBodyLimit + kDownloadReadSize;

// How a download is carried out beyond its address.
struct TDownloadSettings
{
    // The certificate authorities trusted, as a PEM file; empty for the
    // system's certificate store. Certificates and host names are verified
    // whatever this holds.
    QString CaFile;
    // When set, the transfer stops as soon as the flag turns true.
    const std::atomic<bool>* Abandon = nullptr;
};

// Fetches the address with GET over HTTPS (the only scheme spoken; a redirect
// is followed only to another https address, at most 5 times), with the
// system's proxy variables, the user agent "Notavo/<version>", no cookies and
// no cached copy. The connection must be made within 10 s, 10 s without
// received data ends the transfer, and a transfer never lasts beyond 60 s.
// body receives the start of the reply as read (also on failure); the result
// is true exactly when the transfer went well and the status was 200.
bool DownloadText(const QString& url, QByteArray& body, const TDownloadSettings& settings = {});
