#pragma once

#include "config/Color.h"

#include <QStyledItemDelegate>

class TListBox;

// Draws one task entry: the washed background (or the selection), the
// priority dot, the text (ending in "…" when it does not fit before the due
// date), and the date in bold when due today or overdue, in the overdue
// colour when overdue and not selected.
class TTaskDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TTaskDelegate(TListBox* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The text of an entry (an index of the list's model) as drawn in a row
    // of rowRect: cut with "…" at its end when it does not fit before the due date.
    QString ShownText(const QRect& rowRect, const QModelIndex& entry) const;

private:
    TListBox* FList;
};

// The colour of a priority's dot; clNone for "not set" and unknown values.
TColor PriorityColor(int priority);
