#pragma once

#include "store/TaskSearch.h"

#include <QPointer>
#include <QRect>
#include <array>

class QKeyEvent;
class QLineEdit;
class QObject;
class QString;
class QTabWidget;
class QWidget;
class TListBox;

// The panel's filter line. Ctrl+F, or "/" typed into the empty entry line,
// opens it below the lists, which give up its height while it is open. As the
// user types, both lists show only the tasks holding every typed word in
// their text or note; Escape clears and closes it and puts back the
// selection of each list as it was before, when that task is still there.
class TFilterBar final
{
public:
    // The line is created in panel, which watches its keys (installed as its
    // event filter) and passes them to KeyPress.
    TFilterBar(QWidget* panel, QLineEdit* entryLine, QTabWidget* pages, TListBox* toDo,
               TListBox* done);
    ~TFilterBar();
    TFilterBar(const TFilterBar&) = delete;
    TFilterBar& operator=(const TFilterBar&) = delete;

    bool Active() const;
    // The place of the pages while the line is closed; while it is open they
    // stand above it there.
    void PlacePages(const QRect& place);
    // Opens the line (or selects its text when open) and gives it the focus.
    void Open();
    void Close();
    // Says text at the open line for a few seconds, without a box.
    void Say(const QString& text);

    // A key pressed in a control of the panel: Ctrl+F anywhere, "/" in the
    // empty entry line, and while the filter is open Escape anywhere, the
    // arrows and Enter in its line (into the list in front). True when used.
    bool KeyPress(QObject* watched, const QKeyEvent& event);

private:
    void Apply(const QString& typed);
    void LayOut();
    TListBox* ListInFront() const;

    QLineEdit* FLine;
    QLineEdit* FEntryLine;
    QTabWidget* FPages;
    std::array<TListBox*, 2> FLists;
    TTaskSearch FSearch;
    // Each list's selected task when the filter opened (0: none).
    std::array<qint64, 2> FSelectedBefore{};
    QPointer<QWidget> FFocusBefore;
    QRect FPagesPlace;
};
