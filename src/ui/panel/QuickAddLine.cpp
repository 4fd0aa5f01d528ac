#include "ui/panel/QuickAddLine.h"

#include "config/Settings.h"
#include "planning/QuickAddSummary.h"
#include "store/Clock.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

QDate Today()
{
    return QDateFromDateTime(Clock::Today());
}

} // namespace

TQuickAddLine::TQuickAddLine(QLineEdit* entryLine, QTabWidget* pages)
    : QObject(entryLine), FEntryLine(entryLine), FPages(pages),
      FSaid(new QLabel(pages->parentWidget())), FReader(QLocale(), ProgramQuickAddWords())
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

void TQuickAddLine::Say(const QString& said)
{
    const bool shown = !FSaid->isHidden();
    if (said.isEmpty()) {
        if (shown) {
            FPages->setGeometry(FPages->geometry().adjusted(0, -FSaid->height(), 0, 0));
            FSaid->hide();
        }
        return;
    }
    if (!shown) {
        // The hint's colour: it tells, it is not a task.
        QPalette palette = FSaid->palette();
        palette.setColor(QPalette::WindowText,
                         FEntryLine->palette().color(QPalette::PlaceholderText));
        FSaid->setPalette(palette);
        const QRect pages = FPages->geometry();
        FSaid->setGeometry(pages.left(), pages.top(), pages.width(),
                           FSaid->fontMetrics().height() + 2);
        FPages->setGeometry(pages.adjusted(0, FSaid->height(), 0, 0));
        FSaid->show();
    }
    FSaid->setText(FSaid->fontMetrics().elidedText(said, Qt::ElideRight, FSaid->width()));
    FSaid->setToolTip(said);
}
