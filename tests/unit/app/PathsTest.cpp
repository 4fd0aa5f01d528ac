/*
 * Checks where files are looked for: ProgramPath below the executable's folder, UserDataPath below
 * APPDATA or, without it, XDG_DATA_HOME. UserDataPath also creates folders, so the tests look at
 * the disk as well as at the returned text. They change the environment of the whole process and
 * count on TempAppData to put APPDATA back.
 */
#include "services/Paths.h"

#include "FileMode.h"
#include "TempAppData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Paths, ProgramPathIsTheExecutablesFolder)
{
    EXPECT_EQ(ProgramPath(QStringLiteral("help/en/x.html")),
              QCoreApplication::applicationDirPath() + QStringLiteral("/help/en/x.html"));
}

TEST(Paths, UserDataPathIsBelowAppDataAndCreatesTheFolder)
{
    TempAppData appData;
    // The backslash must come back as a slash, and the part before it must become a real folder.
    const QString path = UserDataPath(QStringLiteral("data\\liste.db"));
    EXPECT_EQ(path, appData.Root() + QStringLiteral("/Notavo/data/liste.db"));
    EXPECT_TRUE(QFileInfo(appData.Root() + QStringLiteral("/Notavo/data")).isDir());
}

// The folders made on the way are the user's alone; a folder that was there
// before keeps its mode.
TEST(Paths, UserDataPathMakesEveryMissingFolderTheOwnersAlone)
{
    TempAppData appData;
    const QString before = appData.Root() + QStringLiteral("/before");
    ASSERT_TRUE(QDir().mkpath(before));
    ASSERT_TRUE(SetFileMode(before, 0755));
    // Replaces the value TempAppData has just set; its destructor still restores the one from
    // before the test.
    qputenv("APPDATA", (before + QStringLiteral("/missing")).toUtf8());

    // Called for the folders it makes; three levels are missing at this point.
    UserDataPath(QStringLiteral("data/liste.db"));

    // 0755 differs from the 0700 given to new folders, so a change to the existing one would show.
    EXPECT_EQ(FileMode(before), 0755);
    for (const char* folder : {"/missing", "/missing/Notavo", "/missing/Notavo/data"})
        EXPECT_EQ(FileMode(before + QLatin1String(folder)), 0700) << folder;
}

TEST(Paths, AppDataWithTrailingSeparatorGivesNoDoubledSeparator)
{
    TempAppData appData;
    // Plain joining would give "//Notavo" here.
    qputenv("APPDATA", (appData.Root() + QLatin1Char('/')).toUtf8());
    EXPECT_EQ(UserDataPath(QStringLiteral("config.ini")),
              appData.Root() + QStringLiteral("/Notavo/config.ini"));
}

TEST(Paths, WithoutAppDataTheXdgDataFolderIsUsed)
{
    TempAppData appData;
    qunsetenv("APPDATA");
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", appData.Root().toUtf8());
    EXPECT_EQ(UserDataPath(QStringLiteral("Notavo.log")),
              appData.Root() + QStringLiteral("/Notavo/Notavo.log"));
    qputenv("XDG_DATA_HOME", previous);
}

TEST(Paths, DrivePartIsAnAbsolutePath)
{
    // A leading slash is what counts; a folder name before the file, as in the next case, is not
    // enough.
    EXPECT_TRUE(HasDrivePart(QStringLiteral("/home/me/picture.png")));
    EXPECT_FALSE(HasDrivePart(QStringLiteral("backgrounds\\picture.png")));
    EXPECT_FALSE(HasDrivePart(QStringLiteral("picture.png")));
}
