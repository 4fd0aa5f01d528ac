#include "ui/common/FocusReturn.h"

#include "platform/DesktopWindow.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QTimer>
#include <QWindow>
#include <algorithm>

TFocusReturn::TFocusReturn(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

TFocusReturn::~TFocusReturn()
{
    qApp->removeEventFilter(this);
}

bool TFocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Close && type != QEvent::Hide)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !widget->isWindow() || !widget->isModal())
        return false;
    if (type == QEvent::Show)
        Opened(widget);
    else
        Closing(widget, type == QEvent::Hide);
    return false;
}

void TFocusReturn::Opened(QWidget* modal)
{
    // The box is not active yet when it is shown: the active window is the
    // one it was opened from.
    QWidget* window = QApplication::activeWindow();
    if (window == nullptr || window == modal)
        return;
    FOpened.push_back({modal, window, window->focusWidget()});
}

void TFocusReturn::Closing(QWidget* modal, bool hidden)
{
    const auto opened = std::find_if(FOpened.begin(), FOpened.end(),
                                     [modal](const TOpened& entry) { return entry.Modal == modal; });
    if (opened == FOpened.end())
        return;
    const TOpened entry = *opened;
    if (hidden) {
        FOpened.erase(opened);
        std::erase_if(FOpened, [](const TOpened& stale) { return stale.Modal.isNull(); });
    }
    if (entry.Window.isNull() || !entry.Window->isVisible())
        return;
    if (!entry.Control.isNull() && entry.Control->window() == entry.Window)
        entry.Control->setFocus(Qt::ActiveWindowFocusReason);
    // Asked once while the box still stands (a dialog closes before it hides),
    // so that the manager has nothing to hand on when the box goes, and once
    // after it went.
    Reactivate(entry.Window);
    // A manager slowed by a busy machine may still hand the keyboard to a
    // window of its own as the box goes: asked once more when it has settled,
    // if nothing holds the keyboard then.
    if (hidden) {
        QTimer::singleShot(kSettleTime, entry.Window, [window = entry.Window] {
            if (!window.isNull() && window->isVisible() &&
                QApplication::activeModalWidget() == nullptr &&
                QApplication::activeWindow() == nullptr)
                Reactivate(window);
        });
    }
}

void TFocusReturn::Reactivate(QWidget* window)
{
    window->raise();
    window->activateWindow();
    Platform::Activate(window->windowHandle());
}
