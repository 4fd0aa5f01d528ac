#pragma once

#include "sync/Discovery.h"

#include <QList>
#include <QString>
#include <optional>

inline constexpr int kDefaultSyncIntervalMinutes = 5;

// The sync account as config.ini keeps it; the password lives in the
// desktop's Secret Service under (Url, User), never in a file of Notavo.
struct TSyncAccount
{
    // The server address given at set-up ("syncurl").
    QString Url;
    QString User;
    // The chosen task list's address ("synclist") and its display name
    // ("synclistname").
    QString List;
    QString ListName;
    // The origin of the list's server when the user accepted one other than
    // Url's ("synclistserver"); empty otherwise.
    QString ListServer;
    // Minutes between two fetches of the server's changes ("syncinterval").
    int IntervalMinutes = kDefaultSyncIntervalMinutes;

    bool Configured() const { return !Url.isEmpty() && !User.isEmpty() && !List.isEmpty(); }
};

// The account of the config.ini at iniPath; not Configured() when none is
// set up. An interval below one minute reads as the default. Throws
// EIniFileError when the file cannot be read.
TSyncAccount ReadSyncAccount(const QString& iniPath);

// The origins the account's credentials go to: the address given, and the
// list's server when the user accepted it (https only).
QList<QUrl> CredentialOrigins(const TSyncAccount& account);

// The list named name (its display name), or the only list when name is
// empty; nothing when no list has that name, or several are left to choose from.
std::optional<TTaskList> ChooseTaskList(const QList<TTaskList>& lists, const QString& name);

// Keeps the password in the Secret Service, then the account in config.ini
// (an interval already there stays; an empty list name or list server takes
// that key away), then forgets the password of the
// account it replaces. Throws Platform::ESecretStoreError before anything is
// written when the password cannot be kept, and EIniFileError when
// config.ini cannot be written (a new account's password is then taken back).
void SaveSyncAccount(const QString& iniPath, const TSyncAccount& account, const QString& password);

// Removes the account's keys from config.ini, then its password from the
// Secret Service; the tasks stay. Throws EIniFileError, or
// Platform::ESecretStoreError once the keys are gone.
void ForgetSyncAccount(const QString& iniPath);
