#pragma once

#include "CalDavServer.h"
#include "sync/HttpTransfer.h"

#include <QTemporaryDir>
#include <QUrl>

// The server of the sync benchmarks: Radicale on loopback with one task list
// of kTasks tasks, started at the first use and kept for the whole run.
class TBenchServer final
{
public:
    static constexpr int kTasks = 2000;

    // Throws std::runtime_error when the server cannot be set up.
    static const TBenchServer& Get();

    QUrl List() const { return FServer.List(QStringLiteral("Tasks")); }
    THttpAccount Account() const { return {FServer.User(), FServer.Password(), {FServer.Root()}}; }

    // The floor of a first sync: one calendar-query REPORT of the whole list,
    // every task's ETag and iCalendar text, by the curl command-line tool
    // (the server's work and the transfer, nothing done with the reply).
    // Throws std::runtime_error unless the server answered 207.
    void QueryWithCurl() const;

private:
    TBenchServer();

    TCalDavServer FServer{{false, {QStringLiteral("Tasks:VTODO")}}};
    QTemporaryDir FDir;
};
