#pragma once

#include "update/UpdateSource.h"

#include <QString>
#include <functional>
#include <memory>

class QObject;

// What one check found, handed to the GUI thread.
struct TCheckResult
{
    // The file was fetched with status 200 and is valid.
    bool Succeeded = false;
    QString Version;
    QString Page;
};

// One update check on a thread of its own: fetches the version file and reads
// it, then hands the result to report, which runs on the receiver's thread.
// The thread ends by itself after reporting. Destroying this object abandons
// the check without waiting: a running transfer stops at once, nothing is
// reported, and the thread ends on its own.
class TFilMiseAJour final
{
public:
    using TReport = std::function<void(const TCheckResult&)>;

    // Starts the check at once.
    TFilMiseAJour(const TUpdateSource& source, QObject* receiver, TReport report);
    ~TFilMiseAJour();
    TFilMiseAJour(const TFilMiseAJour&) = delete;
    TFilMiseAJour& operator=(const TFilMiseAJour&) = delete;

    // The checks whose thread has not ended yet, abandoned ones included.
    static int Running();

private:
    struct TShared;
    static void Execute(const std::shared_ptr<TShared>& shared);

    std::shared_ptr<TShared> FShared;
};
