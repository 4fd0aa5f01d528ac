#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace Platform {

// The desktop's secret store (the Secret Service on Linux), holding the sync
// password of an account: one entry per server address and user name.

// The store could not be reached or refused the request.
class ESecretStoreError final : public std::runtime_error
{
public:
    enum class TKind
    {
        // No Secret Service runs (or none can be started) in this session.
        Unavailable,
        // The service answered with an error (a locked keyring, a refused prompt...).
        Failed
    };
    ESecretStoreError(TKind kind, const QString& message)
        : std::runtime_error(message.toStdString()), FKind(kind)
    {
    }
    TKind Kind() const { return FKind; }

private:
    TKind FKind;
};

// Each call blocks until the service answers; throws ESecretStoreError.
void StorePassword(const QString& url, const QString& user, const QString& password);
// The stored password, or nothing when the store holds none for the account.
std::optional<QString> LookupPassword(const QString& url, const QString& user);
// Forgets the account's password; a missing one is no error.
void ClearPassword(const QString& url, const QString& user);

} // namespace Platform
