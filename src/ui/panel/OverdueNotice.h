#pragma once

#include "platform/DesktopNotifier.h"

#include <QObject>
#include <QStringList>

// The desktop notification that accompanies the overdue sound: the number of
// overdue tasks and the first three of them, with an action that slides the
// panel in. Each one replaces the last. A missing notification service is
// journalled once per run and otherwise ignored.
class TOverdueNotice final : public QObject
{
    Q_OBJECT

public:
    // How many task texts the notification lists.
    static constexpr int kShownTasks = 3;

    explicit TOverdueNotice(QObject* parent = nullptr);

    // texts: the overdue tasks in the order of "To do" (only the first
    // kShownTasks are shown).
    void Show(int count, const QStringList& texts);
    uint NotificationId() const { return FNotifier.Id(); }

private:
    Platform::TDesktopNotifier FNotifier;
    bool FFailureJournalled = false;
};
