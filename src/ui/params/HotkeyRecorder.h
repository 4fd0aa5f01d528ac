#pragma once

#include <QKeySequence>
#include <QLineEdit>

// A field that records the key combination pressed in it, as shown by the
// desktop (Ctrl+Alt+N). Tab and Shift+Tab still move on, Escape still closes
// the dialog, and Backspace or Delete alone clear the field. While it has the
// focus it holds the whole keyboard, so that a combination another program has
// grabbed for the desktop reaches it too (and can be told taken).
class THotkeyRecorder final : public QLineEdit
{
    Q_OBJECT

public:
    explicit THotkeyRecorder(QWidget* parent = nullptr);

    QKeySequence Sequence() const { return FSequence; }
    // Shows the combination without reporting it.
    void SetSequence(const QKeySequence& sequence);

Q_SIGNALS:
    // A combination was pressed (empty: the field was cleared).
    void Recorded(const QKeySequence& sequence);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QKeySequence FSequence;
};
