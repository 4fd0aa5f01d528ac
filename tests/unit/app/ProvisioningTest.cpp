/*
 * Checks how ProvisionFolder fills a per-user folder from the shipped program folder: what it
 * copies, what it leaves alone, which permissions result and what it writes to the journal. The
 * fixture gives each test a program folder with five files, an empty user folder, and a separate
 * TempAppData that receives the journal. Tests change one of these, run ProvisionFolder and then
 * look at files, modes and journal text. The journal is therefore not in the folder being filled,
 * although one test puts a file named Notavo.log there too.
 */
#include "services/Provisioning.h"

#include "FileMode.h"
#include "TempAppData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Makes the parent folders first, so a test can name a nested path in one step. An existing file
// is replaced.
void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Gives empty bytes for a missing file, which lets a test read a journal that was never started.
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
        // The time can be set on an open file only. ReadWrite keeps the content, where WriteOnly
        // alone would empty it. This comes after the writing, which would set a new time.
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
    // Reads the file anew at each call, so the text covers all runs since the log was last
    // removed.
    QByteArray Journal() const
    {
        return ReadFile(FAppData.UserFolder() + QStringLiteral("Notavo.log"));
    }

    TempAppData FAppData; // the journal goes here
    QTemporaryDir FProgram;
    QTemporaryDir FUser;
    // A fixed time in the past, so a copy stamped with the moment of copying would not match it.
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
    // Pictures are taken from the top of backgrounds and not from folders inside it. That is why
    // five shipped files give four copies.
    EXPECT_FALSE(QFileInfo::exists(User("backgrounds/nested")));
    EXPECT_EQ(QFileInfo(User("data/liste.db")).lastModified(), FShippedTime);
    const QByteArray journal = Journal();
    // One line each for config.ini, the database and the two pictures. The literal is split so
    // that the "e" is not read as part of the hex escape.
    EXPECT_EQ(journal.count("Donn\xc3\xa9"
                            "es : copi\xc3\xa9 "),
              4);
    EXPECT_TRUE(journal.contains((QStringLiteral("Données : copié ") + Program("data/liste.db") +
                                  QStringLiteral(" -> ") + User("data/liste.db"))
                                     .toUtf8()));

    // Without the first run's lines, an empty journal proves that the second run copied nothing.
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
    // Done after SetUp has written the files, as they could not be opened for writing afterwards
    // by an ordinary user.
    for (const char* name : shipped)
        ASSERT_TRUE(QFile::setPermissions(Program(name), readOnly));

    ProvisionFolder(ProgramRoot(), UserRoot());

    for (const char* name : shipped) {
        // testFlags asks for both bits, so a copy that is readable but not writable fails.
        const QFileDevice::Permissions mode = QFileInfo(User(name)).permissions();
        EXPECT_TRUE(mode.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) << name;
    }
    // The shipped time must be kept in this case too.
    EXPECT_EQ(QFileInfo(User("data/liste.db")).lastModified(), FShippedTime);
    const QByteArray journal = Journal();
    EXPECT_EQ(journal.count("Donn\xc3\xa9"
                            "es : copi\xc3\xa9 "),
              4);
    // Four copies alone would not rule out a failure reported for a later step.
    EXPECT_FALSE(journal.contains("copie impossible"));
}

TEST_F(Provisioning, NeverOverwritesTheUsersFile)
{
    // Differs from the shipped text, so an overwrite would show in the content.
    WriteFile(User("config.ini"), "edited by hand");
    ProvisionFolder(ProgramRoot(), UserRoot());
    EXPECT_EQ(ReadFile(User("config.ini")), "edited by hand");
    // The other files are still copied and journalled, so the check is for this name and not for
    // an empty journal.
    EXPECT_FALSE(Journal().contains("config.ini"));
}

TEST_F(Provisioning, MissingSourceCopiesNothingButMakesTheFolder)
{
    QFile::remove(Program("data/liste.db"));
    ProvisionFolder(ProgramRoot(), UserRoot());
    // The folder is wanted even with nothing to put in it. The absent source is not treated as a
    // failed copy: the journal does not mention it at all.
    EXPECT_TRUE(QFileInfo(User("data")).isDir());
    EXPECT_FALSE(QFileInfo::exists(User("data/liste.db")));
    EXPECT_FALSE(Journal().contains("liste.db"));
}

TEST_F(Provisioning, SameFolderCopiesNothing)
{
    // 0644 is wider than the 0600 a user's file is given, so tightening the program folder by
    // mistake would show below.
    ASSERT_TRUE(SetFileMode(Program("config.ini"), 0644));
    ProvisionFolder(ProgramRoot(), ProgramRoot());
    EXPECT_TRUE(Journal().isEmpty());
    EXPECT_EQ(FileMode(Program("config.ini")), 0644) << "the program folder is left as it is";
}

TEST_F(Provisioning, FailedCopyIsJournalled)
{
    // A file standing where the pictures' folder should be makes the copy fail.
    WriteFile(User("backgrounds"), "a file, not a folder");
    ProvisionFolder(ProgramRoot(), UserRoot());
    // The message must name the full source path, which tells the reader which file was not
    // copied.
    EXPECT_TRUE(Journal().contains(
        (QStringLiteral("Données : copie impossible de ") + Program("backgrounds/one.png"))
            .toUtf8()));
}

// Other local users can neither list nor read the per-user folder: folders
// 0700, files 0600, whatever the shipped files' modes.
TEST_F(Provisioning, AFreshFolderAndItsCopiesAreTheOwnersAlone)
{
    for (const char* name : {"config.ini", "data/liste.db", "backgrounds/one.png"})
        ASSERT_TRUE(SetFileMode(Program(name), 0644));
    // A second source mode, so that a result of 0600 cannot come from the source: 0444 has to lose
    // the others' read bit and gain the owner's write bit.
    ASSERT_TRUE(SetFileMode(Program("backgrounds/two.jpg"), 0444));
    // Neither "fresh" nor "Notavo" exists yet, so the user folder itself has to be created.
    const QString user = FUser.path() + QStringLiteral("/fresh/Notavo/");

    ProvisionFolder(ProgramRoot(), user);

    // The empty name stands for the user folder itself.
    for (const char* folder : {"", "data", "backgrounds"})
        EXPECT_EQ(FileMode(user + QLatin1String(folder)), 0700) << folder;
    for (const char* file :
         {"config.ini", "data/liste.db", "backgrounds/one.png", "backgrounds/two.jpg"})
        EXPECT_EQ(FileMode(user + QLatin1String(file)), 0600) << file;
}

// A folder made by an older version: everything loses the group's and
// others' permissions, nothing gains one, and links are not followed.
TEST_F(Provisioning, AnOlderFolderIsTightenedNeverWidened)
{
    // The expected mode is the old one with the group's and others' bits removed: 0755 becomes
    // 0700 and 0604 becomes 0600, while 0400 stays 0400 and gains no write bit. The list mixes
    // shipped names with files that exist only on the user's side, such as mine.png.
    const std::pair<const char*, int> before[] = {
        {"config.ini", 0644},           {"Notavo.log", 0664},
        {"data/liste.db", 0644},        {"data/liste.db-journal", 0640},
        {"backgrounds/mine.png", 0604}, {"backgrounds/one.png", 0400},
        {"backgrounds/two.jpg", 0755},
    };
    for (const auto& [name, mode] : before) {
        WriteFile(User(name), "old");
        // Set explicitly, because the mode a new file gets depends on the process's umask.
        ASSERT_TRUE(SetFileMode(User(name), mode));
    }
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("picture.png"));
    WriteFile(outside, "not the user's folder");
    ASSERT_TRUE(SetFileMode(outside, 0644));
    // chmod follows links, so treating this entry like a plain file would change the mode of the
    // picture outside.
    ASSERT_TRUE(QFile::link(outside, User("backgrounds/link.png")));
    for (const char* folder : {"data", "backgrounds"})
        ASSERT_TRUE(SetFileMode(User(folder), 0755));
    // QTemporaryDir makes its folder for the owner alone, so it has to be opened up before
    // tightening can be seen.
    ASSERT_TRUE(SetFileMode(FUser.path(), 0755));

    ProvisionFolder(ProgramRoot(), UserRoot());

    EXPECT_EQ(FileMode(FUser.path()), 0700);
    EXPECT_EQ(FileMode(User("data")), 0700);
    EXPECT_EQ(FileMode(User("backgrounds")), 0700);
    const std::pair<const char*, int> after[] = {
        {"config.ini", 0600},           {"Notavo.log", 0600},
        {"data/liste.db", 0600},        {"data/liste.db-journal", 0600},
        {"backgrounds/mine.png", 0600}, {"backgrounds/one.png", 0400},
        {"backgrounds/two.jpg", 0700},
    };
    for (const auto& [name, mode] : after)
        EXPECT_EQ(FileMode(User(name)), mode) << name;
    // Still the mode set before the run, read from the target itself and not through the link.
    EXPECT_EQ(FileMode(outside), 0644) << "a link's target is not the user's folder";
    // Tightening must change the mode and not the content; the shipped config.ini holds other
    // text.
    EXPECT_EQ(ReadFile(User("config.ini")), "old");
}
