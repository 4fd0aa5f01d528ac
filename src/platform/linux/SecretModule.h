#pragma once

#include "platform/SecretStore.h"

#include <QString>
#include <optional>

// The entry points of the module libnotavo_secret.so (SecretModule.cpp), the
// Secret Service client over libsecret and GLib's D-Bus, loaded at the first
// use of the sync password. Each returns false when the store failed, with
// why in failure.
namespace Platform {

struct TSecretFailure
{
    ESecretStoreError::TKind Kind = ESecretStoreError::TKind::Failed;
    QString Message;
};

using TStorePasswordEntry = bool (*)(const QString& url, const QString& user,
                                     const QString& password, TSecretFailure& failure);
using TLookupPasswordEntry = bool (*)(const QString& url, const QString& user,
                                      std::optional<QString>& password, TSecretFailure& failure);
using TClearPasswordEntry = bool (*)(const QString& url, const QString& user,
                                     TSecretFailure& failure);

} // namespace Platform
