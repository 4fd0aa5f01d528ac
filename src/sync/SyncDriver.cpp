/*
 * Decides when a sync round runs and turns its outcome into status, journal lines and callbacks.
 * Timers and callers reach StartRound directly or through Request, and a set FJob marks a round as
 * running. The work on the thread uses copies of the paths and hands a TOutcome to Finished, which
 * runs on the thread of FContext; the driver's fields are therefore used on that thread alone and
 * need no lock.
 */
#include "sync/SyncDriver.h"

#include "services/Journal.h"
#include "store/ItemRepository.h"
#include "sync/AccountRound.h"
#include "sync/NetworkJob.h"
#include "texts/FormatText.h"
#include "texts/UserTexts.h"

#include <QLocale>
#include <algorithm>

namespace {

// The round's connection waits this long for the window's writes.
constexpr std::chrono::seconds kRoundBusyTimeout{10};

} // namespace

QString TSyncDriver::TStatus::ResultText() const
{
    const auto time = [](const QDateTime& moment) {
        return QLocale().toString(moment, QLocale::ShortFormat);
    };
    if (!Configured)
        return {};
    // Tested before the success, since LastSuccess keeps its time when a later round fails.
    if (!LastError.isEmpty())
        return FormatText(urec::tradsyncfailedat.Text(), {time(LastFailure), LastError});
    if (LastSuccess.isValid())
        return FormatText(urec::tradsynclastsuccess.Text(), {time(LastSuccess)});
    return {};
}

// What the worker thread brings back. The defaults give Finished a usable interval even when
// reading the account threw.
struct TSyncDriver::TOutcome
{
    bool Configured = false;
    int IntervalMinutes = kDefaultSyncIntervalMinutes;
    TSyncSummary Summary;
};

TSyncDriver::TSyncDriver(QString configPath, QString databasePath, TTasksChanged tasksChanged,
                         TStatusChanged statusChanged)
    : FConfigPath(std::move(configPath)), FDatabasePath(std::move(databasePath)),
      FTasksChanged(std::move(tasksChanged)), FStatusChanged(std::move(statusChanged))
{
    // Each start() begins the wait anew: changes at 0, 1 and 2.5 s lead to one round at 4.5 s.
    FBatchTimer.setSingleShot(true);
    FBatchTimer.setInterval(kBatchDelay);
    FBatchTimer.callOnTimeout([this] { Request(); });
    // Without an account, only config.ini is looked at: one set up from the
    // command line meanwhile starts syncing then.
    FIntervalTimer.callOnTimeout([this] {
        if (!FStatus.Configured)
            AccountChanged();
        // A second test, not an else, because AccountChanged may just have found an account.
        if (FStatus.Configured)
            Request();
    });
    FRetryTimer.setSingleShot(true);
    // A single-shot timer is no longer active when its timeout runs, so Request is not held back
    // by it here.
    FRetryTimer.callOnTimeout([this] { Request(); });
}

TSyncDriver::~TSyncDriver() = default;

void TSyncDriver::Start()
{
    AccountChanged();
    if (FStatus.Configured)
        Request();
}

void TSyncDriver::AccountChanged()
{
    // Stays unconfigured with the default interval when reading throws, so the interval timer
    // keeps running and looks again later.
    TSyncAccount account;
    try {
        account = ReadSyncAccount(FConfigPath);
    } catch (const std::exception&) {
        // A config.ini that cannot be read sets nothing up; the settings
        // report it themselves.
    }
    FStatus.Configured = account.Configured();
    FIntervalTimer.start(std::chrono::minutes(account.IntervalMinutes));
    // Another account starts afresh: no back-off, no error of the last one.
    FRetryTimer.stop();
    FRetryDelay = std::chrono::minutes(0);
    FJournalledError.clear();
    FStatus.LastError.clear();
    FStatusChanged(FStatus);
}

void TSyncDriver::LocalChange()
{
    if (FStatus.Configured)
        FBatchTimer.start();
}

void TSyncDriver::PanelShown()
{
    // FLastFetch is set by successful rounds only, so a failed one does not count as a fetch. At
    // 60 s exactly nothing is asked for yet, at 61 s it is.
    if (FStatus.Configured &&
        (!FLastFetch.isValid() || FLastFetch.secsTo(QDateTime::currentDateTimeUtc()) >
                                      std::chrono::seconds(kStaleFetch).count()))
        Request();
}

void TSyncDriver::SyncNow(TRoundDone done)
{
    // The running round may already be past what the caller wants synced, so the caller waits for
    // the one after it.
    if (FJob) {
        FWaitingNext.push_back(std::move(done));
        FAgain = true;
        return;
    }
    FWaiting.push_back(std::move(done));
    StartRound();
}

void TSyncDriver::Request()
{
    if (FJob) {
        FAgain = true;
        return;
    }
    // Nothing is noted during a back-off: the retry timer brings a round anyway, and that one
    // covers this request.
    if (!FRetryTimer.isActive())
        StartRound();
}

void TSyncDriver::StartRound()
{
    // This round covers whatever was asked for so far, so pending timers are stopped; a request
    // from here on sets FAgain anew.
    FAgain = false;
    FBatchTimer.stop();
    FRetryTimer.stop();
    FStatus.Running = true;
    FJob = std::make_unique<TNetworkJob>(
        &FContext,
        [this, config = FConfigPath,
         database = FDatabasePath](const std::atomic<bool>& abandoned) -> TNetworkJob::TDone {
            TOutcome outcome;
            try {
                const TSyncAccount account = ReadSyncAccount(config);
                outcome.Configured = account.Configured();
                outcome.IntervalMinutes = account.IntervalMinutes;
                if (outcome.Configured) {
                    // Opened inside the work, so the connection is made and closed on the worker
                    // thread.
                    TItemRepository repository(database, kRoundBusyTimeout);
                    outcome.Summary = RunAccountRound(account, repository, &abandoned);
                } else {
                    outcome.Summary.Error = urec::tradsyncnotsetup.Text();
                }
            } catch (const std::exception& error) {
                outcome.Summary.Error = QString::fromUtf8(error.what());
            }
            // Only this closure uses the driver. It is queued to FContext, and a QObject that is
            // destroyed drops the calls still queued to it.
            return [this, outcome] { Finished(outcome); };
        });
    FStatusChanged(FStatus);
}

void TSyncDriver::Finished(const TOutcome& outcome)
{
    // Cleared first, since a set FJob would make Request and SyncNow put off the next round.
    FJob.reset();
    FStatus.Running = false;
    FStatus.Configured = outcome.Configured;
    FIntervalTimer.start(std::chrono::minutes(outcome.IntervalMinutes));
    const TSyncSummary& summary = outcome.Summary;
    if (!outcome.Configured) {
        // Nothing to sync until an account is set up.
        FAgain = false;
    } else if (summary.Succeeded()) {
        // A round that moved nothing is left out of the journal.
        if (summary.Received + summary.Sent + summary.Conflicts > 0)
            WriteJournal(SummaryLine(summary));
        FStatus.LastSuccess = QDateTime::currentDateTime();
        FStatus.LastError.clear();
        FLastFetch = QDateTime::currentDateTimeUtc();
        FRetryDelay = std::chrono::minutes(0);
        FJournalledError.clear();
    } else {
        Failed(summary.Error);
    }
    // Outside the branches above, so tasks reported by a failed round are passed on too.
    if (!summary.Touched.empty())
        FTasksChanged(summary.Touched);
    FStatusChanged(FStatus);
    // Callers who waited for this round get its summary; those who asked while it ran move up and
    // make the next round start below.
    std::vector<TRoundDone> waiting = std::move(FWaiting);
    FWaiting = std::move(FWaitingNext);
    FWaitingNext.clear();
    for (const TRoundDone& done : waiting)
        done(summary);
    // Asked for while this round ran: the next one now, unless a back-off
    // holds and nobody waits for it.
    if (!FWaiting.empty() || (FAgain && !FRetryTimer.isActive()))
        StartRound();
}

void TSyncDriver::Failed(const QString& error)
{
    FStatus.LastError = error;
    FStatus.LastFailure = QDateTime::currentDateTime();
    // The same reason again is no news: the journal has it once.
    if (error != FJournalledError) {
        WriteJournal(FormatText(urec::tradsyncfailed.Text(), {error}));
        FJournalledError = error;
    }
    // The first failure lifts 0 to 1 minute; then come 2, 4, 8, 16 and 32, and 64 is cut to 60,
    // where it stays until a success or AccountChanged sets it back to 0.
    FRetryDelay = std::clamp(FRetryDelay * 2, std::chrono::minutes(kFirstRetry),
                             std::chrono::minutes(kLastRetry));
    FRetryTimer.start(FRetryDelay);
}
