#include "shell/PanelCommands.h"

#include "exchange/ExchangeFormat.h"
#include "ui/panel/MainWindow.h"

#include <QApplication>
#include <QFile>

namespace {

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

} // namespace

bool DialogWaiting()
{
    return QApplication::activeModalWidget() != nullptr;
}

QString RunPanelRequest(TfrmList& window, const ControlProtocol::TRequest& request)
{
    using ControlProtocol::TVerb;
    if (DialogWaiting())
        return QStringLiteral("Notavo has a dialog open; answer it first");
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
    case TVerb::Add: {
        const TfrmList::TAddResult result = window.AddTaskText(request.Text);
        if (result.Status == TfrmList::TAddStatus::Blank)
            return QStringLiteral("the task text is blank");
        return result.Error;
    }
    case TVerb::Restore:
        return window.RestoreFrom(request.Text);
    case TVerb::Import:
        return ImportIntoPanel(window, request.Text);
    }
    return {};
}
