#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

// Keeps modal boxes above the program's stay-on-top windows: when a top-level
// window appears while a modal dialog runs, it is raised above them at once
// and again after the pending events, the modal windows already open keeping
// their order below it. When a modal window closes, the window that was active
// before it opened is brought to the front again and gets the keys back.
class TPremierPlan final : public QObject
{
    Q_OBJECT

public:
    static void Install();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    void FormVisibleChanged(QWidget* form);
    void FormHidden(QWidget* form);
    void RaiseTopmost(QWidget* form);

    struct TModal
    {
        QPointer<QWidget> Form;
        QPointer<QWidget> Opener;
    };
    // The modal windows open, in the order they opened.
    std::vector<TModal> FModals;
};
