#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The local web server of the update check's tests (version_server.py), with
// a certificate authority of its own, in a temporary folder. It listens on
// 127.0.0.1 only and stops when the object goes.
class TVersionServer final
{
public:
    TVersionServer();
    ~TVersionServer();
    TVersionServer(const TVersionServer&) = delete;
    TVersionServer& operator=(const TVersionServer&) = delete;

    // False when the server did not come up (the reason is in Failure()).
    bool Ready() const { return FHttps != 0; }
    QString Failure() const { return FFailure; }

    // The test authority that signed the server's certificate (for "localhost").
    QString CaFile() const { return FDir.filePath(QStringLiteral("ca.pem")); }
    // A file the server's paths can name.
    void WriteFile(const QString& name, const QByteArray& bytes) const;

    // Addresses: HTTPS under the certificate's name, HTTPS under the bare
    // address (a name the certificate does not hold), plain HTTP, a listener
    // that never answers, and one that answers the handshake only.
    QString Https(const QString& path) const { return Url("https://localhost", FHttps, path); }
    QString HttpsByAddress(const QString& path) const
    {
        return Url("https://127.0.0.1", FHttps, path);
    }
    QString Http(const QString& path) const { return Url("http://localhost", FHttp, path); }
    QString Silent() const { return Url("https://localhost", FSilent, "/notavo/version.txt"); }
    QString Mute() const { return Url("https://localhost", FMute, "/notavo/version.txt"); }

    // The event lines printed so far ("request ...", "header ...", "sent ..."),
    // once the server has been quiet for a moment.
    QStringList Events();
    // The first event line beginning with prefix, waiting up to timeoutMs for
    // it; empty when none came.
    QString WaitForEvent(const QString& prefix, int timeoutMs);

private:
    static QString Url(const char* base, int port, const QString& path);
    void ReadEvents();

    QTemporaryDir FDir;
    QProcess FProcess;
    QStringList FEvents;
    QByteArray FPartial;
    QString FFailure;
    int FHttps = 0;
    int FHttp = 0;
    int FSilent = 0;
    int FMute = 0;
};
