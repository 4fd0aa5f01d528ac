#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// Three small WebDAV servers on loopback (elsewhere_server.py), for the tests
// of where the credentials go: the one the user gives (plain http on
// 127.0.0.1), another over plain http on 127.0.0.2, and an https one under
// the name "localhost" with a test authority of its own. Each records every
// request and whether it carried an Authorization header. They stop when the
// object goes.
class TElsewhereServer final
{
public:
    TElsewhereServer();
    ~TElsewhereServer();
    TElsewhereServer(const TElsewhereServer&) = delete;
    TElsewhereServer& operator=(const TElsewhereServer&) = delete;

    // False when the servers did not come up (the reason is in Failure()).
    bool Ready() const { return FTls.isValid(); }
    QString Failure() const { return FFailure; }

    // The address at path (relative, as "cal/") on each server.
    QUrl Given(const QString& path = {}) const { return FGiven.resolved(QUrl(path)); }
    QUrl Plain(const QString& path = {}) const { return FPlain.resolved(QUrl(path)); }
    QUrl Tls(const QString& path = {}) const { return FTls.resolved(QUrl(path)); }
    // The test authority that signed the https server's certificate.
    QString CaFile() const { return FDir.filePath(QStringLiteral("ca.pem")); }

    // The requests the server called name (given, plain, tls) received so
    // far, as "METHOD PATH yes" (with an Authorization header) or "... no".
    QStringList Requests(const QString& name) const;
    // Forgets the requests received so far.
    void ForgetRequests() const;

private:
    QTemporaryDir FDir;
    QProcess FProcess;
    QString FFailure;
    QUrl FGiven;
    QUrl FPlain;
    QUrl FTls;
};
