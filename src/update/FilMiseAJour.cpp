/*
 * Runs one update check on a detached thread, which shares a reference-counted state with the
 * object that started it. The constructor fills that state before the thread starts. Execute
 * downloads and parses without the lock, then takes it to queue the report; the destructor takes
 * the same lock to set Abandoned, so a report is either queued before that or not at all.
 */
#include "update/FilMiseAJour.h"

#include "update/DownloadText.h"
#include "update/VersionFile.h"

#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

std::atomic<int> RunningThreads{0};

} // namespace

// What the thread and the object that started it share. The receiver is
// only used under the lock, and only while the check is not abandoned.
struct TFilMiseAJour::TShared
{
    TUpdateSource Source;
    std::mutex Lock;
    QObject* Receiver;
    TReport Report;
    std::atomic<bool> Abandoned{false};
};

TFilMiseAJour::TFilMiseAJour(const TUpdateSource& source, QObject* receiver, TReport report)
    : FShared(std::make_shared<TShared>())
{
    FShared->Source = source;
    FShared->Receiver = receiver;
    FShared->Report = std::move(report);
    // Counted before the thread exists, so its decrement cannot come first.
    ++RunningThreads;
    std::thread(&TFilMiseAJour::Execute, FShared).detach();
}

TFilMiseAJour::~TFilMiseAJour()
{
    // Waits at most for a report being queued, not for the download.
    const std::lock_guard<std::mutex> lock(FShared->Lock);
    FShared->Abandoned = true;
}

int TFilMiseAJour::Running()
{
    return RunningThreads.load();
}

void TFilMiseAJour::Execute(const std::shared_ptr<TShared>& shared)
{
    TCheckResult result;
    try {
        QByteArray body;
        TDownloadSettings settings;
        settings.CaFile = shared->Source.CaFile;
        settings.Abandon = &shared->Abandoned;
        if (DownloadText(shared->Source.Url, body, settings))
            result.Succeeded = ParseVersionFile(body, result.Version, result.Page);
    } catch (...) {
        // Any error is a failed check.
        result.Succeeded = false;
    }
    {
        const std::lock_guard<std::mutex> lock(shared->Lock);
        if (!shared->Abandoned) {
            // The queued function owns copies of the report and the result, so it needs nothing
            // from this thread.
            QMetaObject::invokeMethod(
                shared->Receiver, [report = shared->Report, result] { report(result); },
                Qt::QueuedConnection);
        }
    }
    --RunningThreads;
}
