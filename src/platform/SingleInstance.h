#pragma once

#include <QString>

namespace Platform {

// "Already running" as the journal reports it.
inline constexpr unsigned kAlreadyRunning = 183;

// One instance per user session: an exclusive lock named after the given name,
// in the session's runtime folder (else in the given per-user folder), held
// until the object dies. The kernel drops the lock when the process ends,
// so a crash never blocks the next start.
class TSingleInstance final
{
public:
    TSingleInstance(const QString& name, const QString& fallbackFolder);
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // True when this process holds the lock.
    bool Acquired() const { return FAcquired; }
    // kAlreadyRunning when another process holds it, else the system error
    // that prevented taking it (0 when acquired).
    unsigned ErrorCode() const { return FErrorCode; }
    // The folder that holds the lock file.
    QString Folder() const { return FFolder; }

private:
    QString FFolder;
    int FHandle = -1;
    bool FAcquired = false;
    unsigned FErrorCode = 0;
};

} // namespace Platform
