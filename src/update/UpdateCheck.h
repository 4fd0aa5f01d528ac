#pragma once

#include "update/FilMiseAJour.h"
#include "update/UpdateSource.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// True unless "checkupdates" in config.ini switches the check off; read
// afresh at each call (absent means on). A file that cannot be read counts as off.
bool UpdateCheckEnabled();

// The weekly update check as the GUI thread sees it: starts a worker when a
// check is due, and takes its result. Destroying it abandons a running check.
class TUpdateCheck final : public QObject
{
    Q_OBJECT

public:
    // Called with the version and the page address when a newer version
    // that the user has not declined is found.
    using TOnUpdateAvailable = std::function<void(const QString& version, const QString& page)>;

    explicit TUpdateCheck(TUpdateSource source = DefaultUpdateSource());
    ~TUpdateCheck() override;

    // Starts a check when none is running, the check is switched on and the
    // last successful one is not within the past seven days.
    void StartUpdateCheck(TOnUpdateAvailable onUpdateAvailable);
    bool CheckRunning() const { return FCheckRunning; }

private:
    void ReportResult(const TCheckResult& result);

    TUpdateSource FSource;
    bool FCheckRunning = false;
    TOnUpdateAvailable FOnUpdateAvailable;
    std::unique_ptr<TFilMiseAJour> FWorker;
};
