// The panel's side of sync: rounds started from what happens in the panel,
// the tasks a round changed shown in place, and the last result in the tab's
// tooltip.

#include "services/Journal.h"
#include "services/Paths.h"
#include "store/ItemRepository.h"
#include "ui/panel/MainWindow.h"
#include "ui/panel/ScreenTab.h"
#include "ui/panel/TaskListBox.h"
#include "ui/syncdialog/FrmSync.h"

#include <QApplication>
#include <QTimer>
#include <unordered_map>

namespace {

// How often tasks changed by sync wait for an open dialog to close.
constexpr int kDialogWaitMs = 500;

} // namespace

void TfrmList::StartSync()
{
    FSyncedRetry = new QTimer(this);
    FSyncedRetry->setSingleShot(true);
    FSyncedRetry->setInterval(kDialogWaitMs);
    FSyncedRetry->callOnTimeout([this] { ApplySyncedTasks({}); });
    FSync = std::make_unique<TSyncDriver>(
        UserDataPath(QStringLiteral("config.ini")), FRepository->DatabaseFile(),
        [this](const std::vector<qint64>& ids) { ApplySyncedTasks(ids); },
        [this](const TSyncDriver::TStatus& status) { ShowSyncStatus(status); });
    FSync->Start();
}

void TfrmList::OpenSyncDialog(QWidget* parent)
{
    TFrmSync dialog(FSync.get(), UserDataPath(QStringLiteral("config.ini")),
                    UserDataPath(QStringLiteral("data/liste.db")), parent);
    dialog.exec();
}

void TfrmList::TasksWritten()
{
    if (FSync)
        FSync->LocalChange();
}

void TfrmList::ShowSyncStatus(const TSyncDriver::TStatus& status)
{
    if (!FFormTab)
        return;
    FFormTab->Panel()->setToolTip(status.ResultText());
}

void TfrmList::ApplySyncedTasks(const std::vector<qint64>& ids)
{
    FSyncedPending.insert(ids.begin(), ids.end());
    if (FSyncedPending.empty() || !FRepository)
        return;
    // A dialog keeps the task it shows as it was opened; its edits go onto
    // what the database holds when it closes, and the lists follow then.
    if (QApplication::activeModalWidget() != nullptr) {
        FSyncedRetry->start();
        return;
    }
    std::unordered_map<qint64, TItem*> held;
    for (TItem* task : FTasks)
        held.emplace(task->Id, task);
    std::unordered_map<qint64, std::optional<TItem>> rows;
    try {
        for (const qint64 id : FSyncedPending)
            rows.emplace(id, FRepository->LoadTask(id));
    } catch (const std::exception& error) {
        // The lists stay as they are; the next round tries again.
        WriteJournal(QStringLiteral("Base de données : ") + QString::fromUtf8(error.what()));
        return;
    }
    FSyncedPending.clear();

    TListBox* list = CurrentList();
    const int index = list->ItemIndex();
    const TItem* selected = index >= 0 ? list->Item(index) : nullptr;
    for (const auto& [id, row] : rows) {
        const auto task = held.find(id);
        if (row && task != held.end())
            task->second->Assign(*row);
        else if (row)
            FTasks.Add(std::make_unique<TItem>(*row));
    }
    // The lists let go of the deleted tasks before these are freed.
    ListBox1->Clear();
    ListBox2->Clear();
    const auto deleted = FTasks.TakeIf([&rows](const TItem& task) {
        const auto row = rows.find(task.Id);
        return row != rows.end() && !row->second;
    });
    RefreshLists();
    // The selected task stays selected where it now stands in its list; in
    // place of a deleted one, its neighbour.
    const int found = list->IndexOf(selected);
    if (found >= 0)
        list->SetItemIndex(found);
    else if (index >= 0)
        list->SelectNear(index);
}
