/*
 * Shows below the entry line what quick-add reads from the text. A text change runs Typed(), which
 * reads the line afresh, has the result summed up and passes the words to Say(). Say() shows or
 * hides the label and signals a change of height, upon which the owner can ask Height() and call
 * Place().
 */
#include "ui/panel/QuickAddLine.h"

#include "config/Settings.h"
#include "planning/QuickAddSummary.h"
#include "store/Clock.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The reading and its summary both take the day from here, so words relative to today mean the
// same date in each.
QDate Today()
{
    return QDateFromDateTime(Clock::Today());
}

} // namespace

// The entry line owns this object, while the label belongs to the panel and so can be laid out
// outside the entry line.
TQuickAddLine::TQuickAddLine(QLineEdit* entryLine, QWidget* panel)
    : QObject(entryLine), FEntryLine(entryLine), FSaid(new QLabel(panel)),
      FReader(QLocale(), ProgramQuickAddWords())
{
    FSaid->setObjectName(QStringLiteral("lblQuickAdd"));
    FSaid->hide();
    connect(FEntryLine, &QLineEdit::textChanged, this, &TQuickAddLine::Typed);
}

TQuickAdd TQuickAddLine::Reading() const
{
    if (!Params.QuickAdd)
        return AsTyped();
    return Read(FEntryLine->text());
}

TQuickAdd TQuickAddLine::AsTyped() const
{
    TQuickAdd typed;
    typed.Text = FEntryLine->text();
    return typed;
}

TQuickAdd TQuickAddLine::Read(const QString& text) const
{
    return FReader.Read(text, Today());
}

void TQuickAddLine::Typed()
{
    Say(QuickAddSummary(Reading(), QLocale(), Today()));
}

int TQuickAddLine::Height() const
{
    // isHidden() tells whether the label itself was hidden, so its height still counts while the
    // whole panel is out of sight.
    return FSaid->isHidden() ? 0 : FSaid->fontMetrics().height() + 2;
}

void TQuickAddLine::Place(const QRect& place)
{
    FSaid->setGeometry(place.left(), place.top(), place.width(), FSaid->fontMetrics().height() + 2);
}

void TQuickAddLine::Say(const QString& said)
{
    // The signal goes out only when the label appears or goes, so further typing does not lay the
    // panel out again.
    const bool shown = !FSaid->isHidden();
    if (said.isEmpty()) {
        if (shown) {
            FSaid->hide();
            Q_EMIT HeightChanged();
        }
        return;
    }
    if (!shown) {
        // The hint's colour: it tells, it is not a task.
        QPalette palette = FSaid->palette();
        palette.setColor(QPalette::WindowText,
                         FEntryLine->palette().color(QPalette::PlaceholderText));
        FSaid->setPalette(palette);
        FSaid->show();
        // Signalled before the text is shortened, so a directly connected slot can place the label
        // first and the width used below is the new one.
        Q_EMIT HeightChanged();
    }
    FSaid->setText(FSaid->fontMetrics().elidedText(said, Qt::ElideRight, FSaid->width()));
    FSaid->setToolTip(said);
}
