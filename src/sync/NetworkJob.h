#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

// One piece of network work (CalDAV requests) on a thread of its own, never
// the GUI thread. The work gets a flag that turns true when the job is
// abandoned (give it to THttpAccount::Abandon so that a running transfer
// stops), and returns what is then run on the receiver's thread; an
// exception that leaves the work is thrown again there. Destroying the job
// abandons it without waiting: nothing is run afterwards and the thread ends
// on its own.
class TNetworkJob final
{
public:
    using TDone = std::function<void()>;
    using TWork = std::function<TDone(const std::atomic<bool>& abandoned)>;

    // Starts the work at once.
    TNetworkJob(QObject* receiver, TWork work);
    ~TNetworkJob();
    TNetworkJob(const TNetworkJob&) = delete;
    TNetworkJob& operator=(const TNetworkJob&) = delete;

    // The jobs whose thread has not ended yet, abandoned ones included.
    static int Running();

private:
    struct TShared;
    static void Execute(const std::shared_ptr<TShared>& shared);

    std::shared_ptr<TShared> FShared;
};
