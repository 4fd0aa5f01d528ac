#pragma once

#include <QBrush>
#include <QTableView>

class TItem;
class TTaskFilterModel;
class TTaskListModel;
class TTaskSearch;

// One of the panel's two task lists: a fixed-height, owner-drawn list of
// (text, task) entries that lets the panel's background show through. Its
// empty area shows the window background at full strength, in line with the
// background around the list; the rows show the washed background. Built on a
// one-column table without headers, whose fixed row height lets a change of
// one entry avoid laying out every row again.
//
// Entries are counted along the whole list, also while a search hides some
// of them: the selection and the points of the viewport give the index of
// the entry shown there.
class TListBox final : public QTableView
{
    Q_OBJECT

public:
    explicit TListBox(QWidget* parent = nullptr);

    int Count() const;
    TItem* Item(int index) const;
    // The index of the task's entry, -1 when the list does not hold it.
    int IndexOf(const TItem* item) const;
    void Insert(int index, TItem* item);
    void Append(const std::vector<TItem*>& items);
    void Delete(int index);
    void Move(int from, int to);
    void Clear();

    // Shows only the entries that search lets through (every entry when it
    // is null); the selected entry stays selected when it is still shown.
    void SetFilter(const TTaskSearch* search);
    // Asks the search again about every entry, after its words changed.
    void Refilter();

    // The selected entry, -1 for none.
    int ItemIndex() const;
    // Selects the entry; a hidden one leaves nothing selected.
    void SetItemIndex(int index);
    // Selects the first shown entry from index on, else the last shown one.
    void SelectNear(int index);
    // The entry at a point of the viewport, -1 below the last entry.
    int ItemAt(const QPoint& point) const;

    void SetItemHeight(int height);
    int ItemHeight() const;

    // The window's background and its washed copy, each a plain colour or
    // a window-sized picture (Qt::NoBrush: none).
    void SetBackground(const QBrush& source, const QBrush& wash);
    // Paints the part of the chosen background that lies behind rect of the
    // viewport; false when there is no background.
    bool PaintBackground(QPainter& painter, const QRect& rect, bool washed) const;

    // Whether the entry's row is too narrow for its whole text.
    bool TextCut(int index) const;

    // The hint of the list, shown after the usual delay; empty shows nothing.
    void SetHint(const QString& hint);

    // While a task is dragged: the line where it will land, along the top of
    // the entry (or its bottom, with below), and the move cursor. An index of
    // -1 takes the line away; EndDrag takes both away.
    void ShowDropLine(int index, bool below);
    void EndDrag();
    // The y of the line in the viewport, -1 without one.
    int DropLineY() const;

protected:
    // A list that gets the keyboard shows its current entry selected, so the
    // arrows move on from there.
    void focusInEvent(QFocusEvent* event) override;
    // One column: Home and End go to the first and the last entry shown.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    // An entry's index in the view's model (invalid when hidden), and back.
    QModelIndex ShownIndex(int index) const;
    int EntryOf(const QModelIndex& shown) const;
    void SelectShown(const QModelIndex& shown);
    QPoint BackgroundOffset() const;
    void FillBackground(QPainter& painter, const QRect& rect, const QBrush& brush) const;

    TTaskListModel* FModel;
    TTaskFilterModel* FFilter = nullptr;
    QBrush FBgSource;
    QBrush FBgWash;
    int FDropIndex = -1;
    bool FDropBelow = false;
};
