/*
 * Forwards the three password operations to functions looked up by name in libnotavo_secret.so,
 * and turns a missing entry as well as a reported failure into ESecretStoreError. Each operation
 * resolves its entry with SecretEntry, calls it with a local TSecretFailure, and lets Check throw
 * with the kind and message the entry left there.
 */
#include "platform/SecretStore.h"

#include "platform/ProgramModule.h"
#include "platform/linux/SecretModule.h"

#include <string>

namespace Platform {

namespace {

// An entry point of libnotavo_secret.so; without the module no Secret
// Service can be reached.
template <typename TEntry> TEntry SecretEntry(const char* name)
{
    std::string error;
    const auto entry =
        reinterpret_cast<TEntry>(ProgramModuleEntry("libnotavo_secret.so", name, &error));
    if (entry == nullptr)
        throw ESecretStoreError(ESecretStoreError::TKind::Unavailable,
                                QString::fromStdString(error));
    return entry;
}

void Check(bool done, const TSecretFailure& failure)
{
    if (!done)
        throw ESecretStoreError(failure.Kind, failure.Message);
}

} // namespace

void StorePassword(const QString& url, const QString& user, const QString& password)
{
    TSecretFailure failure;
    // Check takes failure by reference, so it sees what the entry wrote, whichever argument is
    // evaluated first.
    Check(SecretEntry<TStorePasswordEntry>("NotavoStorePassword")(url, user, password, failure),
          failure);
}

std::optional<QString> LookupPassword(const QString& url, const QString& user)
{
    TSecretFailure failure;
    std::optional<QString> password;
    Check(SecretEntry<TLookupPasswordEntry>("NotavoLookupPassword")(url, user, password, failure),
          failure);
    // Reached only on success; an empty value here is therefore not a store failure, which has
    // thrown already.
    return password;
}

void ClearPassword(const QString& url, const QString& user)
{
    TSecretFailure failure;
    Check(SecretEntry<TClearPasswordEntry>("NotavoClearPassword")(url, user, failure), failure);
}

} // namespace Platform
