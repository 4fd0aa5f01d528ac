#include "shell/ForegroundGuard.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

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
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
        watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow()) {
            if (event->type() == QEvent::Show)
                FormVisibleChanged(widget);
            else
                FormHidden(widget);
        }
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
    const auto known = [form](const TModal& modal) { return modal.Form == form; };
    if (form->isModal() && std::none_of(FModals.begin(), FModals.end(), known))
        FModals.push_back({form, QApplication::activeWindow()});
    RaiseTopmost(form);
    QTimer::singleShot(0, form, [this, target = QPointer<QWidget>(form)] {
        if (target)
            RaiseTopmost(target);
    });
}

void TPremierPlan::FormHidden(QWidget* form)
{
    const auto found = std::find_if(FModals.begin(), FModals.end(),
                                    [form](const TModal& modal) { return modal.Form == form; });
    if (found == FModals.end())
        return;
    const QPointer<QWidget> opener = found->Opener;
    FModals.erase(found);
    // After the modal loop has ended, unless another modal window came up.
    QTimer::singleShot(0, this, [opener] {
        const QWidget* modal = QApplication::activeModalWidget();
        if (!opener || !opener->isVisible() || (modal != nullptr && modal != opener))
            return;
        opener->raise();
        opener->activateWindow();
    });
}

void TPremierPlan::RaiseTopmost(QWidget* form)
{
    if (!ModalRunning(form) || !form->isVisible() || form->windowHandle() == nullptr)
        return;
    const auto isModal = [this](const QWidget* window) {
        return std::any_of(FModals.begin(), FModals.end(),
                           [window](const TModal& modal) { return modal.Form == window; });
    };
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != form && !isModal(other) && other->isVisible() &&
            other->windowHandle() != nullptr &&
            other->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint))
            other->windowHandle()->raise();
    }
    // The modal windows already open stay above those, in the order they opened.
    for (const TModal& modal : FModals) {
        if (modal.Form && modal.Form != form && modal.Form->isVisible() &&
            modal.Form->windowHandle() != nullptr)
            modal.Form->windowHandle()->raise();
    }
    // The box joins the stay-on-top layer, so the window manager keeps it above.
    form->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, true);
    form->windowHandle()->raise();
}
