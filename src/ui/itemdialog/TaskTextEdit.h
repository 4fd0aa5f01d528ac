#pragma once

#include <QPlainTextEdit>

// The text of a task: one line, shown wrapped over as many lines as it needs
// (up to MaxLines, then it scrolls). Enter is left to the dialog (its default
// button), Tab moves on, and line breaks pasted or dropped become blanks.
class TTaskTextEdit final : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int MaxLines = 10;

    explicit TTaskTextEdit(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }

    // The height that shows the whole text at the field's width without
    // scrolling: at least minimum, at most the height of MaxLines lines.
    int FittingHeight(int minimum) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};
