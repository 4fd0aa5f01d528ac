/*
 * Checks that the two update texts are stored and read back through QSettings, and how they look
 * in the file. Each test redirects the user settings to its own temporary directory, so it starts
 * from an empty store.
 */
#include "update/UpdateStore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class UpdateStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before any store call, because QSettings applies the path only to objects
        // created afterwards.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Dir.path());
    }

    QString StoreFile() const { return Dir.filePath(QStringLiteral("Corvande/Notavo.conf")); }

    QTemporaryDir Dir;
};

TEST_F(UpdateStore, ReadingNothingGivesEmptyTextsAndCreatesNothing)
{
    EXPECT_EQ(ReadUpdateValue(UpdateValue::DerniereVerification), QString());
    EXPECT_EQ(ReadUpdateValue(UpdateValue::VersionIgnoree), QString());
    // Reading must not leave a settings file behind.
    EXPECT_FALSE(QFile::exists(StoreFile()));
}

TEST_F(UpdateStore, TwoTextsInTheGroupMiseAJour)
{
    WriteUpdateValue(UpdateValue::DerniereVerification, QStringLiteral("2024-05-17"));
    IgnoreVersion(QStringLiteral("1.1.0"));
    EXPECT_EQ(ReadUpdateValue(UpdateValue::DerniereVerification), QStringLiteral("2024-05-17"));
    EXPECT_EQ(ReadUpdateValue(UpdateValue::VersionIgnoree), QStringLiteral("1.1.0"));

    QFile file(StoreFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Pins the layout on disk: the group name, both key names and their order, with the values
    // unquoted.
    EXPECT_TRUE(text.contains("[MiseAJour]\nDerniereVerification=2024-05-17\n"
                              "VersionIgnoree=1.1.0\n"))
        << text.toStdString();
}

} // namespace
