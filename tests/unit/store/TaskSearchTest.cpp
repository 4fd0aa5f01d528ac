/*
 * Checks the two sides of the task search. FoldForSearch reduces a text to lower case without
 * accents, and TTaskSearch looks for the words of a query in a text that the caller has folded
 * beforehand. The query itself is passed in as typed, so SetQuery has to fold it in the same way.
 */
#include "store/TaskSearch.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct TFoldCase
{
    const char* Name;
    QString Text;
    QString Folded;
};

TEST(FoldForSearch, DropsAccentsAndCaseKeepsOtherLetters)
{
    // Only accents that Unicode can split off are dropped: in "Łódź" the ó and ź lose theirs,
    // while Ł, like Ø, merely becomes lower case.
    const TFoldCase cases[] = {
        {"capitals", QStringLiteral("Buy MILK"), QStringLiteral("buy milk")},
        {"precomposed accents", QStringLiteral("Éléonore à Zürich"),
         QStringLiteral("eleonore a zurich")},
        {"combining accents", QStringLiteral("Cafe\u0301"), QStringLiteral("cafe")},
        {"dotted capital I", QStringLiteral("İstanbul"), QStringLiteral("istanbul")},
        {"ligature", QStringLiteral("ﬁle"), QStringLiteral("file")},
        {"letters without a decomposition", QStringLiteral("Øre Łódź"), QStringLiteral("øre łodz")},
        {"Greek", QStringLiteral("ΆΘΗΝΑ"), QStringLiteral("αθηνα")},
        {"line breaks and digits stay", QStringLiteral("Room 12\nFloor 3"),
         QStringLiteral("room 12\nfloor 3")},
    };
    for (const TFoldCase& test : cases)
        EXPECT_EQ(FoldForSearch(test.Text), test.Folded) << test.Name;
}

TEST(TaskSearch, EveryWordMustBeFoundInAnyOrder)
{
    const QString folded = FoldForSearch(QStringLiteral("Réserver l'hôtel\nÀ Zürich, deux nuits"));
    // A word may lie inside a longer one, as "HOTEL" does in "l'hotel". Words are not joined
    // across gaps, so "hotelzurich" fails.
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {" \t ", true},
        {"HOTEL", true},
        {"zurich  hotel", true},
        {"nuits\tréserver", true},
        {"hôtel zürich deux", true},
        {"hotel paris", false},
        {"hotelzurich", false},
        {"l'hotel a", true},
    };
    // One object serves all queries, so each SetQuery must replace the words of the one before.
    TTaskSearch search;
    for (const auto& [typed, matches] : cases) {
        search.SetQuery(QString::fromUtf8(typed));
        // A query of blanks holds no words and lets every text through; IsEmpty answers for it
        // before Matches is asked.
        EXPECT_EQ(search.IsEmpty() || search.Matches(folded), matches) << typed;
    }
    EXPECT_EQ(SearchWords(QStringLiteral("  Été\tCAFÉ  ")),
              (QStringList{QStringLiteral("ete"), QStringLiteral("cafe")}));
}

} // namespace
