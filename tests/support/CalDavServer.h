#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// Radicale (or Xandikos) on a free loopback port in a temporary folder
// (caldav_server.py), with a throwaway user and task lists made beforehand.
// It stops when the object goes.
class TCalDavServer final
{
public:
    struct TOptions
    {
        // HTTPS under the name "localhost", with a test authority of its own.
        bool Tls = false;
        // "NAME:COMPONENTS" (for example "Tasks:VTODO"); empty for the
        // script's three lists: Tasks, Groceries (VTODO,VEVENT), Meetings (VEVENT).
        QStringList Lists = {};
        // Xandikos instead of Radicale (plain HTTP only): a server that leaves
        // out of a sync report an item made and deleted after the token.
        bool Xandikos = false;
    };

    explicit TCalDavServer(const TOptions& options);
    ~TCalDavServer();
    TCalDavServer(const TCalDavServer&) = delete;
    TCalDavServer& operator=(const TCalDavServer&) = delete;

    // False when the server did not come up (the reason is in Failure()).
    bool Ready() const { return Root().isValid(); }
    QString Failure() const { return FFailure; }

    // The server's root ("/" path), the user and the password.
    QUrl Root() const { return FRoot; }
    QString User() const { return FUser; }
    QString Password() const { return FPassword; }
    // The address of a list made at start, by its name.
    QUrl List(const QString& name) const;
    // Stops the server, as if the machine were offline, or starts it again
    // on the same address with the same data; true once it is so.
    bool SetReachable(bool reachable);
    // Makes one more list, "NAME:COMPONENTS" as in TOptions::Lists; true once
    // it is there.
    bool AddList(const QString& list);
    // Radicale only: stores count tasks to do in the list called name (UIDs "task-1" to
    // "task-COUNT", summaries "Task 1" to "Task COUNT") as files in the
    // server's folder, as the server keeps its items: much quicker than a
    // request each. Then has the server index them with one listing by the
    // curl command-line tool, as a server that has run a while has: the first
    // listing of thousands of new files takes it longer than a client waits
    // for a reply to begin. Only while no other request runs; false when a
    // file could not be written or the listing failed.
    bool StoreTasks(const QString& name, int count) const;
    // The test authority's certificate (TLS only).
    QString CaFile() const { return FDir.filePath(QStringLiteral("ca.pem")); }

private:
    QTemporaryDir FDir;
    QProcess FProcess;
    QString FFailure;
    QUrl FRoot;
    QString FUser;
    QString FPassword;
};
