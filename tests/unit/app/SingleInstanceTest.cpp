#include "platform/SingleInstance.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SingleInstance, SecondHolderIsRefusedWithCode183UntilTheFirstEnds)
{
    QTemporaryDir runtime;
    QTemporaryDir user;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    {
        const Platform::TSingleInstance first(QStringLiteral("corvande.notavo"), user.path());
        ASSERT_TRUE(first.Acquired());
        EXPECT_EQ(first.Folder(), runtime.path());
        const Platform::TSingleInstance second(QStringLiteral("corvande.notavo"), user.path());
        EXPECT_FALSE(second.Acquired());
        EXPECT_EQ(second.ErrorCode(), Platform::kAlreadyRunning);
    }
    const Platform::TSingleInstance again(QStringLiteral("corvande.notavo"), user.path());
    EXPECT_TRUE(again.Acquired());
}

TEST(SingleInstance, WithoutARuntimeFolderTheLockGoesIntoTheGivenFolderEvenWithoutAHome)
{
    QTemporaryDir user;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray home = qgetenv("HOME");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("HOME", (user.path() + QStringLiteral("/missing-home")).toUtf8());
    {
        const Platform::TSingleInstance first(QStringLiteral("corvande.notavo"), user.path());
        EXPECT_TRUE(first.Acquired()) << first.ErrorCode();
        EXPECT_EQ(first.Folder(), user.path());
        EXPECT_TRUE(QFile::exists(user.path() + QStringLiteral("/corvande.notavo.lock")));
        const Platform::TSingleInstance second(QStringLiteral("corvande.notavo"), user.path());
        EXPECT_EQ(second.ErrorCode(), Platform::kAlreadyRunning);
    }
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("HOME", home);
}
