/*
 * Hands the overdue count and the leading task texts to the desktop notifier, and slides the panel
 * in when the notification's action is invoked.
 */
#include "ui/panel/OverdueNotice.h"

#include "services/Journal.h"
#include "texts/UserTexts.h"
#include "ui/panel/MainWindow.h"

TOverdueNotice::TOverdueNotice(QObject* parent) : QObject(parent)
{
    connect(&FNotifier, &Platform::TDesktopNotifier::ActionInvoked, this, [] {
        // The action can arrive while no panel exists; it is then ignored.
        if (frmList != nullptr)
            frmList->ShowPanel();
    });
    connect(&FNotifier, &Platform::TDesktopNotifier::Failed, this, [this](const QString& reason) {
        if (!FFailureJournalled)
            WriteJournal(QStringLiteral("Notifications : ") + reason);
        FFailureJournalled = true;
    });
}

void TOverdueNotice::Show(int count, const QStringList& texts)
{
    FNotifier.Show(
        urec::tradoverduenotice.Text().replace(QStringLiteral("%d"), QString::number(count)),
        texts.mid(0, kShownTasks).join(QLatin1Char('\n')), urec::tradoverdueshow.Text());
}
