// The panel's undo and redo: the keys, and the lists brought in line with a
// step of the history once it is written.

#include "texts/UserTexts.h"
#include "ui/panel/MainWindow.h"
#include "ui/panel/TaskListBox.h"
#include "ui/panel/UndoNotice.h"

#include <QLineEdit>
#include <QSet>
#include <QTabWidget>

void TfrmList::UndoChange()
{
    StepHistory(false);
}

void TfrmList::RedoChange()
{
    StepHistory(true);
}

bool TfrmList::HistoryKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool undo = key == Qt::Key_Z && modifiers == Qt::ControlModifier;
    const bool redo =
        (key == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) ||
        (key == Qt::Key_Y && modifiers == Qt::ControlModifier);
    // While the entry line (or the filter line) holds text, the keys undo and
    // redo its typing.
    const auto* line = qobject_cast<const QLineEdit*>(focusWidget());
    if ((!undo && !redo) || (line != nullptr && !line->text().isEmpty()))
        return false;
    StepHistory(redo);
    return true;
}

void TfrmList::StepHistory(bool redo)
{
    if (!FRepository)
        return;
    std::optional<TUndoHistory::TStep> step;
    if (!redo && !FHistory.CanUndo() && FHistoryStart != nullptr) {
        FUndoNotice->Say(FHistoryStart->Text());
        return;
    }
    if (!WriteThrough([&] {
            step = redo ? FHistory.Redo(*FRepository, FTasks) : FHistory.Undo(*FRepository, FTasks);
        }) ||
        !step)
        return;

    TListBox* before = CurrentList();
    const int index = before->ItemIndex();
    const bool listFocused = focusWidget() == ListBox1 || focusWidget() == ListBox2;
    // One refill for the whole step, however many tasks it holds.
    RefreshLists();
    step->Removed.clear();

    // The topmost task of the step that the lists show comes into view,
    // selected; a step that leaves none keeps the list in front.
    TListBox* list = before;
    int shown = -1;
    if (!step->Present.empty()) {
        list = ListOfStatus(step->Present.front()->Status);
        const QSet<const TItem*> present(step->Present.cbegin(), step->Present.cend());
        for (int i = 0; i < list->Count() && shown < 0; ++i) {
            if (present.contains(list->Item(i)))
                shown = i;
        }
        PageControl1->setCurrentWidget(list == ListBox1 ? TabSheet1 : TabSheet2);
        list->SetItemIndex(shown);
    } else {
        SelectAfterRemoval(list, index);
    }
    if (listFocused)
        list->setFocus(Qt::OtherFocusReason);
    FUndoNotice->Show(*step->Change, redo);
}
