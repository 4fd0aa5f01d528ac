#pragma once

#include <QString>

namespace Platform {

// "Already running" as the journal reports it.
inline constexpr unsigned kAlreadyRunning = 183;

// One instance per user session: an exclusive lock named after the given name,
// in the session's runtime folder (else in the given per-user folder), held
// until the object dies. The kernel drops the lock when the process ends,
// so a crash never blocks the next start.
// A runtime folder that is not the user's own or that others may write to is
// not used, nor a lock file there that is not the user's plain file (a link,
// a folder, another user's file): the lock then goes into the given folder,
// so that no other user can stop the program from starting.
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
    // The runtime folder or lock file that was refused as not the user's
    // own; empty when none was.
    QString Refused() const { return FRefused; }

private:
    enum class TLockResult
    {
        Taken,
        // The lock file is not the user's own plain file.
        Foreign,
        // Held by another instance, or the system refused it.
        Failed
    };
    TLockResult Lock(const QString& folder, const QString& lockName);
    // Notes the first refused path.
    TLockResult Refuse(const QString& path);

    QString FFolder;
    QString FRefused;
    int FHandle = -1;
    bool FAcquired = false;
    unsigned FErrorCode = 0;
};

} // namespace Platform
