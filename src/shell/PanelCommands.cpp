#include "shell/PanelCommands.h"

#include "ui/panel/MainWindow.h"

#include <QApplication>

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
    }
    return {};
}
