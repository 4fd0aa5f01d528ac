// Importing into a real database adds the new tasks with every value, as
// they were exported, and skips the tasks it holds already.
#include "exchange/TaskImport.h"

#include "../store/TestDatabase.h"
#include "ExchangeSamples.h"
#include "store/ItemRepository.h"

#include <gtest/gtest.h>

namespace {

class TaskImport : public testing::TestWithParam<TExchangeFormat>
{
};

// Imports one file into an empty database, reads the rows back through a second repository, then
// imports again to show that nothing is added twice.
TEST_P(TaskImport, AddsTheNewTasksOnceWithTheirValues)
{
    TItemList exported;
    FillSamples(exported);
    const QByteArray file = WriteTasks(GetParam(), ExportOrder(exported));

    // Outlives both repositories. The first is closed at the end of the inner block, so the
    // comparison rests on what was stored, not on the list that ImportTasks filled.
    TTestDatabase database;
    {
        TItemRepository repository(database.Path());
        TItemList tasks;
        const TImportPlan plan =
            ImportTasks(repository, tasks, ReadTasks(GetParam(), file), GetParam());
        EXPECT_EQ(plan.Added.size(), std::size_t(exported.Count()));
        EXPECT_EQ(plan.Skipped, 0);
        EXPECT_EQ(tasks.Count(), exported.Count());
    }

    TItemRepository repository(database.Path());
    TItemList stored;
    repository.Load(stored);
    ASSERT_EQ(stored.Count(), exported.Count());
    // Pairs tasks by index, so loading must give them back in the order of the samples.
    for (int i = 0; i < stored.Count(); ++i) {
        const TItem& sent = *exported.Items(i);
        const TItem& got = *stored.Items(i);
        SCOPED_TRACE(sent.Text.toStdString());
        EXPECT_EQ(got.Text, sent.Text);
        EXPECT_EQ(got.Note, sent.Note);
        EXPECT_EQ(got.Status, sent.Status);
        EXPECT_EQ(got.Priority, sent.Priority);
        EXPECT_EQ(got.DueDate, sent.DueDate);
        EXPECT_EQ(got.Pos, sent.Pos);
        const bool days = GetParam() == TExchangeFormat::TodoTxt;
        // The tolerance is in days: 1e-6 is about 0.09 seconds, well below the whole seconds of
        // the samples.
        EXPECT_NEAR(got.DateCreation, days ? DateOf(sent.DateCreation) : sent.DateCreation, 1e-6);
    }

    // The same file again, and the database's own export: nothing new.
    TItemList tasks;
    // The import compares the file with this list, so it must hold the stored tasks first. Left
    // empty, it would make every task look new.
    repository.Load(tasks);
    const TImportPlan again =
        ImportTasks(repository, tasks, ReadTasks(GetParam(), file), GetParam());
    EXPECT_TRUE(again.Added.empty());
    EXPECT_EQ(again.Skipped, exported.Count());
    // This export is made from the loaded tasks, so a value altered by storing it would show up as
    // a task not recognised.
    const QByteArray own = WriteTasks(GetParam(), ExportOrder(tasks));
    EXPECT_TRUE(
        ImportTasks(repository, tasks, ReadTasks(GetParam(), own), GetParam()).Added.empty());
    // Counts the rows in the table itself, which would reveal a row written without being reported
    // in a plan.
    EXPECT_EQ(database.Value(QStringLiteral("SELECT count(*) FROM liste")).toInt(),
              exported.Count());
}

INSTANTIATE_TEST_SUITE_P(Formats, TaskImport,
                         testing::Values(TExchangeFormat::ICalendar, TExchangeFormat::Csv,
                                         TExchangeFormat::TodoTxt),
                         [](const auto& info) { return FormatName(info.param).toStdString(); });

// Works on the plan alone, without a database. Of the five tasks read, two are new and three are
// skipped: one of white space only, one equal to a held task, and one with a held task's UID.
TEST(TaskImportPlan, PlacesNewTasksAfterTheHeldOnesInTheFileOrder)
{
    TItemList held;
    FillSamples(held);
    std::vector<TExchangeTask> read(3);
    read[0].Item.Text = QStringLiteral("second");
    // Positions in the file only decide the order among the new tasks. With six tasks held, 10 and
    // 20 become 7 and 8.
    read[0].Item.Pos = 20;
    read[1].Item.Text = QStringLiteral("first");
    read[1].Item.Pos = 10;
    read[2].Item.Text = QStringLiteral("   ");
    // Carries no UID, so it can be recognised only by its values.
    read.push_back({*held.Items(2), QString()});
    // The opposite case: its text matches no held task, so only the UID can identify it.
    read.push_back({TItem{}, StableUid(*held.Items(0))});
    read.back().Item.Text = QStringLiteral("renamed but the same UID");

    const TImportPlan plan = PlanImport(held, read, TExchangeFormat::ICalendar);

    ASSERT_EQ(plan.Added.size(), 2U);
    EXPECT_EQ(plan.Added[0].Text, QStringLiteral("first"));
    EXPECT_EQ(plan.Added[0].Pos, held.Count() + 1);
    EXPECT_EQ(plan.Added[1].Text, QStringLiteral("second"));
    EXPECT_EQ(plan.Added[1].Pos, held.Count() + 2);
    // The test set neither status nor creation stamp on this task, yet the plan must hold it as to
    // do and with a stamp.
    EXPECT_EQ(plan.Added[0].Status, 1);
    EXPECT_GT(plan.Added[0].DateCreation, 0);
    EXPECT_EQ(plan.Skipped, 3);
}

} // namespace
