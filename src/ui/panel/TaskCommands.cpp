// The panel's commands on tasks: each changes one task in memory, writes it
// through with one repository call, then updates the list entries. A database
// error puts memory back as it was, leaves the lists alone and shows one box.

#include "config/Settings.h"
#include "exchange/TaskImport.h"
#include "services/SafetySnapshot.h"
#include "store/BlankTrim.h"
#include "store/DateTime.h"
#include "store/ItemRepository.h"
#include "store/NewTask.h"
#include "store/SnapshotStore.h"
#include "store/SortOrders.h"
#include "texts/UserTexts.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ShowHelp.h"
#include "ui/itemdialog/FrmItem.h"
#include "ui/panel/FilterBar.h"
#include "ui/panel/MainWindow.h"
#include "ui/panel/QuickAddLine.h"
#include "ui/panel/TaskListBox.h"
#include "ui/params/FrmParams.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

namespace {

// A drag starts only after the mouse moved this far, so clicks stay clicks.
constexpr int kDragThreshold = 5;

bool ConfirmAction()
{
    return MessageBox::Confirm(urec::tradconfirmation.Text(), urec::traddoyouwantcontinue.Text());
}

} // namespace

// The frame for the commands' database writes: on true the caller records history and updates the
// lists, on false it must return at once. TasksWritten() lies inside the try, so an exception from
// it counts as a failed write too. Commands that change memory only after the write pass no undo.
bool TfrmList::WriteThrough(const std::function<void()>& write, const std::function<void()>& undo)
{
    try {
        write();
        TasksWritten();
        return true;
    } catch (const std::exception& error) {
        // Memory is put back before the box opens, so whatever runs while it is up sees the old
        // values.
        if (undo)
            undo();
        MessageBox::ShowError(urec::traddatabaseerror.Text(), QString::fromUtf8(error.what()));
        return false;
    }
}

// With nothing selected the index is negative and Task is null, which callers must test. List and
// index travel with the task, so a command goes on with the same entry after a dialog.
TfrmList::TSelection TfrmList::SelectedEntry() const
{
    TListBox* list = CurrentList();
    const int index = list->ItemIndex();
    return {list, index, index >= 0 ? list->Item(index) : nullptr};
}

void TfrmList::SelectAfterRemoval(TListBox* list, int index)
{
    list->SelectNear(index);
}

void TfrmList::AddTask(bool asTyped)
{
    const TQuickAdd read = asTyped ? FQuickAdd->AsTyped() : FQuickAdd->Reading();
    const TAddResult result = AddTaskText(read.Text, {read.Priority, DateTimeFromQDate(read.Due)});
    if (result.Status == TAddStatus::Failed)
        MessageBox::ShowError(urec::traddatabaseerror.Text(), result.Error);
    // The entry line is cleared only after a successful add: a failed write leaves the text there
    // for another try, and a blank one is passed over in silence.
    if (result.Status != TAddStatus::Added)
        return;
    EditLine->clear();
    EditLine->setFocus();
}

// Shows no box itself; the status lets each caller decide how to report. Blank text is answered
// before the database is looked at, so it gives Blank even when no database is open.
TfrmList::TAddResult TfrmList::AddTaskText(const QString& text, const TNewTaskFields& fields)
{
    const QString trimmed = TrimBlanks(text);
    if (trimmed.isEmpty())
        return {TAddStatus::Blank, {}};
    if (!FRepository)
        return {TAddStatus::Failed, urec::traddatabasenotopen.Text()};
    TItem* added = nullptr;
    try {
        added = AddNewTask(*FRepository, FTasks, trimmed, fields);
    } catch (const std::exception& error) {
        return {TAddStatus::Failed, QString::fromUtf8(error.what())};
    }
    TasksWritten();
    // The added task shows selected, whatever a filter would hide.
    FFilterBar->Close();
    // The pair holds the task before and after the change; an added task has no before. The
    // history gets a copy, so later edits do not alter it.
    FHistory.Record({TChangeKind::Add, {{std::nullopt, *added}}});
    PageControl1->setCurrentWidget(TabSheet1);
    ListBox1->SetItemIndex(InsertSorted(ListBox1, added));
    return {TAddStatus::Added, {}};
}

// Reads the text even when the quick-add setting is off, and hands failures back to the caller
// instead of showing them.
TfrmList::TAddResult TfrmList::QuickAddTaskText(const QString& text)
{
    const TQuickAdd read = FQuickAdd->Read(text);
    return AddTaskText(read.Text, {read.Priority, DateTimeFromQDate(read.Due)});
}

// An empty string means success; otherwise the text says why nothing was taken over into the
// lists.
QString TfrmList::ImportTasks(const std::vector<TExchangeTask>& read, TExchangeFormat format)
{
    if (!FRepository)
        return urec::traddatabasenotopen.Text();
    // The import appends to FTasks, so the old count is the index of the first new task.
    const int held = FTasks.Count();
    // The leading colons pick the free function; without them the name would mean this method.
    try {
        ::ImportTasks(*FRepository, FTasks, read, format);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    TasksWritten();
    // Tasks from outside the panel may take ids that the history would put back.
    FHistory.Clear();
    FHistoryStart = &urec::tradnoundoimport;
    TItem* firstToDo = nullptr;
    for (int i = held; i < FTasks.Count(); ++i) {
        TItem* task = FTasks.Items(i);
        InsertSorted(task->Status == 2 ? ListBox2 : ListBox1, task);
        if (firstToDo == nullptr && task->Status != 2)
            firstToDo = task;
    }
    if (firstToDo != nullptr) {
        PageControl1->setCurrentWidget(TabSheet1);
        // Looked up after the loop, because later insertions may have shifted the task's place in
        // the sorted list.
        ListBox1->SetItemIndex(ListBox1->IndexOf(firstToDo));
    }
    return {};
}

void TfrmList::DeleteTask()
{
    const TSelection selected = SelectedEntry();
    // The tests run from left to right: no question without a selected task and an open database,
    // and no write without a yes. Memory is still untouched at the write, so a failure needs no
    // undo.
    if (selected.Task == nullptr || !FRepository || !ConfirmAction() ||
        !WriteThrough([&] { FRepository->Delete(*selected.Task); }))
        return;
    // The history copies the task while it still exists. The list entry goes next and the task in
    // FTasks last, so the list does not keep a pointer to a deleted task.
    FHistory.Record({TChangeKind::Delete, {{*selected.Task, std::nullopt}}});
    selected.List->Delete(selected.Index);
    // The place in FTasks is not the place in the sorted list, so it is looked up.
    const int owned = FTasks.IndexOf(selected.Task);
    if (owned >= 0)
        FTasks.Delete(owned);
    SelectAfterRemoval(selected.List, selected.Index);
}

void TfrmList::ToggleDone()
{
    const TSelection selected = SelectedEntry();
    if (!FRepository || selected.Task == nullptr)
        return;
    TItem* task = selected.Task;
    // This copy serves twice: to put the task back if the write fails, and as the before state in
    // the history.
    const TItem before = *task;
    // The list decides, not the old status: a task in ListBox1 becomes 2, done, and one in
    // ListBox2 becomes 1.
    task->Status = selected.List == ListBox1 ? 2 : 1;
    if (!WriteThrough([&] { FRepository->Update(*task); }, [&] { task->Assign(before); }))
        return;
    FHistory.Record(
        {task->Status == 2 ? TChangeKind::Complete : TChangeKind::Reopen, {{before, *task}}});
    selected.List->Delete(selected.Index);
    InsertSorted(ListOfStatus(task->Status), task);
    // The selection stays in the list the task left, near the gap, so several tasks can be ticked
    // off in a row.
    SelectAfterRemoval(selected.List, selected.Index);
}

void TfrmList::EditTask()
{
    const TSelection selected = SelectedEntry();
    if (!FRepository || selected.Task == nullptr)
        return;
    TItem* task = selected.Task;
    // The dialog works on the task itself, so the old values must be copied first. They show which
    // fields the user changed, restore memory after a failed write and go into the history.
    TItem before;
    before.Assign(*task);
    if (!TFrmItem::Execute(*task, this) ||
        !WriteThrough([&] { WriteEdits(before, *task); }, [&] { task->Assign(before); }))
        return;
    FHistory.Record({TChangeKind::Edit, {{before, *task}}});
    // Taken out and sorted in again even when the status is unchanged, since an edited text, date
    // or priority may give it another place.
    selected.List->Delete(selected.Index);
    // In the same list the task stays selected at its new place; in the other list it is only
    // inserted.
    if (task->Status == before.Status)
        selected.List->SetItemIndex(InsertSorted(selected.List, task));
    else
        InsertSorted(ListOfStatus(task->Status), task);
    FHintIndex = -1;
}

// Runs inside WriteThrough(), so a failed load or write ends in EditTask()'s undo. Example: the
// user changes the priority while sync changes the text; the stored task then gets the new text
// and the user's priority. Where both changed one field, the user's value wins.
void TfrmList::WriteEdits(const TItem& before, TItem& edited)
{
    // Sync may have changed the task, or deleted it, while the dialog was
    // open: the values the user changed go onto the task as it is now, and a
    // deleted task comes back with them.
    const std::optional<TItem> current = FRepository->LoadTask(edited.Id);
    if (!current) {
        // An update needs an existing task, so a deleted one is written again whole, under the id
        // it had.
        FRepository->Rewrite({edited}, {}, {});
        return;
    }
    TItem merged = *current;
    if (edited.Text != before.Text)
        merged.Text = edited.Text;
    if (edited.Note != before.Note)
        merged.Note = edited.Note;
    if (edited.Status != before.Status)
        merged.Status = edited.Status;
    if (edited.Priority != before.Priority)
        merged.Priority = edited.Priority;
    if (edited.DueDate != before.DueDate)
        merged.DueDate = edited.DueDate;
    FRepository->Update(merged);
    // Memory takes over the merged values, so the lists and the history show what was written,
    // sync's changes included.
    edited.Assign(merged);
}

void TfrmList::PurgeDone()
{
    if (ListBox2->Count() == 0 || !FRepository || !ConfirmAction())
        return;
    // Taken after the user's yes and before the deletion, while the done tasks are still in the
    // database.
    TakeSafetySnapshot(*FRepository, Snapshots::kPurge);
    if (!WriteThrough([&] { FRepository->DeleteDone(); }))
        return;
    TChange purge{TChangeKind::Purge, {}};
    // The tasks are copied from FTasks before any is removed, so the whole purge is one history
    // entry.
    for (const TItem* task : FTasks) {
        if (task->Status == 2)
            purge.Tasks.push_back({*task, std::nullopt});
    }
    FHistory.Record(std::move(purge));
    // The list is emptied before its tasks are deleted, so it holds no pointers to tasks that are
    // gone.
    ListBox2->Clear();
    // Runs backwards because a deletion shifts the later tasks down: removing index 3 moves 4 to
    // 3, which has been visited. Going forwards would skip that task.
    for (int i = FTasks.Count() - 1; i >= 0; --i) {
        if (FTasks.Items(i)->Status == 2)
            FTasks.Delete(i);
    }
}

// Returns an empty string on success. An error can also come from reading the tasks back, when the
// database has already been restored.
QString TfrmList::RestoreFrom(const QString& path)
{
    if (!FRepository)
        return QStringLiteral("the task database is not open");
    try {
        RestoreTasks(*FRepository, path);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    // Reported before the reload, because the database has changed even if reading it fails.
    TasksWritten();
    // The recorded steps describe tasks from before the restore and no longer fit what is stored.
    FHistory.Clear();
    FHistoryStart = &urec::tradnoundorestore;
    // The lists hold the tasks in memory: they show whatever was read.
    QString error;
    // A failure here does not return at once; the error is kept until the lists have been
    // refreshed.
    try {
        FRepository->Load(FTasks);
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    RefreshLists();
    return error;
}

// An empty string means that moving is allowed. The sort order is tested first, so with an
// automatic sort and an active filter the user hears about the sort.
QString TfrmList::MoveRefusal() const
{
    if (!IsManualSort(Params.SortBy))
        return urec::tradmanualsortrequired.Text();
    // The neighbours on screen are not those of the order.
    if (FFilterBar->Active())
        return urec::tradmovefiltered.Text();
    return {};
}

void TfrmList::RefuseMove(const QString& refusal)
{
    // While filtering, the filter line says it: the user is at the line, not
    // at a box.
    if (FFilterBar->Active())
        FFilterBar->Say(refusal);
    else
        MessageBox::ShowInformation(refusal);
}

void TfrmList::MoveTask(TListBox* list, int from, int to)
{
    const int count = list->Count();
    // Alt+Up on the first entry asks for place -1 and Alt+Down on the last for the count; both end
    // here without a message, as does a drop on the task's own place.
    if (!MoveRefusal().isEmpty() || !FRepository || from < 0 || from >= count || to < 0 ||
        to >= count || from == to)
        return;
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    // The positions of the range stay where they are along the list; the
    // tasks move through them.
    std::vector<qint32> positions;
    // The tasks of the range, the moved one first, as they were.
    std::vector<TItem*> range{list->Item(from)};
    // Only tasks between the two places change position. Moving A from 0 to 2 among A, B, C with
    // positions 10, 20, 30 collects 10, 20, 30 here; after the move B gets 10, C 20 and A 30.
    for (int k = low; k <= high; ++k) {
        positions.push_back(list->Item(k)->Pos);
        if (k != from)
            range.push_back(list->Item(k));
    }
    TChange move{TChangeKind::Move, {}};
    // Copied before the positions are handed out, so these are the old values that undoing the
    // move needs.
    for (const TItem* task : range)
        move.Tasks.push_back({*task, std::nullopt});
    // Reads the order of the list at the time of the call. The same lambda therefore sets the new
    // positions after the move and the old ones once the move is reversed.
    const auto handOn = [&] {
        std::vector<TItem*> changed;
        for (int k = low; k <= high; ++k) {
            list->Item(k)->Pos = positions[size_t(k - low)];
            changed.push_back(list->Item(k));
        }
        return changed;
    };
    // The list moves before the write, unlike in the other commands, because handOn() takes the
    // new order from it.
    list->Move(from, to);
    const auto undo = [&] {
        list->Move(to, from);
        handOn();
    };
    if (!WriteThrough([&] { FRepository->UpdatePositions(handOn()); }, undo))
        return;
    // Range and move.Tasks were filled in the same order, so equal indexes mean the same task.
    for (std::size_t i = 0; i < range.size(); ++i)
        move.Tasks[i].After = *range[i];
    FHistory.Record(std::move(move));
    list->SetItemIndex(to);
    FHintIndex = -1;
}

// ---- Keys and mouse -----------------------------------------------------

bool TfrmList::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Keys on the number pad carry this extra flag; without removing it the exact comparisons
    // below would fail for them.
    modifiers &= ~Qt::KeypadModifier;
    // An exact comparison: Alt with Shift or Ctrl is not taken as one of these commands.
    const bool alt = modifiers == Qt::AltModifier;
    const bool none = modifiers == Qt::NoModifier;
    auto* focused = qobject_cast<TListBox*>(focusWidget());
    const bool listFocused = focused == ListBox1 || focused == ListBox2;

    // The history's keys come before the panel's own. True means the key was used and must go no
    // further.
    if (HistoryKey(key, modifiers))
        return true;
    switch (key) {
    case Qt::Key_F4:
        // Window managers close the window themselves; without one the key
        // arrives here.
        if (alt)
            close();
        return alt;
    case Qt::Key_F:
        if (alt)
            ToggleDone();
        return alt;
    case Qt::Key_V:
        if (alt)
            PurgeDone();
        return alt;
    case Qt::Key_S:
        if (alt)
            OpenSyncDialog(this);
        return alt;
    case Qt::Key_P:
        // The settings window is opened only if it exists, but Alt+P counts as used either way.
        if (alt && FrmParams != nullptr) {
            FrmParams->splashinfo();
            FrmParams->exec();
        }
        return alt;
    case Qt::Key_Delete:
        // Without a focused list the key is left alone, so Delete in the entry line still deletes
        // characters.
        if (none && listFocused)
            DeleteTask();
        return none && listFocused;
    case Qt::Key_F2:
        if (none && listFocused)
            EditTask();
        return none && listFocused;
    case Qt::Key_Escape:
        // Dialogs take their own Escape; the panel's slides it out.
        if (none && FPanelShown)
            HidePanel();
        return none && FPanelShown;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // From the entry line, the arrows go into the list in front.
        if (none && focusWidget() == EditLine) {
            CurrentList()->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Plain arrows in a list are left to the list itself, which moves the selection with them.
        if (!alt || !listFocused)
            return false;
        // Asked first so that the user gets the reason; MoveTask() makes the same test but returns
        // without a word.
        if (const QString refusal = MoveRefusal(); refusal.isEmpty())
            MoveTask(focused, focused->ItemIndex(),
                     focused->ItemIndex() + (key == Qt::Key_Up ? -1 : 1));
        else
            RefuseMove(refusal);
        return true;
    case Qt::Key_F1: {
        if (!none)
            return false;
        const QString keyword = HelpKeywordOf(focusWidget());
        // A widget without a help keyword opens the page of the list.
        ShowHelp(keyword.isEmpty() ? QStringLiteral("list") : keyword);
        return true;
    }
    default:
        return false;
    }
}

bool TfrmList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        // The filter line sees a key first, then the commands, then typing into a list, and Enter
        // in the entry line last. Returning true at any step keeps the key from the steps after it
        // and from the widget.
        if (FFilterBar->KeyPress(watched, *keyEvent))
            return true;
        if (FormKeyDown(keyEvent->key(), keyEvent->modifiers()))
            return true;
        // Alt with a letter, with or without Shift, is a command key, never text.
        const Qt::KeyboardModifiers modifiers = keyEvent->modifiers() & ~Qt::KeypadModifier;
        if ((modifiers == Qt::AltModifier || modifiers == (Qt::AltModifier | Qt::ShiftModifier)) &&
            !keyEvent->text().isEmpty())
            return true;
        if (TypedIntoList(watched, *keyEvent))
            return true;
        // Ctrl+Enter adds the text exactly as typed.
        if (watched == EditLine &&
            (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter)) {
            // Ctrl makes the argument true, so quick-add reads nothing from the text; plain Enter
            // lets the setting decide.
            AddTask(modifiers.testFlag(Qt::ControlModifier));
            return true;
        }
        return false;
    }
    // Mouse events of a scrolling view arrive at its viewport, not at the list widget.
    for (TListBox* list : {ListBox1, ListBox2}) {
        if (watched == list->viewport())
            return ListMouseEvent(list, event);
    }
    return false;
}

bool TfrmList::TypedIntoList(QObject* watched, const QKeyEvent& event)
{
    if (watched != ListBox1 && watched != ListBox2)
        return false;
    // Shift and the third level of the keyboard (AltGr) type characters too.
    const Qt::KeyboardModifiers commands =
        event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const QString text = event.text();
    // Keys such as Backspace or Enter carry control characters, which are not printable, and stay
    // with the list. A space is printable and goes to the entry line.
    if (commands != Qt::NoModifier || text.isEmpty() || !text.front().isPrint())
        return false;
    // The character lands after what the entry line already holds.
    EditLine->setFocus(Qt::OtherFocusReason);
    // Moves the cursor to the end without selecting, so the new character does not replace what is
    // there.
    EditLine->end(false);
    // The filter does not own the event it was given, so a copy is sent; sendEvent() does not take
    // it over, and the unique_ptr frees it afterwards.
    const std::unique_ptr<QEvent> typed(event.clone());
    QCoreApplication::sendEvent(EditLine, typed.get());
    return true;
}

int TfrmList::DropTarget(TListBox* list, const QPoint& point) const
{
    // Tasks are dropped only within the list they were dragged from; below
    // the last entry is the end of the list.
    if (!list->viewport()->rect().contains(point))
        return -1;
    const int target = list->ItemAt(point);
    // In an empty list this gives -1, the same answer as for a point outside.
    return target >= 0 ? target : list->Count() - 1;
}

void TfrmList::ShowDropTarget(TListBox* list, const QPoint& point)
{
    // The dragged task takes the target's place: the line goes above the
    // target when the task moves up, below it when the task moves down.
    const int target = DropTarget(list, point);
    // Over the dragged task itself -1 is passed in place of a target. Dragging from 2 to 4 puts
    // the line below 4, from 2 to 0 above 0.
    list->ShowDropLine(target == FDragIndex ? -1 : target, target > FDragIndex);
}

// A press notes the entry, a move past the threshold starts the drag, and the release moves the
// task. False leaves the event to the list, so ordinary clicks keep working; true withholds it.
bool TfrmList::ListMouseEvent(TListBox* list, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Cleared at each press, so a drag whose release never arrived does not carry on.
        FDragging = false;
        FDragIndex = -1;
        // With an automatic sort the index stays -1, so the mouse starts no drag and no refusal is
        // shown.
        if (mouse->button() != Qt::LeftButton || !IsManualSort(Params.SortBy))
            return false;
        FDragIndex = list->ItemAt(mouse->position().toPoint());
        FDragStart = mouse->position().toPoint();
        if (FDragIndex >= 0)
            list->SetItemIndex(FDragIndex);
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        if (FDragIndex >= 0 && mouse->buttons().testFlag(Qt::LeftButton)) {
            // The distance adds both directions: 3 pixels across and 2 down make 5 and start the
            // drag.
            if (!FDragging && (point - FDragStart).manhattanLength() >= kDragThreshold) {
                if (const QString refusal = MoveRefusal(); !refusal.isEmpty()) {
                    // Forgotten before the refusal is shown, so further moves with the button down
                    // do not repeat it.
                    FDragIndex = -1;
                    RefuseMove(refusal);
                    return true;
                }
                FDragging = true;
            }
            if (FDragging) {
                ShowDropTarget(list, point);
                return true;
            }
        }
        ListMouseMove(list, point);
        return false;
    }
    case QEvent::MouseButtonRelease: {
        // The end of a plain click goes to the list; FDragIndex may stay set, as the next press
        // resets it.
        if (!FDragging)
            return false;
        FDragging = false;
        list->EndDrag();
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        const int target = DropTarget(list, point);
        // The sort setting is asked again, as it was last tested when the drag began. Outside the
        // list the target is -1 and the task stays where it was.
        if (IsManualSort(Params.SortBy) && target >= 0)
            MoveTask(list, FDragIndex, target);
        FDragIndex = -1;
        return true;
    }
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        EditTask();
        return true;
    default:
        return false;
    }
}
