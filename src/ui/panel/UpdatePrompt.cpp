// The main window's side of the update check: the timer that starts it and
// the offer of a newer version.

#include "platform/OpenDocument.h"
#include "texts/FormatText.h"
#include "texts/UserTexts.h"
#include "ui/common/MessageBox.h"
#include "ui/panel/MainWindow.h"
#include "update/CompareVersions.h"
#include "update/UpdateCheck.h"
#include "update/UpdateStore.h"

#include <QApplication>
#include <QTimer>

namespace {

constexpr int kFirstCheckDelayMs = 5000;
constexpr int kCheckIntervalMs = 3600000;

} // namespace

void TfrmList::StartUpdateTimer()
{
    // Must exist before the timer can fire, since UpdateTimerTimer uses it without a test.
    FUpdateCheck = std::make_unique<TUpdateCheck>();
    FUpdateTimer = new QTimer(this);
    FUpdateTimer->setObjectName(QStringLiteral("FUpdateTimer"));
    FUpdateTimer->setInterval(kFirstCheckDelayMs);
    connect(FUpdateTimer, &QTimer::timeout, this, &TfrmList::UpdateTimerTimer);
    FUpdateTimer->start();
}

void TfrmList::UpdateTimerTimer()
{
    // The timer repeats: its first tick comes after 5000 ms, and from then on this sets an hour
    // between ticks.
    FUpdateTimer->setInterval(kCheckIntervalMs);
    FUpdateCheck->StartUpdateCheck(
        [this](const QString& version, const QString& page) { UpdateAvailable(version, page); });
}

void TfrmList::UpdateAvailable(const QString& version, const QString& page)
{
    // An offer that would land on top of an open modal dialog is dropped. IgnoreVersion is not
    // called, so this path does not count as a refusal.
    if (QApplication::activeModalWidget() != nullptr)
        return;
    const QString text = FormatText(urec::tradupdateavailable.Text(),
                                    {version, QLatin1StringView(InstalledVersion)}) +
                         QStringLiteral("\r\n\r\n") + urec::tradupdateopenpage.Text();
    // Only a "no" hands the version to IgnoreVersion; a "yes" opens the page and leaves the
    // version unmarked.
    if (MessageBox::AskInformation(text))
        Platform::OpenWebPage(page);
    else
        IgnoreVersion(version);
}
