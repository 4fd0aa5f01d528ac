/*
 * Timers poll for the active modal widget because exec() holds up its caller while its nested
 * event loop still delivers timeouts.
 */
#include "ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr int PollMilliseconds = 10;

} // namespace

TBoxAnswers::TBoxAnswers()
{
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        FTexts << box->text();
        if (auto* ok = box->findChild<QPushButton*>(QStringLiteral("btnOK")))
            ok->click();
        else
            box->reject();
    });
    FTimer.start(PollMilliseconds);
}

void WhenModal(std::function<void(QWidget& window)> script)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, script = std::move(script)] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window)
            return;
        // The timer stops before the script runs, since a script that runs the event loop would
        // otherwise be entered again by the next timeout, 10 ms later.
        timer->stop();
        timer->deleteLater();
        script(*window);
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
    });
    timer->start(PollMilliseconds);
}
