#pragma once

#include "sync/SyncRound.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class TNetworkJob;

// The sync of a running Notavo. Rounds run one at a time on a worker
// thread, with a connection of their own to the task database: at start,
// every syncinterval minutes, a few seconds after changes here (batched),
// when the panel slides in and the last fetch is older than a minute, and
// when asked. The account is read afresh from config.ini for each round, so
// a set-up or a turning off from the command line counts at once. A failed
// round is journalled once for each new reason and retried with back-off
// (1, 2, 4 ... 60 minutes); only a round asked for runs before then.
class TSyncDriver final
{
public:
    struct TStatus
    {
        // An account is set up (as far as the last look at config.ini knows).
        bool Configured = false;
        bool Running = false;
        // When the last round succeeded; invalid before the first.
        QDateTime LastSuccess;
        // The reason of the last round when it failed, and when; empty
        // once a round succeeds.
        QString LastError;
        QDateTime LastFailure;

        // "Last sync: TIME" or "Sync failed at TIME: REASON" (times in the
        // locale's short form); empty without an account or a round yet.
        QString ResultText() const;
    };
    // The tasks a round added, changed or deleted in the database.
    using TTasksChanged = std::function<void(const std::vector<qint64>& ids)>;
    using TStatusChanged = std::function<void(const TStatus& status)>;
    using TRoundDone = std::function<void(const TSyncSummary& summary)>;

    static constexpr std::chrono::milliseconds kBatchDelay{2000};
    static constexpr std::chrono::minutes kStaleFetch{1};
    static constexpr std::chrono::minutes kFirstRetry{1};
    static constexpr std::chrono::minutes kLastRetry{60};

    // The callbacks run on the thread that creates the driver.
    TSyncDriver(QString configPath, QString databasePath, TTasksChanged tasksChanged,
                TStatusChanged statusChanged);
    // Abandons a running round: its transfer stops, and the database keeps
    // whatever it committed.
    ~TSyncDriver();
    TSyncDriver(const TSyncDriver&) = delete;
    TSyncDriver& operator=(const TSyncDriver&) = delete;

    // Reads the account and, when one is set up, syncs at once.
    void Start();
    // The account in config.ini was set up, changed or removed: read it
    // again, with no back-off left from the last one.
    void AccountChanged();
    // Tasks changed here: a round within kBatchDelay of the last change.
    void LocalChange();
    // The panel slid in: a round when the last fetch is older than kStaleFetch.
    void PanelShown();
    // A round now, or right after the running one, whatever the back-off;
    // done gets what it did.
    void SyncNow(TRoundDone done);

    const TStatus& Status() const { return FStatus; }

private:
    struct TOutcome;
    // A round when none runs and no back-off holds; else after them.
    void Request();
    void StartRound();
    void Finished(const TOutcome& outcome);
    void Failed(const QString& error);

    // Where the rounds' endings run: the creating thread.
    QObject FContext;
    QString FConfigPath;
    QString FDatabasePath;
    TTasksChanged FTasksChanged;
    TStatusChanged FStatusChanged;
    TStatus FStatus;
    std::unique_ptr<TNetworkJob> FJob;
    // Another round is due once the running one ends.
    bool FAgain = false;
    // Waiting for the running round, and for the next one.
    std::vector<TRoundDone> FWaiting;
    std::vector<TRoundDone> FWaitingNext;
    QDateTime FLastFetch;
    std::chrono::minutes FRetryDelay{0};
    QString FJournalledError;
    QTimer FBatchTimer;
    QTimer FIntervalTimer;
    QTimer FRetryTimer;
};
