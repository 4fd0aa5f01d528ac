#include "ParamsFixture.h"
#include "platform/ExecutablePath.h"
#include "platform/OsInfo.h"
#include "services/AppVersion.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;

namespace {

class InfoTreeTest : public ParamsTest
{
protected:
    // Each root as "text [+]" (expanded) or "text [-]", then its children.
    QStringList Lines() const
    {
        const auto* tree = Control<QTreeWidget>("TreeView1");
        QStringList lines;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* root = tree->topLevelItem(i);
            lines << root->text(0) + (root->isExpanded() ? u" [+]"_s : u" [-]"_s);
            for (int k = 0; k < root->childCount(); ++k)
                lines << u"  "_s + root->child(k)->text(0);
        }
        return lines;
    }
    static QStringList SystemLines()
    {
        QStringList lines{u"System [-]"_s, u"  "_s + Platform::GetOSCible()};
        if (!Platform::GetOSVersion().isEmpty())
            lines << u"  Version: "_s + Platform::GetOSVersion();
        return lines;
    }
};

TEST_F(InfoTreeTest, ShowsProgramDatabaseAndSystemWithCurrentCounts)
{
    OpenBoth({}, {{u"a"_s, 1}, {u"b"_s, 2}, {u"c"_s, 1}});
    const QStringList head{u"Application [-]"_s,
                           u"  Name: "_s + QFileInfo(Platform::ExecutablePath()).fileName(),
                           u"  Version: 1.0.0.18"_s,
                           u"Database [+]"_s,
                           u"  SQLite version: "_s + QString::fromLatin1(sqlite3_libversion()),
                           u"  File: "_s + DatabasePath()};
    const QStringList before = head + QStringList{u"  Tasks to do: 2"_s, u"  Completed tasks: 1"_s};
    EXPECT_EQ(Lines(), before + SystemLines());
    EXPECT_EQ(GetAppVersion(), u"1.0.0.18"_s);

    // A task added and one completed; the tree is rebuilt before each showing.
    Edit()->setText(u"d"_s);
    Panel->AddTask();
    Focus(List1(), 0);
    Panel->ToggleDone();
    Dialog->splashinfo();
    const QStringList after = head + QStringList{u"  Tasks to do: 2"_s, u"  Completed tasks: 2"_s};
    EXPECT_EQ(Lines(), after + SystemLines());
}

// No line is cut: the column takes the width of the longest one, so a line
// wider than the tree (a long database path) can be scrolled to.
TEST_F(InfoTreeTest, TheColumnIsAsWideAsTheLongestLine)
{
    OpenBoth({});
    Dialog->show();
    QCoreApplication::processEvents();
    const auto* tree = Control<QTreeWidget>("TreeView1");
    int longest = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        longest = std::max(longest, tree->fontMetrics().horizontalAdvance((*it)->text(0)));
    EXPECT_GT(longest, tree->header()->defaultSectionSize());
    EXPECT_GE(tree->columnWidth(0), longest + tree->indentation());
}

TEST_F(InfoTreeTest, WithoutADatabaseTheTreeSaysSo)
{
    // No panel at all.
    WriteConfig({});
    Dialog = std::make_unique<TFrmParams>(nullptr);
    EXPECT_EQ(Lines().mid(3, 2),
              (QStringList{u"Database [+]"_s, u"  The database is not open."_s}));
    Dialog.reset();

    // A panel whose database could not be opened.
    Boxes.Queue("btnOK");
    Open();
    OpenDialog();
    EXPECT_EQ(Lines().mid(3, 2),
              (QStringList{u"Database [+]"_s, u"  The database is not open."_s}));
    Boxes.Take();
}

TEST(OsInfo, NamesTheSystemAndItsKernel)
{
    EXPECT_FALSE(Platform::GetOSCible().isEmpty());
    // The kernel release, as uname -r gives it: "6.1.0-27-amd64".
    EXPECT_TRUE(Platform::GetOSVersion().front().isDigit())
        << Platform::GetOSVersion().toStdString();
}

} // namespace
