/*
 * Checks the password functions of Platform against a real Secret Service and also without one.
 * The first test stores, replaces and clears passwords, and asks the secret-tool program for the
 * same entries to show that other clients see them. The second expects each function to throw
 * ESecretStoreError of kind Unavailable. The two tests need opposite environments, so they cannot
 * both pass in one session.
 */
#include "platform/SecretStore.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

using namespace Platform;

const QString kUrl = QStringLiteral("https://dav.example/calendars/alice/tasks/");

// What another client of the Secret Service finds for the account.
QString SecretToolLookup(const QString& url, const QString& user)
{
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"), {QStringLiteral("lookup"), QStringLiteral("url"), url,
                                               QStringLiteral("user"), user});
    // Gives up after 30 seconds. The caller sees just the output, so an entry that does not exist
    // reads as an empty string.
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// In a private session with gnome-keyring (tests/support/with-secret-service.sh).
TEST(SecretStore, KeepsOnePasswordPerAddressAndUserUntilCleared)
{
    // Holds only if the keyring starts without an entry for this account.
    EXPECT_EQ(LookupPassword(kUrl, QStringLiteral("alice")), std::nullopt);
    StorePassword(kUrl, QStringLiteral("alice"), QStringLiteral("pâssword 1"));
    StorePassword(kUrl, QStringLiteral("bob"), QStringLiteral("bob's"));
    EXPECT_EQ(LookupPassword(kUrl, QStringLiteral("alice")), QStringLiteral("pâssword 1"));
    EXPECT_EQ(SecretToolLookup(kUrl, QStringLiteral("alice")), QStringLiteral("pâssword 1"));
    // Same user at another address: the address is part of the key.
    EXPECT_EQ(LookupPassword(QStringLiteral("https://other.example/"), QStringLiteral("alice")),
              std::nullopt);

    // A second store replaces the first.
    StorePassword(kUrl, QStringLiteral("alice"), QStringLiteral("second"));
    EXPECT_EQ(LookupPassword(kUrl, QStringLiteral("alice")), QStringLiteral("second"));

    ClearPassword(kUrl, QStringLiteral("alice"));
    EXPECT_EQ(LookupPassword(kUrl, QStringLiteral("alice")), std::nullopt);
    EXPECT_TRUE(SecretToolLookup(kUrl, QStringLiteral("alice")).isEmpty());
    // Clearing alice must leave bob's entry at the same address.
    EXPECT_EQ(LookupPassword(kUrl, QStringLiteral("bob")), QStringLiteral("bob's"));
    // Clearing an entry that is already gone is not an error.
    EXPECT_NO_THROW(ClearPassword(kUrl, QStringLiteral("alice")));
}

// Without a session bus, and on a bus where no Secret Service can start.
TEST(NoSecretService, EveryRequestSaysTheServiceIsUnavailable)
{
    const auto kindOf = [](const std::function<void()>& request) {
        try {
            request();
        } catch (const ESecretStoreError& error) {
            EXPECT_FALSE(QString::fromUtf8(error.what()).isEmpty());
            return error.Kind();
        }
        // Reached when the request did not throw. The lambda must still return a kind, and Failed
        // makes the caller's comparison fail too.
        ADD_FAILURE() << "no failure";
        return ESecretStoreError::TKind::Failed;
    };
    EXPECT_EQ(kindOf([] { StorePassword(kUrl, QStringLiteral("alice"), QStringLiteral("pw")); }),
              ESecretStoreError::TKind::Unavailable);
    EXPECT_EQ(kindOf([] { LookupPassword(kUrl, QStringLiteral("alice")); }),
              ESecretStoreError::TKind::Unavailable);
    EXPECT_EQ(kindOf([] { ClearPassword(kUrl, QStringLiteral("alice")); }),
              ESecretStoreError::TKind::Unavailable);
}

} // namespace
