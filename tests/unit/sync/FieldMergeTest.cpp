// The field-by-field merge of a task's local and server copies against the
// copy last synced.
#include "sync/FieldMerge.h"

#include "../store/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A copy of a task, modified on the given day of March 2025.
TItem Copy(const char* text, const char* note, qint32 status, int dueDay, qint32 priority,
           qint32 pos, int modifiedDay)
{
    // The Id is the same in all copies and Summary leaves it out, so the cases compare the other
    // seven fields.
    TItem item;
    item.Id = 7;
    item.Text = QString::fromUtf8(text);
    item.Note = QString::fromUtf8(note);
    item.Status = status;
    // A day of 0 gives DueDate 0, which means no due date and is printed as "-" by Summary; 12
    // gives 12 March 2025.
    item.DueDate = dueDay > 0 ? DateTimeFromQDate(QDate(2025, 3, dueDay)) : 0;
    item.Priority = priority;
    item.Pos = pos;
    item.DateModification = DateTimeFromQDate(QDate(2025, 3, modifiedDay));
    return item;
}

// One string per task lets a failed comparison show all fields at once. The format "d" prints the
// day without a leading zero, so Base reads "a|n|1|10|0|5|1".
QString Summary(const TItem& item)
{
    return QStringList{item.Text,
                       item.Note,
                       QString::number(item.Status),
                       item.DueDate > 0 ? QDateFromDateTime(item.DueDate).toString("d") : "-",
                       QString::number(item.Priority),
                       QString::number(item.Pos),
                       QDateFromDateTime(item.DateModification).toString("d")}
        .join('|');
}

// The copy last synced, modified on day 1. Changed copies in the cases carry days 2 to 4, so they
// are later than this one.
const TItem Base = Copy("a", "n", 1, 10, 0, 5, 1);

// The input of one merge and its expected outcome. An empty optional is a copy that does not
// exist: as Base, a task not synced before; as Local or Remote, a task missing on that side.
struct TMergeCase
{
    const char* Name;
    std::optional<TItem> Base;
    std::optional<TItem> Local;
    std::optional<TItem> Remote;
    // "text|note|status|due day|priority|pos|modified day"; empty: deleted.
    QString Expected;
    // Each lost value as "field=value local" or "field=value server".
    QStringList Lost;
    // Set where one side deleted the task and the other changed it: the change wins and the task
    // stays. If the other side left it unchanged, the deletion stands and this remains false.
    bool DeletionUndone = false;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside
// TMergeCase. Without it, failures would show the raw bytes of the struct.
void PrintTo(const TMergeCase& c, std::ostream* out)
{
    *out << c.Name;
}

class FieldMerge : public testing::TestWithParam<TMergeCase>
{
};

// A field changed on one side takes that side's value. One changed differently on both goes to the
// copy modified later, and to the server on a tie. In "DifferentFieldsOnEachSide" the note and due
// day 12 come from the local copy, status 2, priority 3 and position 9 from the server, and the
// later day, 3, is kept.
TEST_P(FieldMerge, TakesEachChangeAndNamesWhatLost)
{
    const TMergeCase& c = GetParam();
    const TMergeResult result = MergeTask(c.Base, c.Local, c.Remote);
    // A missing task compares as an empty string. An existing one cannot be mistaken for it, since
    // Summary writes six separators even around empty fields.
    EXPECT_EQ(result.Task ? Summary(*result.Task) : QString(), c.Expected);
    QStringList lost;
    // The last word names the side whose value was dropped. The order counts in the comparison, so
    // a case has to list its lost values as the merge reports them, such as text before due date.
    for (const TLostValue& value : result.Lost)
        lost.append(FieldName(value.Field) + "=" + value.Value +
                    (value.LocalLost ? " local" : " server"));
    EXPECT_EQ(lost, c.Lost);
    EXPECT_EQ(result.DeletionUndone, c.DeletionUndone);
}

// Take "ConflictsAndOneSidedChangesTogether": both sides changed the text, and the server's day 4
// beats the local day 3. The note changed on the server only and the status locally only, so "n 2"
// and 2 both survive. The due date was cleared locally and moved to 14 on the server; 14 wins, and
// the lost value is empty, hence "due date= local".
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldMerge,
    testing::Values(
        TMergeCase{"NothingChanged", Base, Base, Base, "a|n|1|10|0|5|1", {}},
        TMergeCase{
            "LocalTextChanged", Base, Copy("b", "n", 1, 10, 0, 5, 3), Base, "b|n|1|10|0|5|3", {}},
        TMergeCase{"ServerStatusChanged",
                   Base,
                   Base,
                   Copy("a", "n", 2, 10, 0, 5, 4),
                   "a|n|2|10|0|5|4",
                   {}},
        TMergeCase{"DifferentFieldsOnEachSide",
                   Base,
                   Copy("a", "note 2", 1, 12, 0, 5, 3),
                   Copy("a", "n", 2, 10, 3, 9, 2),
                   "a|note 2|2|12|3|9|3",
                   {}},
        TMergeCase{"SameFieldLaterLocal",
                   Base,
                   Copy("local", "n", 1, 10, 0, 5, 4),
                   Copy("server", "n", 1, 10, 0, 5, 3),
                   "local|n|1|10|0|5|4",
                   {"text=server server"}},
        TMergeCase{"SameFieldLaterServer",
                   Base,
                   Copy("local", "n", 1, 10, 0, 5, 3),
                   Copy("server", "n", 1, 11, 0, 5, 4),
                   "server|n|1|11|0|5|4",
                   {"text=local local"}},
        TMergeCase{"SameFieldSameTimeGoesToTheServer",
                   Base,
                   Copy("a", "n", 1, 10, 2, 5, 3),
                   Copy("a", "n", 1, 10, 4, 5, 3),
                   "a|n|1|10|4|5|3",
                   {"priority=2 local"}},
        TMergeCase{"BothSidesTheSameChange",
                   Base,
                   Copy("b", "n", 2, 10, 0, 5, 3),
                   Copy("b", "n", 2, 10, 0, 5, 4),
                   "b|n|2|10|0|5|4",
                   {}},
        TMergeCase{"ConflictsAndOneSidedChangesTogether",
                   Base,
                   Copy("local", "n", 2, 0, 0, 5, 3),
                   Copy("server", "n 2", 1, 14, 0, 5, 4),
                   "server|n 2|2|14|0|5|4",
                   {"text=local local", "due date= local"}},
        TMergeCase{"DeletedLocallyChangedOnTheServer",
                   Base,
                   std::nullopt,
                   Copy("a", "n", 2, 10, 0, 5, 4),
                   "a|n|2|10|0|5|4",
                   {},
                   true},
        TMergeCase{"DeletedOnTheServerChangedLocally",
                   Base,
                   Copy("b", "n", 1, 10, 0, 5, 3),
                   std::nullopt,
                   "b|n|1|10|0|5|3",
                   {},
                   true},
        TMergeCase{"DeletedLocallyUnchangedOnTheServer", Base, std::nullopt, Base, "", {}},
        TMergeCase{"DeletedOnTheServerUnchangedLocally", Base, Base, std::nullopt, "", {}},
        TMergeCase{"DeletedOnBothSides", Base, std::nullopt, std::nullopt, "", {}},
        // Never synced: whatever differs counts as changed on both sides.
        TMergeCase{"NoBaseLaterWins",
                   std::nullopt,
                   Copy("a", "n", 1, 10, 0, 5, 3),
                   Copy("a", "m", 2, 10, 0, 5, 2),
                   "a|n|1|10|0|5|3",
                   {"note=m server", "status=done server"}},
        TMergeCase{"NoBaseServerOnly",
                   std::nullopt,
                   std::nullopt,
                   Copy("s", "", 1, 0, 0, 0, 2),
                   "s||1|-|0|0|2",
                   {}}));

} // namespace
