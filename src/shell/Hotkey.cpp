/*
 * Turns a portable key text into a desktop-wide grab and holds the object that keeps it. Install,
 * at start, and Change, from the settings, both pass through Grab, which tests the text before it
 * asks the desktop for the key. FShortcut and FText are set together once a grab succeeds, so the
 * text kept is that of the key held.
 */
#include "shell/Hotkey.h"

#include "config/HotkeyRule.h"
#include "services/Journal.h"
#include "shell/PanelCommands.h"
#include "ui/panel/MainWindow.h"

#include <QKeySequence>

THotkey::THotkey(TfrmList& window) : FWindow(window) {}

void THotkey::Install(const QString& text)
{
    if (text.isEmpty())
        return;
    switch (Grab(text)) {
    case THotkeyOutcome::Set:
    case THotkeyOutcome::Cleared:
        return;
    case THotkeyOutcome::NeedsModifier:
        WriteJournal(QStringLiteral("Raccourci global refusé, touche sans Ctrl, Alt ni Super : ") +
                     text);
        return;
    case THotkeyOutcome::Unsupported:
        WriteJournal(QStringLiteral("Raccourci global indisponible hors X11 : ") + text);
        return;
    case THotkeyOutcome::UnknownKey:
        WriteJournal(QStringLiteral("Raccourci global invalide : ") + text);
        return;
    case THotkeyOutcome::Taken:
        WriteJournal(QStringLiteral("Raccourci global déjà pris par un autre programme : ") + text);
        return;
    }
}

THotkeyOutcome THotkey::Change(const QString& text)
{
    // The current key is let go first: grabbing it again must find it free.
    const QString previous = FText;
    FShortcut.reset();
    FText.clear();
    if (text.isEmpty())
        return THotkeyOutcome::Cleared;
    const THotkeyOutcome outcome = Grab(text);
    // The outcome returned stays that of the new text: with Ctrl+Alt+N held and a plain N asked
    // for, NeedsModifier is returned while Ctrl+Alt+N is grabbed again.
    if (outcome != THotkeyOutcome::Set && !previous.isEmpty())
        Grab(previous);
    return outcome;
}

THotkeyOutcome THotkey::Grab(const QString& text)
{
    using TResult = Platform::TGlobalShortcut::TResult;
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    // "Ctrl+K, Ctrl+C" parses to two combinations and is refused, since one grab takes one; an
    // empty text gives a count of 0.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return THotkeyOutcome::UnknownKey;
    if (!IsAllowedGlobalHotkey(sequence[0]))
        return THotkeyOutcome::NeedsModifier;
    auto shortcut = std::make_unique<Platform::TGlobalShortcut>();
    switch (shortcut->Grab(sequence[0])) {
    case TResult::Grabbed:
        QObject::connect(shortcut.get(), &Platform::TGlobalShortcut::Activated, &FWindow, [this] {
            if (!DialogWaiting())
                FWindow.ToggleShown();
        });
        // Kept only now: on the other outcomes the local object is destroyed on return.
        FShortcut = std::move(shortcut);
        FText = text;
        return THotkeyOutcome::Set;
    case TResult::Unsupported:
        return THotkeyOutcome::Unsupported;
    case TResult::UnknownKey:
        return THotkeyOutcome::UnknownKey;
    case TResult::Taken:
        break;
    }
    return THotkeyOutcome::Taken;
}
