/*
 * Answers one modal window from within the event loop that window runs: AnswerNextModal returns at
 * once with a shared record, and timers then look for the window, fill the record and click. It
 * must therefore be called before the code that opens the window.
 */
#include "ModalAnswer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace {

void Poll(const std::shared_ptr<TModalAnswer>& answer, const QString& buttonName, int triesLeft)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        if (triesLeft > 0)
            QTimer::singleShot(10, [=] { Poll(answer, buttonName, triesLeft - 1); });
        return;
    }
    answer->Seen = true;
    answer->Title = modal->windowTitle();
    answer->StaysOnTop = modal->windowHandle() != nullptr &&
                         modal->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    if (const auto* box = qobject_cast<QMessageBox*>(modal))
        answer->Text = box->text();
    if (auto* button = modal->findChild<QPushButton*>(buttonName))
        button->click();
    else
        modal->close();
}

} // namespace

std::shared_ptr<TModalAnswer> AnswerNextModal(const QString& buttonName)
{
    auto answer = std::make_shared<TModalAnswer>();
    // With 500 more tries 10 ms apart, a window has about 5 seconds to open; after that Seen stays
    // false.
    QTimer::singleShot(0, [=] { Poll(answer, buttonName, 500); });
    return answer;
}
