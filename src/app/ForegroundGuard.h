#pragma once

#include <QObject>

class QWidget;

// Keeps modal boxes above the program's stay-on-top windows: when a top-level
// window appears while a modal dialog runs, it is raised above them at once
// and again after the pending events.
class TPremierPlan final : public QObject
{
    Q_OBJECT

public:
    static void Install();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    void FormVisibleChanged(QWidget* form);
    static void RaiseTopmost(QWidget* form);
};
