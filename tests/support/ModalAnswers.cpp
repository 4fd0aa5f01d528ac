/*
 * A repeating timer looks for the active modal window, which works because a modal window's own
 * event loop still runs timers. A window taken on is recorded in FSeen and gets the front entry of
 * FAnswers: the script runs first, then the named button is clicked, and a dialog still open with
 * no button to click is rejected. FHandled marks that window, so that later polls do not answer it
 * a second time while it closes.
 */
#include "ModalAnswers.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <ostream>

namespace {

constexpr int PollMilliseconds = 10;

} // namespace

TModalAnswers::TModalAnswers(TMode mode) : FMode(mode)
{
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    FTimer.start(PollMilliseconds);
}

void TModalAnswers::Queue(const char* button, std::function<void(QWidget&)> prepare)
{
    FAnswers.push_back({QString::fromLatin1(button), std::move(prepare)});
}

void TModalAnswers::Queue(std::function<void(QWidget&)> script)
{
    FAnswers.push_back({QString(), std::move(script)});
}

void TModalAnswers::Poll()
{
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr || !window->isVisible() || window == FHandled)
        return;
    const auto* box = qobject_cast<QMessageBox*>(window);
    if (box == nullptr && FMode == OkEveryBox)
        return;
    FHandled = window;
    // A dialog that lives on between showings is answered anew each time.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        QObject::connect(
            dialog, &QDialog::finished, &FTimer,
            [this, dialog] {
                // Another window may have been taken on since, and its mark must stay.
                if (FHandled == dialog)
                    FHandled = nullptr;
            },
            Qt::SingleShotConnection);
    FSeen.push_back({window->windowTitle(), box != nullptr ? box->text() : QString()});
    QPushButton* button = nullptr;
    if (!FAnswers.empty()) {
        // The entry leaves the queue before its script runs, so a script can queue further
        // answers.
        const TAnswer answer = FAnswers.front();
        FAnswers.pop_front();
        if (answer.Script) {
            // Windows opened meanwhile are left to the script's own checks.
            FTimer.stop();
            answer.Script(*window);
            FTimer.start(PollMilliseconds);
        }
        // FHandled is null here when the script finished the dialog or the window was destroyed;
        // then there is nothing left to click.
        if (!answer.Button.isEmpty() && FHandled != nullptr) {
            button = FHandled->findChild<QPushButton*>(answer.Button);
            EXPECT_NE(button, nullptr) << answer.Button.toStdString();
        }
    } else if (FMode == OkEveryBox) {
        // Stays null for a box without this button, which is then rejected below.
        button = window->findChild<QPushButton*>(QStringLiteral("btnOK"));
    }
    // Clicked and closed from the event loop, so that a window opened by the
    // click is polled by this same timer.
    if (button != nullptr)
        QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
    else if (auto* dialog = qobject_cast<QDialog*>(FHandled.data()); dialog && dialog->isVisible())
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
}

void PrintTo(const TModalAnswers::TSeen& seen, std::ostream* out)
{
    *out << "{" << seen.Caption.toStdString() << ": " << seen.Text.toStdString() << "}";
}
