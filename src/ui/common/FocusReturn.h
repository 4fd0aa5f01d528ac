#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

// Gives the keyboard back, when a modal box or dialog of the program closes,
// to the window and the control that had it when the box opened. Window
// managers choose where the keyboard goes when a window closes, and some give
// it to another program's window. Watches every window of the application
// from one place, so every box and dialog returns the same way.
class TFocusReturn final : public QObject
{
    Q_OBJECT

public:
    explicit TFocusReturn(QObject* parent = nullptr);
    ~TFocusReturn() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TOpened
    {
        QPointer<QWidget> Modal;
        QPointer<QWidget> Window;
        QPointer<QWidget> Control;
    };

    void Opened(QWidget* modal);
    // On the close (before the box goes) and again on the hide (after).
    void Closing(QWidget* modal, bool hidden);
    static void Reactivate(QWidget* window);

    // How long after a box went the keyboard is looked for once more, in ms.
    static constexpr int kSettleTime = 200;

    std::vector<TOpened> FOpened;
};
