#include "ui/itemdialog/TaskTextEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Room between the frame and the text: little above and below, so that one
// line fits the height of a single-line field.
constexpr int TextMarginX = 2;
constexpr qreal DocumentMargin = 1;

} // namespace

TTaskTextEdit::TTaskTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A tab in a stored text is a blank's width, as in a single-line field.
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    document()->setDocumentMargin(DocumentMargin);
    setViewportMargins(TextMarginX, 0, TextMarginX, 0);
    // The margins beside the text in the field's colour, like the text's own.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

int TTaskTextEdit::FittingHeight(int minimum) const
{
    const qreal margin = document()->documentMargin();
    const qreal width = this->width() - 2 * frameWidth() - 2 * TextMarginX - 2 * margin;
    // The text laid out as the field lays it out, line by line.
    qreal height = 0;
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), font());
        layout.setTextOption(document()->defaultTextOption());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(std::max<qreal>(width, 1));
            if (lines++ < MaxLines)
                height += line.height();
        }
        layout.endLayout();
    }
    // The field scrolls unless one pixel is left below the last line.
    const int fitting = int(std::ceil(height + 2 * margin)) + 1 + 2 * frameWidth();
    return std::max(minimum, fitting);
}

void TTaskTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TTaskTextEdit::focusInEvent(QFocusEvent* event)
{
    // Like a single-line field: reached by the keyboard, the whole text is selected.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason)
        selectAll();
    QPlainTextEdit::focusInEvent(event);
}

void TTaskTextEdit::insertFromMimeData(const QMimeData* source)
{
    static const QRegularExpression lineBreaks(QStringLiteral("\\r\\n|[\\r\\n\\x{2028}\\x{2029}]"));
    if (source->hasText())
        insertPlainText(source->text().replace(lineBreaks, QStringLiteral(" ")));
}
