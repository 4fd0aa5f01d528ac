/*
 * Checks which path should be started for a given executable: the "bin/notavo" link beside its
 * "lib/notavo" folder if that link leads to it, otherwise the executable itself. Each test builds
 * small install trees of files and links in a temporary folder and compares the path returned.
 */
#include "platform/linux/InstalledLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class InstalledLauncher : public ::testing::Test
{
protected:
    // An executable at name below the temporary folder; gives its path.
    QString Program(const QString& name)
    {
        const QString path = Dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        // Opening for writing creates an empty file, which is enough for links to resolve to; it
        // is never run.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    // The target is stored as given, and a relative one counts from the link's own folder:
    // "../lib/notavo/Notavo" in usr/bin leads to usr/lib/notavo/Notavo.
    QString Link(const QString& name, const QString& target)
    {
        const QString path = Dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    }

    QTemporaryDir Dir;
};

TEST_F(InstalledLauncher, AnInstalledCopyIsStartedThroughItsLauncher)
{
    const QString program = Program(QStringLiteral("usr/lib/notavo/Notavo"));
    const QString launcher =
        Link(QStringLiteral("usr/bin/notavo"), QStringLiteral("../lib/notavo/Notavo"));
    // The link's own path is expected, not the file it resolves to.
    EXPECT_EQ(Platform::InstalledLauncherFor(program), launcher);
}

TEST_F(InstalledLauncher, TheExecutableItselfWhenNoLauncherLeadsToIt)
{
    // No launcher.
    const QString bare = Program(QStringLiteral("a/lib/notavo/Notavo"));
    // Each case uses a prefix of its own (a, b, c, build, d), so that a launcher made for one
    // cannot be found for another.
    EXPECT_EQ(Platform::InstalledLauncherFor(bare), bare);
    // A launcher that leads to another copy.
    const QString other = Program(QStringLiteral("b/lib/notavo/Notavo"));
    Program(QStringLiteral("elsewhere/Notavo"));
    Link(QStringLiteral("b/bin/notavo"), Dir.filePath(QStringLiteral("elsewhere/Notavo")));
    EXPECT_EQ(Platform::InstalledLauncherFor(other), other);
    // A dangling launcher.
    const QString dangling = Program(QStringLiteral("c/lib/notavo/Notavo"));
    Link(QStringLiteral("c/bin/notavo"), QStringLiteral("../lib/notavo/Gone"));
    EXPECT_EQ(Platform::InstalledLauncherFor(dangling), dangling);
    // A build folder, not "<prefix>/lib/notavo/".
    const QString built = Program(QStringLiteral("build/program/Notavo"));
    Link(QStringLiteral("build/bin/notavo"), built);
    // This link does lead to the executable, so only the folder layout can rule it out; the same
    // holds for "share" below.
    EXPECT_EQ(Platform::InstalledLauncherFor(built), built);
    // "notavo" below a folder that is not "lib".
    const QString share = Program(QStringLiteral("d/share/notavo/Notavo"));
    Link(QStringLiteral("d/bin/notavo"), share);
    EXPECT_EQ(Platform::InstalledLauncherFor(share), share);
}

} // namespace
