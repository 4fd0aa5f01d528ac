#include "shell/PanelCommands.h"

#include "exchange/ExchangeFormat.h"
#include "exchange/TaskImport.h"
#include "platform/UserFile.h"
#include "store/TaskLimits.h"
#include "sync/AccountRound.h"
#include "ui/panel/MainWindow.h"

#include <QApplication>

namespace {

using ControlProtocol::TVerb;

// The text of an import request is the format, a space and the file: a
// copy that the command made and read already. Read as any file from
// outside, it never makes the panel wait. The answer says how many tasks
// were added and skipped.
ControlProtocol::TAnswer ImportIntoPanel(TfrmList& window, const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const std::optional<TExchangeFormat> format = FormatOfName(text.left(blank));
    if (blank < 0 || !format)
        return {QStringLiteral("not an import request")};
    const QString path = text.mid(blank + 1);
    try {
        const std::vector<TExchangeTask> read =
            ReadTasks(*format, Platform::ReadRegularFile(path, TaskLimits::kMaxImportFileBytes));
        const int held = window.Tasks().Count();
        const QString error = window.ImportTasks(read, *format);
        if (!error.isEmpty())
            return {error};
        const int added = window.Tasks().Count() - held;
        return {{}, ImportCounts(added, int(read.size()) - added)};
    } catch (const std::exception& error) {
        return {path + QStringLiteral(", ") + QString::fromUtf8(error.what())};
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
    else if (request.Verb == TVerb::Import)
        reply(ImportIntoPanel(window, request.Text));
    else
        reply({RunAtOnce(window, request)});
}
