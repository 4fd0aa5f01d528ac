#include "shell/Hotkey.h"

#include "config/HotkeyRule.h"
#include "services/Journal.h"
#include "shell/PanelCommands.h"
#include "ui/panel/MainWindow.h"

#include <QKeySequence>

void InstallHotkey(Platform::TGlobalShortcut& shortcut, const QString& text, TfrmList& window)
{
    using TResult = Platform::TGlobalShortcut::TResult;
    if (text.isEmpty())
        return;
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    const bool oneKey = sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown;
    if (oneKey && !IsAllowedGlobalHotkey(sequence[0])) {
        WriteJournal(QStringLiteral("Raccourci global refusé, touche sans Ctrl, Alt ni Super : ") +
                     text);
        return;
    }
    const TResult result = oneKey ? shortcut.Grab(sequence[0]) : TResult::UnknownKey;
    switch (result) {
    case TResult::Grabbed:
        QObject::connect(&shortcut, &Platform::TGlobalShortcut::Activated, &window, [&window] {
            if (!DialogWaiting())
                window.ToggleShown();
        });
        return;
    case TResult::Unsupported:
        WriteJournal(QStringLiteral("Raccourci global indisponible hors X11 : ") + text);
        return;
    case TResult::UnknownKey:
        WriteJournal(QStringLiteral("Raccourci global invalide : ") + text);
        return;
    case TResult::Taken:
        WriteJournal(QStringLiteral("Raccourci global déjà pris par un autre programme : ") + text);
        return;
    }
}
