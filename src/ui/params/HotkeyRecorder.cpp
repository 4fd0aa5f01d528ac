/*
 * Turns key presses in a read-only field into one key combination. With the focus the field grabs
 * the keyboard, event() claims shortcuts so that they arrive as ordinary presses, and
 * keyPressEvent() sorts out navigation, clearing and lone modifiers before it records.
 * SetSequence() alone changes the field silently; only a key press also emits Recorded.
 */
#include "ui/params/HotkeyRecorder.h"

#include <QKeyEvent>

namespace {

bool IsModifierKey(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_Super_L || key == Qt::Key_Super_R ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock ||
           key == Qt::Key_unknown;
}

} // namespace

THotkeyRecorder::THotkeyRecorder(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void THotkeyRecorder::SetSequence(const QKeySequence& sequence)
{
    FSequence = sequence;
    setText(sequence.toString(QKeySequence::NativeText));
}

void THotkeyRecorder::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    grabKeyboard();
}

void THotkeyRecorder::focusOutEvent(QFocusEvent* event)
{
    releaseKeyboard();
    QLineEdit::focusOutEvent(event);
}

void THotkeyRecorder::hideEvent(QHideEvent* event)
{
    // Releases the grab on hiding as well, since a hidden field still holding the keyboard would
    // keep keys from the other widgets.
    releaseKeyboard();
    QLineEdit::hideEvent(event);
}

bool THotkeyRecorder::event(QEvent* event)
{
    // Shortcuts of the dialog (Alt+letter mnemonics) are recorded, not run.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void THotkeyRecorder::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The mask drops flags such as the keypad's, so a 5 from the keypad is recorded as a plain 5.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier |
                              Qt::MetaModifier);
    const bool plain = modifiers == Qt::NoModifier;
    if ((plain || modifiers == Qt::ShiftModifier) && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (plain && key == Qt::Key_Escape) {
        // An ignored key event goes on to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
    if (plain && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        SetSequence(QKeySequence());
        Q_EMIT Recorded(FSequence);
        return;
    }
    // For Ctrl+Alt+N, the presses of Ctrl and Alt end here; N then arrives with both as modifiers
    // and completes the combination.
    if (IsModifierKey(key))
        return;
    SetSequence(QKeySequence(QKeyCombination(modifiers, Qt::Key(key))));
    Q_EMIT Recorded(FSequence);
}
