#include "app/ForegroundGuard.h"

#include "ModalAnswer.h"
#include "ui/common/MessageBox.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

TEST(ForegroundGuard, ModalBoxJoinsTheStayOnTopWindows)
{
    TPremierPlan::Install();
    QWidget panel(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    panel.show();

    const auto answer = AnswerNextModal(QStringLiteral("btnOK"));
    MessageBox::ShowInformation(QStringLiteral("Above the panel"));
    ASSERT_TRUE(answer->Seen);
    EXPECT_TRUE(answer->StaysOnTop);
}

TEST(ForegroundGuard, BoxWithoutModalLoopIsLeftAlone)
{
    TPremierPlan::Install();
    QWidget window;
    window.show();
    EXPECT_FALSE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}
