#include "ui/panel/TaskDelegate.h"

#include "config/Settings.h"
#include "store/Clock.h"
#include "store/DateTime.h"
#include "store/Item.h"
#include "ui/panel/ScreenColors.h"
#include "ui/panel/TaskListBox.h"
#include "ui/panel/TaskListModel.h"

#include <QLocale>
#include <QPainter>

TColor PriorityColor(int priority)
{
    switch (priority) {
    case 1:
        return 0x002F2FD3;
    case 2:
        return 0x00E5881E;
    case 3:
        return 0x00008CFB;
    case 4:
        return 0x009E9E9E;
    default:
        return clNone;
    }
}

TTaskDelegate::TTaskDelegate(TListBox* list) : QStyledItemDelegate(list), FList(list) {}

QSize TTaskDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The width follows the list; only the fixed height matters.
    return QSize(0, FList->ItemHeight());
}

namespace {

constexpr qreal kSelectedRing = 2;

// Where the parts of a row go; the dot's room is kept for tasks without a
// priority, so that all texts start at one x.
struct TRowLayout
{
    int DotSize;
    int DotLeft;
    int TextTop;
    int TextHeight;
    int TextLeft;
    // The text ends 6 pixels before the due date, or at the row's right.
    int TextWidth;
    // The due date in the user's short date format, empty without one.
    QString Date;
    QFont DateFont;
    int DateLeft;
    int DateWidth;
};

TRowLayout LayOutRow(const QRect& R, const TItem* task, const QFont& font)
{
    TRowLayout row{};
    const int height = R.height();
    const int right = R.left() + R.width();
    row.DotSize = std::min(height - 10, 10);
    row.DotLeft = R.left() + 5;
    row.TextHeight = QFontMetrics(font).height();
    row.TextTop = R.top() + (height - row.TextHeight) / 2;
    row.TextLeft = row.DotLeft + row.DotSize + 7;
    int xr = right;
    if (task != nullptr && task->DueDate > 0) {
        row.Date =
            QLocale::system().toString(QDateFromDateTime(task->DueDate), QLocale::ShortFormat);
        row.DateFont = font;
        row.DateFont.setBold(task->Status == 1 && Clock::Today() >= task->DueDate);
        row.DateWidth = QFontMetrics(row.DateFont).horizontalAdvance(row.Date);
        xr = right - row.DateWidth - 6;
        row.DateLeft = xr;
    }
    row.TextWidth = std::max(0, xr - 6 - row.TextLeft);
    return row;
}

// The text cut to width with "…" at its end when it does not fit.
QString Elided(const QString& text, const QFont& font, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

} // namespace

QString TTaskDelegate::ShownText(const QRect& rowRect, const QModelIndex& entry) const
{
    const TRowLayout layout = LayOutRow(rowRect, TTaskListModel::ItemOf(entry), FList->font());
    return Elided(entry.data().toString(), FList->font(), layout.TextWidth);
}

void TTaskDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    const TItem* task = TTaskListModel::ItemOf(index);
    if (task == nullptr)
        return;
    const QRect R = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& palette = FList->palette();
    const QColor textColor =
        selected ? ScreenColor(clHighlightText) : palette.color(QPalette::Text);

    painter->save();
    if (selected)
        painter->fillRect(R, ScreenColor(clHighlight));
    else if (!FList->PaintBackground(*painter, R, true))
        painter->fillRect(R, palette.color(QPalette::Base));

    const QFont font = FList->font();
    const TRowLayout row = LayOutRow(R, task, font);
    const int d = row.DotSize;
    const TColor dot = PriorityColor(task->Priority);
    if (dot != clNone && d > 0) {
        painter->setRenderHint(QPainter::Antialiasing);
        // On the selection a ring in its text colour keeps in sight a dot of
        // the selection's own hue (the blue of "plan").
        painter->setPen(selected ? QPen(textColor, kSelectedRing) : QPen(Qt::NoPen));
        painter->setBrush(ScreenColor(dot));
        painter->drawEllipse(QRectF(row.DotLeft, R.top() + (R.height() - d) / 2, d + 1, d + 1));
        painter->setRenderHint(QPainter::Antialiasing, false);
    }

    if (!row.Date.isEmpty()) {
        // Bold when due today or overdue, in the overdue colour when overdue
        // and not selected; done tasks show their date plainly.
        painter->setFont(row.DateFont);
        painter->setPen(task->Status == 1 && Clock::Today() > task->DueDate && !selected
                            ? ScreenColor(clOverdue)
                            : textColor);
        painter->drawText(QRect(row.DateLeft, row.TextTop, row.DateWidth, row.TextHeight),
                          Qt::AlignLeft | Qt::AlignTop, row.Date);
    }

    // The text ends in "…" when it does not fit before the date.
    const QRect text(row.TextLeft, row.TextTop, row.TextWidth, row.TextHeight);
    painter->setFont(font);
    painter->setClipRect(QRect(row.TextLeft, R.top(), row.TextWidth, R.height()));
    painter->setPen(textColor);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      Elided(index.data().toString(), font, row.TextWidth));
    painter->restore();
}
