#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

// The phone of the sync tests: a second CalDAV client on the same task
// list (caldav_phone.py, with python3-caldav). The script starts at the
// first call and serves every call after it; a call that fails records a
// failure of the test.
class TCalDavPhone final
{
public:
    TCalDavPhone(QUrl list, QString user, QString password);
    ~TCalDavPhone();
    TCalDavPhone(const TCalDavPhone&) = delete;
    TCalDavPhone& operator=(const TCalDavPhone&) = delete;

    // Runs one action of the script; what it printed.
    QString Run(const QStringList& arguments, const QByteArray& input = {}) const;
    // Stores a task to do with this UID and summary, and extra lines in its VTODO.
    void Put(const QByteArray& uid, const QByteArray& summary, const QByteArray& extra = {}) const;
    // Sets one property of a task (an empty value removes it).
    void Set(const QString& uid, const QString& name, const QString& value) const;
    // "UID<TAB>SUMMARY<TAB>STATUS" of every task on the server, sorted.
    QStringList List() const;
    // "SUMMARY/STATUS" of every task on the server, sorted.
    QStringList Summaries() const;
    // The UID of the task with this summary.
    QString Uid(const QString& summary) const;

    // The iCalendar text of a task to do as a phone writes it.
    static QByteArray Todo(const QByteArray& uid, const QByteArray& summary,
                           const QByteArray& extra = {});

private:
    QUrl FList;
    QString FUser;
    QString FPassword;
    // The script serving the calls, once started.
    mutable std::unique_ptr<QProcess> FScript;
};
