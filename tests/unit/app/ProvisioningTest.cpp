#include "services/Provisioning.h"

#include "TempAppData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A shipped program folder with the initial files, and an empty per-user folder.
class Provisioning : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteFile(Program("config.ini"), "[Configuration]\r\n");
        WriteFile(Program("data/liste.db"), "database");
        WriteFile(Program("backgrounds/one.png"), "png");
        WriteFile(Program("backgrounds/two.jpg"), "jpg");
        WriteFile(Program("backgrounds/nested/three.png"), "nested");
        QFile database(Program("data/liste.db"));
        ASSERT_TRUE(database.open(QIODevice::ReadWrite));
        ASSERT_TRUE(database.setFileTime(FShippedTime, QFileDevice::FileModificationTime));
    }

    QString Program(const char* name) const
    {
        return FProgram.path() + QLatin1Char('/') + QLatin1String(name);
    }
    QString User(const char* name) const
    {
        return FUser.path() + QLatin1Char('/') + QLatin1String(name);
    }
    QString ProgramRoot() const { return FProgram.path() + QLatin1Char('/'); }
    QString UserRoot() const { return FUser.path() + QLatin1Char('/'); }
    QByteArray Journal() const
    {
        return ReadFile(FAppData.UserFolder() + QStringLiteral("Notavo.log"));
    }

    TempAppData FAppData; // the journal goes here
    QTemporaryDir FProgram;
    QTemporaryDir FUser;
    const QDateTime FShippedTime = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
};

} // namespace

TEST_F(Provisioning, FirstStartCopiesEveryShippedFileOnceAndJournalsIt)
{
    ProvisionFolder(ProgramRoot(), UserRoot());

    EXPECT_EQ(ReadFile(User("config.ini")), "[Configuration]\r\n");
    EXPECT_EQ(ReadFile(User("data/liste.db")), "database");
    EXPECT_EQ(ReadFile(User("backgrounds/one.png")), "png");
    EXPECT_EQ(ReadFile(User("backgrounds/two.jpg")), "jpg");
    EXPECT_FALSE(QFileInfo::exists(User("backgrounds/nested")));
    EXPECT_EQ(QFileInfo(User("data/liste.db")).lastModified(), FShippedTime);
    const QByteArray journal = Journal();
    EXPECT_EQ(journal.count("Donn\xc3\xa9"
                            "es : copi\xc3\xa9 "),
              4);
    EXPECT_TRUE(journal.contains((QStringLiteral("Données : copié ") + Program("data/liste.db") +
                                  QStringLiteral(" -> ") + User("data/liste.db"))
                                     .toUtf8()));

    QFile::remove(FAppData.UserFolder() + QStringLiteral("Notavo.log"));
    ProvisionFolder(ProgramRoot(), UserRoot());
    EXPECT_TRUE(Journal().isEmpty()) << "a second start copies nothing";
}

TEST_F(Provisioning, ReadOnlyShippedFilesGiveCopiesTheirOwnerCanWrite)
{
    // An install owned by root often ships its files read-only (0444).
    const char* shipped[] = {"config.ini", "data/liste.db", "backgrounds/one.png",
                             "backgrounds/two.jpg"};
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const char* name : shipped)
        ASSERT_TRUE(QFile::setPermissions(Program(name), readOnly));

    ProvisionFolder(ProgramRoot(), UserRoot());

    for (const char* name : shipped) {
        const QFileDevice::Permissions mode = QFileInfo(User(name)).permissions();
        EXPECT_TRUE(mode.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) << name;
    }
    EXPECT_EQ(QFileInfo(User("data/liste.db")).lastModified(), FShippedTime);
    const QByteArray journal = Journal();
    EXPECT_EQ(journal.count("Donn\xc3\xa9"
                            "es : copi\xc3\xa9 "),
              4);
    EXPECT_FALSE(journal.contains("copie impossible"));
}

TEST_F(Provisioning, NeverOverwritesTheUsersFile)
{
    WriteFile(User("config.ini"), "edited by hand");
    ProvisionFolder(ProgramRoot(), UserRoot());
    EXPECT_EQ(ReadFile(User("config.ini")), "edited by hand");
    EXPECT_FALSE(Journal().contains("config.ini"));
}

TEST_F(Provisioning, MissingSourceCopiesNothingButMakesTheFolder)
{
    QFile::remove(Program("data/liste.db"));
    ProvisionFolder(ProgramRoot(), UserRoot());
    EXPECT_TRUE(QFileInfo(User("data")).isDir());
    EXPECT_FALSE(QFileInfo::exists(User("data/liste.db")));
    EXPECT_FALSE(Journal().contains("liste.db"));
}

TEST_F(Provisioning, SameFolderCopiesNothing)
{
    ProvisionFolder(ProgramRoot(), ProgramRoot());
    EXPECT_TRUE(Journal().isEmpty());
}

TEST_F(Provisioning, FailedCopyIsJournalled)
{
    // A file standing where the pictures' folder should be makes the copy fail.
    WriteFile(User("backgrounds"), "a file, not a folder");
    ProvisionFolder(ProgramRoot(), UserRoot());
    EXPECT_TRUE(Journal().contains(
        (QStringLiteral("Données : copie impossible de ") + Program("backgrounds/one.png"))
            .toUtf8()));
}
