/*
 * Checks which windows get the stay-on-top flag once the guard is installed. A message box run
 * modally over a stay-on-top panel must carry it, while a plain window shown without a modal loop
 * must not.
 */
#include "shell/ForegroundGuard.h"

#include "ModalAnswers.h"
#include "ui/common/MessageBox.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

TEST(ForegroundGuard, ModalBoxJoinsTheStayOnTopWindows)
{
    TPremierPlan::Install();
    QWidget panel(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    panel.show();

    TModalAnswers answers;
    bool staysOnTop = false;
    // ShowInformation blocks until answered, so the flags are read from inside the box's own loop.
    answers.Queue("btnOK", [&](QWidget& box) {
        staysOnTop = box.windowHandle() != nullptr &&
                     box.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    });
    MessageBox::ShowInformation(QStringLiteral("Above the panel"));
    ASSERT_EQ(answers.Take().size(), 1U);
    EXPECT_TRUE(staysOnTop);
}

TEST(ForegroundGuard, BoxWithoutModalLoopIsLeftAlone)
{
    TPremierPlan::Install();
    QWidget window;
    window.show();
    EXPECT_FALSE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}
