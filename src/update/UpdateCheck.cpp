/*
 * Decides whether an update check is due, starts a worker for it, and turns the result into a
 * stored date, a journal entry and possibly a call to the caller's function. FCheckRunning stays
 * set from the start until ReportResult runs, so a second start meanwhile does nothing.
 */
#include "update/UpdateCheck.h"

#include "services/Journal.h"
#include "services/Paths.h"
#include "config/ConfigKeys.h"
#include "config/IniFile.h"
#include "store/Clock.h"
#include "update/CheckSchedule.h"
#include "update/CompareVersions.h"
#include "update/UpdateStore.h"

bool UpdateCheckEnabled()
{
    try {
        const TIniFile ini(UserDataPath(QStringLiteral("config.ini")));
        return ini.ReadBool(ConfigSection, ConfigKey::CheckUpdates, true);
    } catch (const EIniFileError&) {
        return false;
    }
}

TUpdateCheck::TUpdateCheck(TUpdateSource source) : FSource(std::move(source)) {}

TUpdateCheck::~TUpdateCheck() = default;

void TUpdateCheck::StartUpdateCheck(TOnUpdateAvailable onUpdateAvailable)
{
    if (FCheckRunning || !UpdateCheckEnabled())
        return;
    const QDate today = QDateFromDateTime(Clock::Today());
    if (!UpdateCheckDue(ReadUpdateValue(UpdateValue::DerniereVerification), today))
        return;
    FCheckRunning = true;
    FOnUpdateAvailable = std::move(onUpdateAvailable);
    FWorker = std::make_unique<TFilMiseAJour>(
        FSource, this, [this](const TCheckResult& result) { ReportResult(result); });
}

void TUpdateCheck::ReportResult(const TCheckResult& result)
{
    // Cleared before the early returns below, or one failed check would block all later ones.
    FCheckRunning = false;
    FWorker.reset();
    if (!result.Succeeded) {
        WriteJournal(QStringLiteral("Mise à jour : vérification impossible (réseau ou fichier)"));
        return;
    }
    // Stored even when nothing newer is found. A failed check leaves the old date, so the next
    // start tries again.
    WriteUpdateValue(UpdateValue::DerniereVerification,
                     CheckDateText(QDateFromDateTime(Clock::Today())));
    WriteJournal(QStringLiteral("Mise à jour : en ligne ") + result.Version +
                 QStringLiteral(", installée ") + QLatin1StringView(InstalledVersion));
    if (CompareVersions(result.Version, QLatin1StringView(InstalledVersion)) <= 0)
        return;
    // Compared as exact text: declining "2.1" silences "2.1", but not "2.1.0" or "2.2".
    if (ReadUpdateValue(UpdateValue::VersionIgnoree) == result.Version)
        return;
    if (FOnUpdateAvailable)
        FOnUpdateAvailable(result.Version, result.Page);
}
