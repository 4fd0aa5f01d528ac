// The main window's side of the update check: the timer that starts it and
// the offer of a newer version.

#include "platform/OpenDocument.h"
#include "texts/UserTexts.h"
#include "ui/panel/MainWindow.h"
#include "ui/common/MessageBox.h"
#include "update/CompareVersions.h"
#include "update/UpdateCheck.h"
#include "update/UpdateStore.h"

#include <QApplication>
#include <QTimer>

namespace {

constexpr int kFirstCheckDelayMs = 5000;
constexpr int kCheckIntervalMs = 3600000;

// The text with each "%s" replaced by the next argument, in order.
QString FormatText(QString text, const QStringList& arguments)
{
    qsizetype from = 0;
    for (const QString& argument : arguments) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, argument);
        from = at + argument.size();
    }
    return text;
}

} // namespace

void TfrmList::StartUpdateTimer()
{
    FUpdateCheck = std::make_unique<TUpdateCheck>();
    FUpdateTimer = new QTimer(this);
    FUpdateTimer->setObjectName(QStringLiteral("FUpdateTimer"));
    FUpdateTimer->setInterval(kFirstCheckDelayMs);
    connect(FUpdateTimer, &QTimer::timeout, this, &TfrmList::UpdateTimerTimer);
    FUpdateTimer->start();
}

void TfrmList::UpdateTimerTimer()
{
    FUpdateTimer->setInterval(kCheckIntervalMs);
    FUpdateCheck->StartUpdateCheck(
        [this](const QString& version, const QString& page) { UpdateAvailable(version, page); });
}

void TfrmList::UpdateAvailable(const QString& version, const QString& page)
{
    if (QApplication::activeModalWidget() != nullptr)
        return;
    const QString text = FormatText(urec::tradupdateavailable.Text(),
                                    {version, QLatin1StringView(InstalledVersion)}) +
                         QStringLiteral("\r\n\r\n") + urec::tradupdateopenpage.Text();
    if (MessageBox::AskInformation(text))
        Platform::OpenWebPage(page);
    else
        IgnoreVersion(version);
}
