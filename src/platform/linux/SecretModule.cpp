// The module libnotavo_secret.so: the sync password in the Secret Service
// through libsecret, whose GLib object and D-Bus libraries are loaded at the
// first use of the password instead of at every start.

#include "platform/linux/SecretModule.h"

#include <libsecret/secret.h>
#include <memory>

using namespace Platform;

namespace {

// The entries of Notavo in the Secret Service: the attributes that find them.
const SecretSchema* SyncSchema()
{
    // Static because the pointer returned must stay valid after the call. The null name ends the
    // list of attributes. Searches match the schema's name as well as the attributes, so changing
    // any of these strings would leave stored passwords unfound.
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
    // unique_ptr calls this only for a pointer that is not null, which g_error_free requires.
    void operator()(GError* error) const { g_error_free(error); }
};
using TError = std::unique_ptr<GError, TErrorDeleter>;

// Takes ownership of raw and frees it on return, after its message has been copied; a null raw
// gives an empty message. The result is false so that callers can report and return in one
// expression.
bool Fail(ESecretStoreError::TKind kind, GError* raw, TSecretFailure& failure)
{
    const TError error(raw);
    failure = {kind, error ? QString::fromUtf8(error->message) : QString()};
    return false;
}

// Opens a session with the service, starting it when the bus can; failing
// that, no Secret Service is there to use.
bool RequireService(TSecretFailure& failure)
{
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (service == nullptr)
        return Fail(ESecretStoreError::TKind::Unavailable, error, failure);
    // The session only had to prove that the service answers; the password calls below find the
    // service themselves.
    g_object_unref(service);
    return true;
}

} // namespace

// C linkage keeps the plain name, by which dlsym can find the entry in the module.
extern "C" bool NotavoStorePassword(const QString& url, const QString& user,
                                    const QString& password, TSecretFailure& failure)
{
    if (!RequireService(failure))
        return false;
    const QByteArray urlText = url.toUtf8();
    const QByteArray userText = user.toUtf8();
    const QByteArray label = "Notavo sync: " + userText + " at " + urlText;
    QByteArray secret = password.toUtf8();
    GError* error = nullptr;
    // Attributes follow as pairs of name and value, and the final null ends them; without it the
    // call would read past its arguments. An entry with the same URL and user is updated rather
    // than doubled.
    const gboolean stored = secret_password_store_sync(
        SyncSchema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(), nullptr,
        &error, "url", urlText.constData(), "user", userText.constData(), nullptr);
    // Overwrites the UTF-8 copy on success and failure alike, before the result is looked at.
    secret.fill('\0');
    return stored || Fail(ESecretStoreError::TKind::Failed, error, failure);
}

extern "C" bool NotavoLookupPassword(const QString& url, const QString& user,
                                     std::optional<QString>& password, TSecretFailure& failure)
{
    if (!RequireService(failure))
        return false;
    GError* error = nullptr;
    // The temporary UTF-8 texts live until the end of this whole statement, so their pointers hold
    // throughout the blocking call.
    gchar* secret =
        secret_password_lookup_sync(SyncSchema(), nullptr, &error, "url", url.toUtf8().constData(),
                                    "user", user.toUtf8().constData(), nullptr);
    // The error decides, not the secret: a null secret without an error means that no password is
    // stored, which counts as success with an empty password.
    if (error != nullptr)
        return Fail(ESecretStoreError::TKind::Failed, error, failure);
    // Clears what the caller passed in, so an old value cannot pass for a found one. On failure
    // the caller's value is left as it was.
    password.reset();
    if (secret != nullptr) {
        password = QString::fromUtf8(secret);
        // libsecret's own function wipes the text before freeing it, which a plain g_free would
        // not.
        secret_password_free(secret);
    }
    return true;
}

extern "C" bool NotavoClearPassword(const QString& url, const QString& user,
                                    TSecretFailure& failure)
{
    if (!RequireService(failure))
        return false;
    GError* error = nullptr;
    // The returned boolean is also false when nothing matched, so only the error is checked:
    // clearing a password that was never stored succeeds.
    secret_password_clear_sync(SyncSchema(), nullptr, &error, "url", url.toUtf8().constData(),
                               "user", user.toUtf8().constData(), nullptr);
    return error == nullptr || Fail(ESecretStoreError::TKind::Failed, error, failure);
}
