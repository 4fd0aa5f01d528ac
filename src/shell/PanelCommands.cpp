#include "shell/PanelCommands.h"

#include "exchange/ExchangeFormat.h"
#include "sync/AccountRound.h"
#include "ui/panel/MainWindow.h"

#include <QApplication>
#include <QFile>

namespace {

using ControlProtocol::TVerb;

// The text of an import request is the format, a space and the file.
QString ImportIntoPanel(TfrmList& window, const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const std::optional<TExchangeFormat> format = FormatOfName(text.left(blank));
    QFile file(text.mid(blank + 1));
    if (blank < 0 || !format)
        return QStringLiteral("not an import request");
    if (!file.open(QIODevice::ReadOnly))
        return file.fileName() + QStringLiteral(": ") + file.errorString();
    try {
        return window.ImportTasks(ReadTasks(*format, file.readAll()), *format);
    } catch (const std::exception& error) {
        return file.fileName() + QStringLiteral(", ") + QString::fromUtf8(error.what());
    }
}

// Runs a sync round (after the one running, if any); the answer is the
// round's summary line, or why it failed.
void SyncPanel(TfrmList& window, const TControlServer::TReply& reply)
{
    TSyncDriver* sync = window.Sync();
    if (sync == nullptr) {
        reply({QStringLiteral("the task database is not open")});
        return;
    }
    sync->SyncNow([reply](const TSyncSummary& summary) {
        if (summary.Succeeded())
            reply({{}, SummaryLine(summary)});
        else
            reply({summary.Error});
    });
}

// The requests carried out at once; an empty text on success, else the reason.
QString RunAtOnce(TfrmList& window, const ControlProtocol::TRequest& request)
{
    switch (request.Verb) {
    case TVerb::Toggle:
        window.ToggleShown();
        return {};
    case TVerb::Show:
        window.ShowPanel();
        return {};
    case TVerb::Hide:
        window.HidePanel();
        return {};
    case TVerb::Add:
    case TVerb::QuickAdd: {
        const TfrmList::TAddResult result = request.Verb == TVerb::Add
                                                ? window.AddTaskText(request.Text)
                                                : window.QuickAddTaskText(request.Text);
        if (result.Status == TfrmList::TAddStatus::Blank)
            return QStringLiteral("the task text is blank");
        return result.Error;
    }
    case TVerb::Restore:
        return window.RestoreFrom(request.Text);
    case TVerb::Import:
        return ImportIntoPanel(window, request.Text);
    case TVerb::Sync:
        break;
    }
    return {};
}

} // namespace

bool DialogWaiting()
{
    return QApplication::activeModalWidget() != nullptr;
}

void RunPanelRequest(TfrmList& window, const ControlProtocol::TRequest& request,
                     const TControlServer::TReply& reply)
{
    if (DialogWaiting())
        reply({QStringLiteral("Notavo has a dialog open; answer it first")});
    else if (request.Verb == TVerb::Sync)
        SyncPanel(window, reply);
    else
        reply({RunAtOnce(window, request)});
}
