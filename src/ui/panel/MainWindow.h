#pragma once

#include "exchange/ExchangeFormat.h"
#include "store/ItemList.h"
#include "store/NewTask.h"
#include "store/UndoHistory.h"
#include "sync/SyncDriver.h"
#include "ui/common/FocusReturn.h"
#include "ui/panel/PanelScreen.h"
#include "ui/panel/PlacementWatch.h"
#include "ui/params/SettingsPanel.h"

#include <QImage>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <set>

class QKeyEvent;
class QLineEdit;
class QTabWidget;
class QTimer;
class TFilterBar;
class TFormTab;
class TItemRepository;
class TListBox;
class TQuickAddLine;
class TUndoNotice;
class TUpdateCheck;
namespace urec {
class TUserText;
}

// Receives the errors that must reach the exception journal without stopping
// the window's creation (a damaged colour in config.ini).
using TErrorReporter = std::function<void(const std::exception&)>;

// The side panel: a borderless window at the middle of one screen edge with
// the entry line and the "To do" and "Done" lists. It owns the tasks, the
// task database and the background pictures, and creates the screen tab.
class TfrmList final : public QWidget, public TSettingsPanel
{
    Q_OBJECT

public:
    explicit TfrmList(const TErrorReporter& reportError);
    ~TfrmList() override;

    // Placement (the panel at its edge, slid in or out; the tab beside it).
    void PlaceWindows() override;
    void ToggleShown();
    // Slides the panel in when it is out and gives the entry line the focus.
    void ShowPanel();
    // Slides the panel out when it is in.
    void HidePanel();
    void UpdateTabCaption();
    bool PanelShown() const { return FPanelShown; }

    // The lists.
    void RefreshLists();
    void ResortLists() override;
    int InsertSorted(TListBox* list, TItem* task);
    int ListItemHeight() const;
    TTaskCounts CountTasks() const override;
    int CountOverdue() const;
    // The texts of the first overdue tasks in the order of "To do", at most limit.
    QStringList OverdueTexts(int limit) const;
    TListBox* CurrentList() const;

    // The commands.
    // Adds the entry line's task: with what quick-add read from its text, or
    // the text as typed.
    void AddTask(bool asTyped = false);
    // Adds a task as the entry line does (trimmed, refused when blank, written
    // through, then selected in "To do") without touching the entry line and
    // without a box; Error holds why a task was not added.
    enum class TAddStatus
    {
        Added,
        Blank,
        Failed
    };
    struct TAddResult
    {
        TAddStatus Status;
        QString Error;
    };
    TAddResult AddTaskText(const QString& text, const TNewTaskFields& fields = {});
    // The same with the due day and the priority that quick-add reads from
    // the text, whether or not the entry line reads them.
    TAddResult QuickAddTaskText(const QString& text);
    // Adds the tasks read from a file that the panel does not hold yet,
    // written through in one transaction first, then shown in their lists,
    // the first one to do selected as an added task is. Returns an empty text
    // on success, else why none was added.
    QString ImportTasks(const std::vector<TExchangeTask>& read, TExchangeFormat format);
    void DeleteTask();
    void ToggleDone();
    void EditTask();
    void PurgeDone();
    // Replaces every task by those of the database at path, after a snapshot
    // of the current ones, and shows them; returns why not, with nothing
    // changed, else an empty text.
    QString RestoreFrom(const QString& path);
    void MoveTask(TListBox* list, int from, int to);
    // Why a task cannot be moved now (the sort order, a filter), empty when it can.
    QString MoveRefusal() const;
    // Tells why a task cannot be moved: in the filter line while it is open,
    // else in an information box.
    void RefuseMove(const QString& refusal);
    // Undo and redo of the changes made to the tasks in this run, each
    // written through before the lists show it and named in the entry
    // line's hint.
    void UndoChange();
    void RedoChange();

    // Keys of the panel and of the screen tab; true when the key was consumed.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    void ApplyBackground() override;

    // The offer of a newer version: an information box with Yes (opens the
    // page) and No (the version is not offered again); nothing while a modal
    // window is open.
    void UpdateAvailable(const QString& version, const QString& page);

    // Sync (none until the tasks are open): rounds in the background, the
    // tasks they changed shown in place, the last result on the tab.
    TSyncDriver* Sync() const { return FSync.get(); }
    void OpenSyncDialog(QWidget* parent) override;
    // Brings the tasks of ids in line with the database after a sync round;
    // while a dialog is open, once it has closed.
    void ApplySyncedTasks(const std::vector<qint64>& ids);

    TItemRepository* Repository() const override { return FRepository.get(); }
    const TItemList& Tasks() const { return FTasks; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    // The slid-in panel in front with the keyboard in the entry line; while
    // a box or dialog waits, that one in front with the keyboard.
    void TakeKeyboard();
    void ApplyDisplayMode();
    void OpenTasks();
    void BuildBackground();
    void ApplyWindowShape();
    // Lays out the lists' place below the entry line: what quick-add
    // understood on top, the lists, the filter line below them.
    void LayOutPages();
    void StartUpdateTimer();
    void StartSync();
    void ShowSyncStatus(const TSyncDriver::TStatus& status);
    // Every write of the panel: sync sends it within a few seconds.
    void TasksWritten();
    void UpdateTimerTimer();
    void ListMouseMove(TListBox* list, const QPoint& point);
    bool ListMouseEvent(TListBox* list, QEvent* event);
    // The index a task dragged to the point would take, -1 outside the list.
    int DropTarget(TListBox* list, const QPoint& point) const;
    void ShowDropTarget(TListBox* list, const QPoint& point);
    // Runs one repository write; on a database error undoes the change in
    // memory, shows the "Database error" box and returns false.
    bool WriteThrough(const std::function<void()>& write, const std::function<void()>& undo = {});
    // Writes what the Task dialog changed from before onto the task as the
    // database holds it now; edited then holds what was written.
    void WriteEdits(const TItem& before, TItem& edited);
    // The list in front, its selected index and task (null when none).
    struct TSelection
    {
        TListBox* List;
        int Index;
        TItem* Task;
    };
    TSelection SelectedEntry() const;
    void SelectAfterRemoval(TListBox* list, int index);
    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y; true when the key was consumed.
    bool HistoryKey(int key, Qt::KeyboardModifiers modifiers);
    // A character typed in a list starts a task: the key goes on to the entry
    // line, which takes the keyboard. True when the key was passed on.
    bool TypedIntoList(QObject* watched, const QKeyEvent& event);
    void StepHistory(bool redo);
    TListBox* ListOfStatus(int status) const;

    QLineEdit* EditLine = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    TListBox* ListBox1 = nullptr;
    TListBox* ListBox2 = nullptr;
    std::unique_ptr<TFilterBar> FFilterBar;
    TQuickAddLine* FQuickAdd = nullptr;

    TItemList FTasks;
    std::unique_ptr<TItemRepository> FRepository;
    TUndoHistory FHistory;
    // Why the history starts later than the run (an import, a restore); null
    // when it starts with the run.
    const urec::TUserText* FHistoryStart = nullptr;
    TUndoNotice* FUndoNotice = nullptr;
    TListBox* FHintList = nullptr;
    int FHintIndex = -1;
    int FDragIndex = -1;
    QPoint FDragStart;
    bool FDragging = false;
    // The picture or pattern behind the panel; null for a plain colour.
    QImage FBackground;
    bool FBackgroundReady = false;
    bool FPanelShown = false;
    int FTabThickness = 16;
    int FTabLength = 72;
    std::unique_ptr<TFormTab> FFormTab;
    TPlacementWatch FPlacementWatch;
    TPanelScreen FPanelScreen;
    // Every box and dialog opened from the panel gives the keyboard back to it.
    TFocusReturn FFocusReturn;
    QTimer* FUpdateTimer = nullptr;
    std::unique_ptr<TUpdateCheck> FUpdateCheck;
    std::unique_ptr<TSyncDriver> FSync;
    // Tasks changed by sync that the lists do not show yet.
    std::set<qint64> FSyncedPending;
    QTimer* FSyncedRetry = nullptr;
};

// The panel and the screen tab of this run (null outside their lifetime).
extern TfrmList* frmList;
