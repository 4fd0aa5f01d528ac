/*
 * Keeps the account in two places: its settings in the ini file, its password in the secret store
 * under address and user. Saving stores the password before the settings, and forgetting removes
 * the settings before the password, so a step that fails in between does not leave a new account's
 * settings without their password.
 */
#include "sync/SyncAccount.h"

#include "config/ConfigKeys.h"
#include "config/IniFile.h"
#include "platform/SecretStore.h"

TSyncAccount ReadSyncAccount(const QString& iniPath)
{
    const TIniFile ini(iniPath);
    TSyncAccount account;
    account.Url = ini.ReadString(ConfigSection, ConfigKey::SyncUrl, {});
    account.User = ini.ReadString(ConfigSection, ConfigKey::SyncUser, {});
    account.List = ini.ReadString(ConfigSection, ConfigKey::SyncList, {});
    account.ListName = ini.ReadString(ConfigSection, ConfigKey::SyncListName, {});
    account.ListServer = ini.ReadString(ConfigSection, ConfigKey::SyncListServer, {});
    const int interval =
        ini.ReadInteger(ConfigSection, ConfigKey::SyncInterval, kDefaultSyncIntervalMinutes);
    // The sync driver starts its timer with this number, and a timer of zero would fire without
    // pause.
    account.IntervalMinutes = interval >= 1 ? interval : kDefaultSyncIntervalMinutes;
    return account;
}

QList<QUrl> CredentialOrigins(const TSyncAccount& account)
{
    QList<QUrl> origins{OriginOf(QUrl(account.Url))};
    const QUrl listServer(account.ListServer);
    // An empty list server parses to an address without a scheme, so this test leaves it out as
    // well.
    if (listServer.scheme() == QLatin1String("https"))
        origins << OriginOf(listServer);
    return origins;
}

std::optional<TTaskList> ChooseTaskList(const QList<TTaskList>& lists, const QString& name)
{
    if (name.isEmpty())
        return lists.size() == 1 ? std::optional<TTaskList>(lists.first()) : std::nullopt;
    // The match is exact, case included; of two lists with the same display name the first is
    // taken.
    for (const TTaskList& list : lists) {
        if (list.DisplayName == name)
            return list;
    }
    return std::nullopt;
}

void SaveSyncAccount(const QString& iniPath, const TSyncAccount& account, const QString& password)
{
    TIniFile ini(iniPath);
    Platform::StorePassword(account.Url, account.User, password);
    QList<TIniValue> values{{ConfigKey::SyncUrl, account.Url},
                            {ConfigKey::SyncUser, account.User},
                            {ConfigKey::SyncList, account.List}};
    // An empty name or server has its key deleted, as skipping it would leave the former account's
    // value in place. For the server that matters most: CredentialOrigins would go on naming it as
    // a place the password may go.
    QStringList gone;
    for (const auto& [key, value] : {std::pair{ConfigKey::SyncListName, account.ListName},
                                     std::pair{ConfigKey::SyncListServer, account.ListServer}}) {
        if (value.isEmpty())
            gone << key;
        else
            values << TIniValue{key, value};
    }
    // Read as text to tell a missing key from a set one.
    if (ini.ReadString(ConfigSection, ConfigKey::SyncInterval, {}).isEmpty())
        values << TIniValue{ConfigKey::SyncInterval, QString::number(account.IntervalMinutes)};
    // Read before the write below replaces them; they decide which password is cleared afterwards.
    const QString oldUrl = ini.ReadString(ConfigSection, ConfigKey::SyncUrl, {});
    const QString oldUser = ini.ReadString(ConfigSection, ConfigKey::SyncUser, {});
    try {
        // A list server accepted for the account before goes first.
        ini.DeleteKeys(ConfigSection, gone);
        ini.WriteStrings(ConfigSection, values);
    } catch (const EIniFileError&) {
        // When address and user are unchanged, the settings on disk still refer to this very
        // entry, and clearing it would leave them without a password.
        if (oldUrl != account.Url || oldUser != account.User)
            Platform::ClearPassword(account.Url, account.User);
        throw;
    }
    // The password of an account set up before is forgotten with it.
    if (!oldUrl.isEmpty() && !oldUser.isEmpty() &&
        (oldUrl != account.Url || oldUser != account.User))
        Platform::ClearPassword(oldUrl, oldUser);
}

void ForgetSyncAccount(const QString& iniPath)
{
    TIniFile ini(iniPath);
    // The password is found by these two values, so they are read before their keys are deleted.
    const QString url = ini.ReadString(ConfigSection, ConfigKey::SyncUrl, {});
    const QString user = ini.ReadString(ConfigSection, ConfigKey::SyncUser, {});
    ini.DeleteKeys(ConfigSection,
                   {ConfigKey::SyncUrl, ConfigKey::SyncUser, ConfigKey::SyncList,
                    ConfigKey::SyncListName, ConfigKey::SyncListServer, ConfigKey::SyncInterval});
    if (!url.isEmpty() && !user.isEmpty())
        Platform::ClearPassword(url, user);
}
