/*
 * Holds the entries in one list model and shows them either directly or through a filter model put
 * over it. Callers count entries along the whole list; ShownIndex and EntryOf turn those counts
 * into rows of the view and back, and the selection, hit tests and drop line go through them.
 * Painting goes in layers: paintEvent lays the full-strength background, the base class draws the
 * rows, where a TTaskDelegate calls PaintBackground for the washed copy, and the drop line comes
 * last.
 */
#include "ui/panel/TaskListBox.h"

#include "ui/common/HiddenHeader.h"
#include "ui/panel/TaskDelegate.h"
#include "ui/panel/TaskFilterModel.h"
#include "ui/panel/TaskListModel.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

TListBox::TListBox(QWidget* parent) : QTableView(parent), FModel(new TTaskListModel(this))
{
    setHorizontalHeader(new THiddenHeader(Qt::Horizontal, this));
    setVerticalHeader(new THiddenHeader(Qt::Vertical, this));
    setModel(FModel);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab then leaves the list instead of stepping through its entries.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setDragEnabled(false);
}

int TListBox::Count() const
{
    return FModel->Count();
}

TItem* TListBox::Item(int index) const
{
    return FModel->Item(index);
}

int TListBox::IndexOf(const TItem* item) const
{
    for (int i = 0; i < Count(); ++i) {
        if (Item(i) == item)
            return i;
    }
    return -1;
}

void TListBox::Insert(int index, TItem* item)
{
    FModel->Insert(index, item);
}

void TListBox::Append(const std::vector<TItem*>& items)
{
    FModel->Append(items);
}

void TListBox::Delete(int index)
{
    FModel->Delete(index);
}

void TListBox::Move(int from, int to)
{
    FModel->Move(from, to);
}

void TListBox::Clear()
{
    FModel->Clear();
}

void TListBox::SetFilter(const TTaskSearch* search)
{
    if (search == nullptr && FFilter == nullptr)
        return;
    // Read first: ItemIndex goes through the present filter and selection model, and both are
    // replaced below.
    const int selected = ItemIndex();
    TTaskFilterModel* previous = FFilter;
    // The filter keeps a reference to the search, which therefore has to outlive it.
    FFilter = search != nullptr ? new TTaskFilterModel(FModel, *search, this) : nullptr;
    // A new model comes with a new selection model; the old one is ours to delete.
    QItemSelectionModel* previousSelection = selectionModel();
    setModel(FFilter != nullptr ? static_cast<QAbstractItemModel*>(FFilter) : FModel);
    delete previousSelection;
    delete previous;
    if (FFilter == nullptr)
        FModel->ForgetFolds();
    SetItemIndex(selected);
}

void TListBox::Refilter()
{
    if (FFilter != nullptr)
        FFilter->Refilter();
}

QModelIndex TListBox::ShownIndex(int index) const
{
    // An index outside the list, such as -1, gives an invalid index here and stays invalid through
    // the filter.
    const QModelIndex entry = FModel->index(index);
    return FFilter != nullptr ? FFilter->mapFromSource(entry) : entry;
}

int TListBox::EntryOf(const QModelIndex& shown) const
{
    if (!shown.isValid())
        return -1;
    return FFilter != nullptr ? FFilter->mapToSource(shown).row() : shown.row();
}

int TListBox::ItemIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : EntryOf(selected.first());
}

void TListBox::SetItemIndex(int index)
{
    const QModelIndex entry = ShownIndex(index);
    // clearSelection keeps the current index, which focusInEvent can select again later.
    if (entry.isValid())
        SelectShown(entry);
    else
        clearSelection();
}

void TListBox::SelectNear(int index)
{
    // Shown rows keep the order of the entries: a binary search finds the first.
    const int shown = model()->rowCount();
    // With entries 2, 5 and 9 shown, index 6 ends at low = 2, which is entry 9. Index 10 ends at
    // low = 3, past the last row, and is brought back to row 2 below.
    int low = 0;
    int high = shown;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (EntryOf(model()->index(middle, 0)) < index)
            low = middle + 1;
        else
            high = middle;
    }
    if (shown > 0)
        SelectShown(model()->index(std::min(low, shown - 1), 0));
}

void TListBox::SelectShown(const QModelIndex& shown)
{
    // Current and selected move together, so that the arrow keys go on from the selected entry.
    selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect);
    scrollTo(shown);
}

int TListBox::ItemAt(const QPoint& point) const
{
    return EntryOf(indexAt(point));
}

void TListBox::SetItemHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
}

int TListBox::ItemHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void TListBox::SetBackground(const QBrush& source, const QBrush& wash)
{
    FBgSource = source;
    FBgWash = wash;
    viewport()->update();
}

QPoint TListBox::BackgroundOffset() const
{
    return viewport()->mapTo(window(), QPoint(0, 0));
}

// A picture brush is laid from the window's corner, so that each list shows
// the part of the picture behind it.
void TListBox::FillBackground(QPainter& painter, const QRect& rect, const QBrush& brush) const
{
    const QPointF origin = painter.brushOrigin();
    // With the viewport at (10, 40) in the window the origin is (-10, -40), so its top left pixel
    // shows the picture's pixel (10, 40).
    painter.setBrushOrigin(-BackgroundOffset());
    painter.fillRect(rect, brush);
    painter.setBrushOrigin(origin);
}

bool TListBox::PaintBackground(QPainter& painter, const QRect& rect, bool washed) const
{
    if (FBgSource.style() == Qt::NoBrush)
        return false;
    FillBackground(painter, rect, washed && FBgWash.style() != Qt::NoBrush ? FBgWash : FBgSource);
    return true;
}

bool TListBox::TextCut(int index) const
{
    const auto* delegate = qobject_cast<const TTaskDelegate*>(itemDelegate());
    const QModelIndex entry = ShownIndex(index);
    // Both checks come before Text(index), which needs an index within the list. A cut text ends
    // in "…" and so differs from the whole one.
    return delegate != nullptr && entry.isValid() &&
           delegate->ShownText(visualRect(entry), entry) != FModel->Text(index);
}

void TListBox::SetHint(const QString& hint)
{
    // viewportEvent reads the hint from here. A tip already on screen holds the old text, so it is
    // taken down.
    viewport()->setToolTip(hint);
    QToolTip::hideText();
}

void TListBox::ShowDropLine(int index, bool below)
{
    viewport()->setCursor(Qt::DragMoveCursor);
    if (index == FDropIndex && below == FDropBelow)
        return;
    FDropIndex = index;
    FDropBelow = below;
    viewport()->update();
}

void TListBox::EndDrag()
{
    viewport()->unsetCursor();
    FDropIndex = -1;
    viewport()->update();
}

int TListBox::DropLineY() const
{
    const QModelIndex entry = ShownIndex(FDropIndex);
    if (!entry.isValid())
        return -1;
    const QRect row = visualRect(entry);
    return FDropBelow ? row.bottom() : row.top();
}

void TListBox::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // A click selects what it hits itself.
    if (event->reason() == Qt::MouseFocusReason || ItemIndex() >= 0 || model()->rowCount() == 0)
        return;
    // The current index can outlive a cleared selection; without one the first row is taken.
    const QModelIndex current = currentIndex();
    SelectShown(current.isValid() ? current : model()->index(0, 0));
}

QModelIndex TListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // QTableView takes Home and End as the ends of the row, which in a single column would lead
    // nowhere.
    if (action != MoveHome && action != MoveEnd)
        return QTableView::moveCursor(action, modifiers);
    const int shown = model()->rowCount();
    return shown > 0 ? model()->index(action == MoveHome ? 0 : shown - 1, 0) : QModelIndex();
}

void TListBox::paintEvent(QPaintEvent* event)
{
    // The inner scope ends this painter before QTableView opens its own: a widget takes only one
    // active painter at a time.
    if (FBgSource.style() != Qt::NoBrush) {
        QPainter painter(viewport());
        FillBackground(painter, event->rect(), FBgSource);
    }
    QTableView::paintEvent(event);
    const int y = DropLineY();
    // The line straddles the edge: y = 40 fills the pixel rows 39 and 40. A negative y, from no
    // line or a row scrolled off above, draws nothing.
    if (y >= 0) {
        QPainter painter(viewport());
        painter.fillRect(QRect(0, y - 1, viewport()->width(), 2), palette().color(QPalette::Text));
    }
}

void TListBox::scrollContentsBy(int dx, int dy)
{
    // The background stays fixed while the rows move: repaint everything
    // rather than letting the rows' pixels be shifted.
    QTableView::scrollContentsBy(dx, dy);
    viewport()->update();
}

bool TListBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // One hint serves the whole viewport, so the event is used up here and no entry gets to
        // show a tip of its own.
        const QString hint = viewport()->toolTip();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hint, viewport());
        return true;
    }
    return QTableView::viewportEvent(event);
}
