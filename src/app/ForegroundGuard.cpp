#include "app/ForegroundGuard.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

void TPremierPlan::Install()
{
    static TPremierPlan* guard = nullptr;
    if (guard == nullptr) {
        guard = new TPremierPlan(qApp);
        qApp->installEventFilter(guard);
    }
}

bool TPremierPlan::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow())
            FormVisibleChanged(widget);
    }
    return false;
}

namespace {

// A modal dialog runs, or the form is one about to start: Qt sends the show
// event before the modal loop counts the dialog.
bool ModalRunning(const QWidget* form)
{
    return QApplication::activeModalWidget() != nullptr || form->isModal();
}

} // namespace

void TPremierPlan::FormVisibleChanged(QWidget* form)
{
    if (!ModalRunning(form) || !form->isVisible())
        return;
    RaiseTopmost(form);
    QTimer::singleShot(0, form, [target = QPointer<QWidget>(form)] {
        if (target)
            RaiseTopmost(target);
    });
}

void TPremierPlan::RaiseTopmost(QWidget* form)
{
    if (!ModalRunning(form) || !form->isVisible() || form->windowHandle() == nullptr)
        return;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != form && other->isVisible() && other->windowHandle() != nullptr &&
            other->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint))
            other->windowHandle()->raise();
    }
    // The box joins the stay-on-top layer, so the window manager keeps it above.
    form->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, true);
    form->windowHandle()->raise();
}
