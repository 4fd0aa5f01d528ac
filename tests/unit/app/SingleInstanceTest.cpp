#include "platform/SingleInstance.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SingleInstance, SecondHolderIsRefusedWithCode183UntilTheFirstEnds)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    {
        const Platform::TSingleInstance first(QStringLiteral("corvande.notavo"));
        ASSERT_TRUE(first.Acquired());
        const Platform::TSingleInstance second(QStringLiteral("corvande.notavo"));
        EXPECT_FALSE(second.Acquired());
        EXPECT_EQ(second.ErrorCode(), Platform::kAlreadyRunning);
    }
    const Platform::TSingleInstance again(QStringLiteral("corvande.notavo"));
    EXPECT_TRUE(again.Acquired());
}
