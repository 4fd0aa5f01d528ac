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

void TTaskDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    const auto* model = static_cast<const TTaskListModel*>(index.model());
    if (index.row() < 0 || index.row() >= model->Count())
        return;
    const TItem* task = model->Item(index.row());
    const QRect R = option.rect;
    const int right = R.left() + R.width();
    const int height = R.height();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& palette = FList->palette();
    const QColor textColor =
        selected ? ScreenColor(clHighlightText) : palette.color(QPalette::Text);

    painter->save();
    if (selected)
        painter->fillRect(R, ScreenColor(clHighlight));
    else if (!FList->PaintBackground(*painter, R, true))
        painter->fillRect(R, palette.color(QPalette::Base));

    const int d = std::min(height - 10, 10);
    const int x0 = R.left() + 5;
    const TColor dot = task != nullptr ? PriorityColor(task->Priority) : clNone;
    if (dot != clNone && d > 0) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ScreenColor(dot));
        painter->drawEllipse(QRectF(x0, R.top() + (height - d) / 2, d + 1, d + 1));
        painter->setRenderHint(QPainter::Antialiasing, false);
    }

    QFont font = FList->font();
    painter->setFont(font);
    const int textHeight = QFontMetrics(font).height();
    const int yt = R.top() + (height - textHeight) / 2;
    int xr = right;
    if (task != nullptr && task->DueDate > 0) {
        const QString date =
            QLocale::system().toString(QDateFromDateTime(task->DueDate), QLocale::ShortFormat);
        const TDateTime today = Clock::Today();
        const bool toDo = task->Status == 1;
        QFont dateFont = font;
        dateFont.setBold(toDo && today >= task->DueDate);
        painter->setFont(dateFont);
        painter->setPen(toDo && today > task->DueDate && !selected ? ScreenColor(clOverdue)
                                                                   : textColor);
        const int width = QFontMetrics(dateFont).horizontalAdvance(date);
        xr = right - width - 6;
        painter->drawText(QRect(xr, yt, width, textHeight), Qt::AlignLeft | Qt::AlignTop, date);
        painter->setFont(font);
    }

    const int textLeft = x0 + d + 7;
    const QRect clip(textLeft, R.top(), std::max(0, xr - 6 - textLeft), height);
    painter->setClipRect(clip);
    painter->setPen(textColor);
    painter->drawText(QRect(textLeft, yt, std::max(0, xr - 6 - textLeft), textHeight),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, model->Text(index.row()));
    painter->restore();
}
