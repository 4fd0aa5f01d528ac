// The information tree: which program, database and system the user runs.

#include "platform/ExecutablePath.h"
#include "platform/OsInfo.h"
#include "services/AppVersion.h"
#include "store/ItemRepository.h"
#include "texts/UserTexts.h"
#include "ui/params/FrmParams.h"
#include "ui/params/SettingsPanel.h"

#include <QFileInfo>
#include <QTreeWidget>

namespace {

// "label" + " " + value.
QString Line(const urec::TUserText& label, const QString& value)
{
    return label.Text() + QLatin1Char(' ') + value;
}

void AddChild(QTreeWidgetItem* parent, const QString& text)
{
    // The parent item owns the new one, so no pointer is kept; clearing the tree deletes it.
    new QTreeWidgetItem(parent, {text});
}

} // namespace

void TFrmParams::splashinfo()
{
    // Deletes the items of the previous call, so that a rebuild does not list everything twice.
    TreeView1->clear();
    auto* application = new QTreeWidgetItem(TreeView1, {urec::tradinfoapplication.Text()});
    auto* database = new QTreeWidgetItem(TreeView1, {urec::tradinfodatabase.Text()});
    auto* system = new QTreeWidgetItem(TreeView1, {urec::tradsytem.Text()});

    AddChild(application,
             Line(urec::tradinfoname, QFileInfo(Platform::ExecutablePath()).fileName()));
    AddChild(application, Line(urec::tradinfoversion, GetAppVersion()));

    // No panel and a panel without a repository end the same way: the tree says the database is
    // not open.
    TItemRepository* repository = FPanel != nullptr ? FPanel->Repository() : nullptr;
    if (repository != nullptr) {
        QString version;
        // A failed version query costs only its own line, which then shows "?" and the error text;
        // the file and the task counts still follow.
        try {
            version = Line(urec::tradsqliteversion, repository->SQLiteVersion());
        } catch (const std::exception& error) {
            version = urec::tradsqliteversion.Text() + QStringLiteral(" ? (") +
                      QString::fromUtf8(error.what()) + QLatin1Char(')');
        }
        AddChild(database, version);
        AddChild(database, Line(urec::traddatabasefile, repository->DatabaseFile()));
        // FPanel needs no check of its own: a repository that is not null can only have come from
        // it.
        const TSettingsPanel::TTaskCounts counts = FPanel->CountTasks();
        AddChild(database, Line(urec::tradtaskstodo, QString::number(counts.ToDo)));
        AddChild(database, Line(urec::tradtasksdone, QString::number(counts.Done)));
    } else {
        AddChild(database, urec::traddatabasenotopen.Text());
    }

    AddChild(system, Platform::GetOSCible());
    // An empty version means it is not known, and the line is left out rather than shown as a
    // label without a value.
    if (const QString version = Platform::GetOSVersion(); !version.isEmpty())
        AddChild(system, Line(urec::tradinfoversion, version));

    // New items start collapsed, so the database branch has to be opened again after each rebuild.
    database->setExpanded(true);
}
