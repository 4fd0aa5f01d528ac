#include "platform/SecretStore.h"

#include <libsecret/secret.h>
#include <memory>

namespace Platform {

namespace {

// The entries of Notavo in the Secret Service: the attributes that find them.
const SecretSchema* SyncSchema()
{
    static const SecretSchema schema = {"com.corvande.Notavo.Sync",
                                        SECRET_SCHEMA_NONE,
                                        {{"url", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

struct TErrorDeleter
{
    void operator()(GError* error) const { g_error_free(error); }
};
using TError = std::unique_ptr<GError, TErrorDeleter>;

[[noreturn]] void Fail(ESecretStoreError::TKind kind, GError* raw)
{
    const TError error(raw);
    throw ESecretStoreError(kind, error ? QString::fromUtf8(error->message) : QString());
}

// Opens a session with the service, starting it when the bus can; failing
// that, no Secret Service is there to use.
void RequireService()
{
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (service == nullptr)
        Fail(ESecretStoreError::TKind::Unavailable, error);
    g_object_unref(service);
}

} // namespace

void StorePassword(const QString& url, const QString& user, const QString& password)
{
    RequireService();
    const QByteArray urlText = url.toUtf8();
    const QByteArray userText = user.toUtf8();
    const QByteArray label = "Notavo sync: " + userText + " at " + urlText;
    QByteArray secret = password.toUtf8();
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(
        SyncSchema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(), nullptr,
        &error, "url", urlText.constData(), "user", userText.constData(), nullptr);
    secret.fill('\0');
    if (!stored)
        Fail(ESecretStoreError::TKind::Failed, error);
}

std::optional<QString> LookupPassword(const QString& url, const QString& user)
{
    RequireService();
    GError* error = nullptr;
    gchar* secret =
        secret_password_lookup_sync(SyncSchema(), nullptr, &error, "url", url.toUtf8().constData(),
                                    "user", user.toUtf8().constData(), nullptr);
    if (error != nullptr)
        Fail(ESecretStoreError::TKind::Failed, error);
    if (secret == nullptr)
        return std::nullopt;
    const QString password = QString::fromUtf8(secret);
    secret_password_free(secret);
    return password;
}

void ClearPassword(const QString& url, const QString& user)
{
    RequireService();
    GError* error = nullptr;
    secret_password_clear_sync(SyncSchema(), nullptr, &error, "url", url.toUtf8().constData(),
                               "user", user.toUtf8().constData(), nullptr);
    if (error != nullptr)
        Fail(ESecretStoreError::TKind::Failed, error);
}

} // namespace Platform
