/*
 * Checks switching the start at login on and off by the desktop entry this leaves on disk, and how
 * entries written by others are judged. The fixture points XDG_CONFIG_HOME into a temporary
 * folder, so the tests never touch the user's own autostart entry. Its helpers read and write that
 * entry directly, which lets a test prepare a state, call the platform function and compare the
 * file byte by byte.
 */
#include "platform/Autostart.h"

#include "ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Autostart : public ::testing::Test
{
protected:
    QString Entry() const
    {
        return Dir.filePath(QStringLiteral("config/autostart/notavo.desktop"));
    }
    // A missing entry and an empty one both give an empty array here, so tests that expect no
    // entry ask QFile::exists instead.
    QByteArray EntryBytes() const
    {
        QFile file(Entry());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Creates the folders first, as the temporary folder starts out empty. A failed ASSERT_TRUE
    // leaves only this helper, not the test that called it.
    void WriteEntry(const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(Entry()).path());
        QFile file(Entry());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Has to be declared before Config, whose initializer uses its path: members are built in the
    // order of their declaration.
    QTemporaryDir Dir;
    TScopedEnv Config{"XDG_CONFIG_HOME", (Dir.path() + QStringLiteral("/config")).toUtf8()};
};

TEST_F(Autostart, EnablingWritesTheEntryAndDisablingRemovesIt)
{
    // Nothing exists below the configuration folder yet, so this also covers a missing autostart
    // folder, which enabling then has to create.
    EXPECT_FALSE(Platform::AutostartEnabled());
    ASSERT_TRUE(Platform::EnableAutostart(QStringLiteral("/opt/my apps/Notavo")));
    // The path holds a space and must be quoted, or the entry would name the program "/opt/my"
    // with "apps/Notavo" as its argument.
    EXPECT_EQ(EntryBytes(), QByteArray("[Desktop Entry]\nType=Application\nName=Notavo\n"
                                       "Exec=\"/opt/my apps/Notavo\"\n"));
    EXPECT_TRUE(Platform::AutostartEnabled());
    // Enabling again points the entry at the program now given.
    ASSERT_TRUE(Platform::EnableAutostart(QStringLiteral("/srv/Notavo")));
    EXPECT_TRUE(EntryBytes().contains("Exec=\"/srv/Notavo\"\n"));
    EXPECT_TRUE(Platform::DisableAutostart());
    EXPECT_FALSE(QFile::exists(Entry()));
    EXPECT_FALSE(Platform::AutostartEnabled());
    // Already gone (or never written): no error.
    EXPECT_TRUE(Platform::DisableAutostart());
}

TEST_F(Autostart, AHiddenEntryCountsAsOffAndEnablingReplacesIt)
{
    WriteEntry("[Desktop Entry]\nType=Application\nName=Notavo\nExec=/x\nHidden=true\n");
    EXPECT_FALSE(Platform::AutostartEnabled());
    ASSERT_TRUE(Platform::EnableAutostart(QStringLiteral("/opt/Notavo")));
    EXPECT_TRUE(Platform::AutostartEnabled());
    // Enabling must not merely change Exec in the old entry: a Hidden=true left behind would keep
    // it switched off.
    EXPECT_FALSE(EntryBytes().contains("Hidden"));
}

// Entries as the desktops' start-up settings leave them after the user
// switched Notavo off there.
TEST_F(Autostart, AnEntrySwitchedOffByTheDesktopCountsAsOffAndIsLeftAsItIs)
{
    const QByteArray entries[] = {
        "[Desktop Entry]\nType=Application\nName=Notavo\nExec=\"/opt/Notavo\"\nHidden=true\n",
        "[Desktop Entry]\nType=Application\nName=Notavo\nExec=\"/opt/Notavo\"\n"
        "X-GNOME-Autostart-enabled=false\n",
        "[Desktop Entry]\nType=Application\nName=Notavo\nExec=\"/opt/Notavo\"\n"
        "X-MATE-Autostart-enabled=false\nX-MATE-Autostart-Delay=0\n",
    };
    for (const QByteArray& off : entries) {
        WriteEntry(off);
        EXPECT_FALSE(Platform::AutostartEnabled()) << off.constData();
        // Asking for the state must not rewrite or delete the entry, so that the choice made in
        // the desktop's settings survives.
        EXPECT_EQ(EntryBytes(), off);
    }
}

// The kernel names an executable replaced while it runs "<path> (deleted)",
// and resolving that name gives no path at all.
TEST_F(Autostart, APathTheSessionCannotStartFailsAndKeepsTheEntry)
{
    const QByteArray before =
        "[Desktop Entry]\nType=Application\nName=Notavo\nExec=\"/opt/Notavo\"\n";
    WriteEntry(before);
    // An empty path, a relative one and the kernel's name for a replaced executable. Each must be
    // refused before the file is opened for writing, as opening it would already empty the working
    // entry.
    const char* paths[] = {"", "Notavo", "/opt/Notavo (deleted)"};
    for (const char* path : paths) {
        EXPECT_FALSE(Platform::EnableAutostart(QString::fromUtf8(path))) << path;
        EXPECT_EQ(EntryBytes(), before) << path;
    }
    QFile::remove(Entry());
    // The same refusal without an entry in place: a failed call must not leave a new file behind.
    EXPECT_FALSE(Platform::EnableAutostart(QString()));
    EXPECT_FALSE(QFile::exists(Entry()));
}

TEST_F(Autostart, AnEntryOfAnyContentCountsAsOn)
{
    // Exec names another copy, and Type and Name are missing. The entry counts as on because it
    // exists and carries no off switch; its program is not compared with the running one.
    WriteEntry("[Desktop Entry]\nExec=/another/copy/Notavo\n");
    EXPECT_TRUE(Platform::AutostartEnabled());
}

TEST_F(Autostart, AFolderThatCannotBeMadeFailsWithoutAnEntry)
{
    // The configuration folder is a plain file: nothing can be created below it.
    QFile blocker(Dir.filePath(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(Platform::EnableAutostart(QStringLiteral("/opt/Notavo")));
    EXPECT_FALSE(Platform::AutostartEnabled());
    // Disabling succeeds although enabling failed, because what counts is that no entry is there
    // afterwards.
    EXPECT_TRUE(Platform::DisableAutostart());
}

TEST_F(Autostart, AnEntryThatCannotBeRemovedIsReported)
{
    // A folder in the entry's place cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(Entry() + QStringLiteral("/inside")));
    // Unlike a missing entry, which counts as success, something that stays in place must give
    // false.
    EXPECT_FALSE(Platform::DisableAutostart());
}

TEST_F(Autostart, ARelativeConfigHomeIsIgnoredForTheHomeFolder)
{
    // HOME is redirected too, because the fallback is ".config" below it; otherwise the test would
    // write into the real home folder.
    const TScopedEnv home("HOME", Dir.path().toUtf8());
    const TScopedEnv config("XDG_CONFIG_HOME", "relative/config");
    ASSERT_TRUE(Platform::EnableAutostart(QStringLiteral("/opt/Notavo")));
    EXPECT_TRUE(QFile::exists(Dir.filePath(QStringLiteral(".config/autostart/notavo.desktop"))));
}

} // namespace
