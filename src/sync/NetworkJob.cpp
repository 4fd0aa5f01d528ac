/*
 * Runs work on a detached thread and posts what it returns to the receiver's event loop. The job
 * and the thread share ownership of the state, so either may end first, and one lock keeps
 * abandoning and posting apart.
 */
#include "sync/NetworkJob.h"

#include <QMetaObject>
#include <exception>
#include <mutex>
#include <thread>

namespace {

std::atomic<int> RunningThreads{0};

} // namespace

// What the thread and the job share. The receiver is used only under the
// lock, and only while the job is not abandoned.
struct TNetworkJob::TShared
{
    std::mutex Lock;
    QObject* Receiver = nullptr;
    TWork Work;
    std::atomic<bool> Abandoned{false};
};

TNetworkJob::TNetworkJob(QObject* receiver, TWork work) : FShared(std::make_shared<TShared>())
{
    FShared->Receiver = receiver;
    FShared->Work = std::move(work);
    // Counted before the thread starts, so its decrement at the end cannot come first.
    ++RunningThreads;
    std::thread(&TNetworkJob::Execute, FShared).detach();
}

TNetworkJob::~TNetworkJob()
{
    // Waits out a post in progress; after this the thread no longer touches the receiver.
    const std::lock_guard<std::mutex> lock(FShared->Lock);
    FShared->Abandoned = true;
}

int TNetworkJob::Running()
{
    return RunningThreads.load();
}

void TNetworkJob::Execute(const std::shared_ptr<TShared>& shared)
{
    TDone done;
    try {
        done = shared->Work(shared->Abandoned);
    } catch (...) {
        done = [error = std::current_exception()] { std::rethrow_exception(error); };
    }
    {
        const std::lock_guard<std::mutex> lock(shared->Lock);
        if (!shared->Abandoned && done)
            QMetaObject::invokeMethod(shared->Receiver, std::move(done), Qt::QueuedConnection);
    }
    --RunningThreads;
}
