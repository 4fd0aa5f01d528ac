#include "platform/SingleInstance.h"

#include "FileMode.h"
#include "ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString Name = QStringLiteral("corvande.notavo");

TEST(SingleInstance, SecondHolderIsRefusedWithCode183UntilTheFirstEnds)
{
    QTemporaryDir runtime;
    QTemporaryDir user;
    const TScopedEnv env("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    {
        const Platform::TSingleInstance first(Name, user.path());
        ASSERT_TRUE(first.Acquired());
        EXPECT_EQ(first.Folder(), runtime.path());
        EXPECT_TRUE(first.Refused().isEmpty());
        const Platform::TSingleInstance second(Name, user.path());
        EXPECT_FALSE(second.Acquired());
        EXPECT_EQ(second.ErrorCode(), Platform::kAlreadyRunning);
    }
    const Platform::TSingleInstance again(Name, user.path());
    EXPECT_TRUE(again.Acquired());
}

TEST(SingleInstance, WithoutARuntimeFolderTheLockGoesIntoTheGivenFolderEvenWithoutAHome)
{
    QTemporaryDir user;
    const TScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
    qunsetenv("XDG_RUNTIME_DIR");
    const TScopedEnv home("HOME", (user.path() + QStringLiteral("/missing-home")).toUtf8());
    const Platform::TSingleInstance first(Name, user.path());
    EXPECT_TRUE(first.Acquired()) << first.ErrorCode();
    EXPECT_EQ(first.Folder(), user.path());
    EXPECT_TRUE(first.Refused().isEmpty());
    EXPECT_TRUE(QFile::exists(user.path() + QStringLiteral("/corvande.notavo.lock")));
    const Platform::TSingleInstance second(Name, user.path());
    EXPECT_EQ(second.ErrorCode(), Platform::kAlreadyRunning);
}

// A runtime folder as a broken session or another user may leave it. The
// lock either stays in the runtime folder, or, when another user could have
// planted or could hold the lock there, goes into the per-user folder and
// the refused path is named once.
struct TRuntimeCase
{
    const char* Name;
    // Prepares the runtime folder; the second argument is a folder of the
    // test outside it. False when the case cannot be set up by this user.
    bool (*Prepare)(const QString& runtime, const QString& outside);
    // "" when the runtime folder is used, else the refused path below it
    // ("." for the folder itself).
    const char* Refused;
};

void PrintTo(const TRuntimeCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Only the superuser can give a file to another user (65534, "nobody").
bool GiveAway(const QString& path)
{
    return ::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

QString LockIn(const QString& runtime)
{
    return runtime + QStringLiteral("/corvande.notavo.lock");
}

class RuntimeFolder : public ::testing::TestWithParam<TRuntimeCase>
{
};

TEST_P(RuntimeFolder, IsUsedOnlyWhenNoOtherUserCanPlantOrHoldTheLock)
{
    QTemporaryDir base;
    QTemporaryDir user;
    const QString runtime = base.path() + QStringLiteral("/runtime");
    const QString outside = base.path() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(SetFileMode(runtime, 0700));
    if (!GetParam().Prepare(runtime, outside))
        GTEST_SKIP() << "needs the superuser";
    const TScopedEnv env("XDG_RUNTIME_DIR", runtime.toUtf8());

    {
        const Platform::TSingleInstance first(Name, user.path());
        ASSERT_TRUE(first.Acquired()) << first.ErrorCode();
        const QString refused = QString::fromUtf8(GetParam().Refused);
        if (refused.isEmpty()) {
            EXPECT_EQ(first.Folder(), runtime);
            EXPECT_TRUE(first.Refused().isEmpty()) << first.Refused().toStdString();
        } else {
            EXPECT_EQ(first.Folder(), user.path());
            EXPECT_EQ(first.Refused(), QDir::cleanPath(runtime + QLatin1Char('/') + refused));
            EXPECT_TRUE(QFile::exists(LockIn(user.path())));
        }
        // A second start makes the same choice and finds the first running.
        const Platform::TSingleInstance second(Name, user.path());
        EXPECT_EQ(second.ErrorCode(), Platform::kAlreadyRunning);
        EXPECT_EQ(second.Folder(), first.Folder());
    }
    // Nothing outside the runtime folder was created or changed through it.
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList() << QStringLiteral("target"));
    QFile target(outside + QStringLiteral("/target"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "kept");
}

bool WriteTarget(const QString& outside)
{
    QFile target(outside + QStringLiteral("/target"));
    return target.open(QIODevice::WriteOnly) && target.write("kept") == 4;
}

// The lock file of another user, held open and locked by "their" process
// for the whole test (a lock is per open file, so this process's own second
// open of it conflicts just as another process's would).
bool PlantHeldLock(const QString& runtime)
{
    const QByteArray path = QFile::encodeName(LockIn(runtime));
    const int handle = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Kept open until the test program ends.
    if (handle < 0 || ::flock(handle, LOCK_EX | LOCK_NB) != 0)
        return false;
    return SetFileMode(LockIn(runtime), 0666) && GiveAway(LockIn(runtime));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuntimeFolder,
    ::testing::Values(
        TRuntimeCase{"Private",
                     [](const QString&, const QString& outside) { return WriteTarget(outside); },
                     ""},
        TRuntimeCase{"ReadableByOthers",
                     [](const QString& runtime, const QString& outside) {
                         return WriteTarget(outside) && SetFileMode(runtime, 0755);
                     },
                     ""},
        TRuntimeCase{"WritableByAll",
                     [](const QString& runtime, const QString& outside) {
                         return WriteTarget(outside) && SetFileMode(runtime, 0777);
                     },
                     "."},
        TRuntimeCase{"WritableByAllWithStickyBit",
                     [](const QString& runtime, const QString& outside) {
                         return WriteTarget(outside) && SetFileMode(runtime, 01777);
                     },
                     "."},
        TRuntimeCase{"WritableByTheGroup",
                     [](const QString& runtime, const QString& outside) {
                         return WriteTarget(outside) && SetFileMode(runtime, 0770);
                     },
                     "."},
        TRuntimeCase{"Missing",
                     [](const QString& runtime, const QString& outside) {
                         return WriteTarget(outside) && QDir(runtime).removeRecursively();
                     },
                     "."},
        TRuntimeCase{"OwnedByAnotherUser",
                     [](const QString& runtime, const QString& outside) {
                         return WriteTarget(outside) && GiveAway(runtime);
                     },
                     "."},
        TRuntimeCase{"LockIsALink",
                     [](const QString& runtime, const QString& outside) {
                         return WriteTarget(outside) &&
                                QFile::link(outside + QStringLiteral("/target"), LockIn(runtime));
                     },
                     "corvande.notavo.lock"},
        TRuntimeCase{"LockIsADanglingLink",
                     [](const QString& runtime, const QString& outside) {
                         return WriteTarget(outside) &&
                                QFile::link(outside + QStringLiteral("/planted"), LockIn(runtime));
                     },
                     "corvande.notavo.lock"},
        TRuntimeCase{"LockIsAFolder",
                     [](const QString& runtime, const QString& outside) {
                         return WriteTarget(outside) && QDir().mkpath(LockIn(runtime));
                     },
                     "corvande.notavo.lock"},
        TRuntimeCase{"LockOfAnotherUserHeldOpen",
                     [](const QString& runtime, const QString& outside) {
                         return WriteTarget(outside) && PlantHeldLock(runtime);
                     },
                     "corvande.notavo.lock"}),
    [](const ::testing::TestParamInfo<TRuntimeCase>& info) {
        return std::string(info.param.Name);
    });

} // namespace
