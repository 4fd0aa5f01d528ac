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
    const int interval =
        ini.ReadInteger(ConfigSection, ConfigKey::SyncInterval, kDefaultSyncIntervalMinutes);
    account.IntervalMinutes = interval >= 1 ? interval : kDefaultSyncIntervalMinutes;
    return account;
}

std::optional<TTaskList> ChooseTaskList(const QList<TTaskList>& lists, const QString& name)
{
    if (name.isEmpty())
        return lists.size() == 1 ? std::optional<TTaskList>(lists.first()) : std::nullopt;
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
    if (ini.ReadString(ConfigSection, ConfigKey::SyncInterval, {}).isEmpty())
        values << TIniValue{ConfigKey::SyncInterval, QString::number(account.IntervalMinutes)};
    const QString oldUrl = ini.ReadString(ConfigSection, ConfigKey::SyncUrl, {});
    const QString oldUser = ini.ReadString(ConfigSection, ConfigKey::SyncUser, {});
    try {
        ini.WriteStrings(ConfigSection, values);
    } catch (const EIniFileError&) {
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
    const QString url = ini.ReadString(ConfigSection, ConfigKey::SyncUrl, {});
    const QString user = ini.ReadString(ConfigSection, ConfigKey::SyncUser, {});
    ini.DeleteKeys(ConfigSection, {ConfigKey::SyncUrl, ConfigKey::SyncUser, ConfigKey::SyncList,
                                   ConfigKey::SyncInterval});
    if (!url.isEmpty() && !user.isEmpty())
        Platform::ClearPassword(url, user);
}
