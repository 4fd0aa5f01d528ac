/*
 * Checks the two steps from a help keyword to a file: HelpPageFor gives the page's name, and
 * FindHelpFile looks for that page in the language folders below a help root. The fixture builds
 * small help trees of empty files in a temporary folder, since the tests look at which page is
 * chosen and not at its content.
 */
#include "services/HelpPages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(HelpPages, KeywordsMapToPagesAfterLowerCasing)
{
    const struct
    {
        const char* Keyword;
        // An unknown keyword and an empty one are both expected to give bienvenue.html.
        const char* Page;
    } cases[] = {
        {"edit", "principale-saisie.html"},
        {"EDIT", "principale-saisie.html"},
        {"DemarrageRapide", "demarrage-rapide.html"},
        {"itemdue", "detail-echeance.html"},
        {"parameters", "fenetre-parametres.html"},
        {"no such keyword", "bienvenue.html"},
        {"", "bienvenue.html"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(HelpPageFor(QString::fromLatin1(test.Keyword)), QString::fromLatin1(test.Page))
            << test.Keyword;
}

class HelpFolders : public ::testing::Test
{
protected:
    // Makes an empty page. A failed ASSERT leaves this helper but not the test that called it.
    void Page(const QString& language, const QString& page)
    {
        QDir().mkpath(Root() + language);
        QFile file(Root() + language + QLatin1Char('/') + page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Ends with a slash, because the language is appended directly.
    QString Root() const { return FRoot.path() + QStringLiteral("/help/"); }

    QTemporaryDir FRoot;
};

// Pages are added from the last choice to the first, so each new one must win over those already
// there: "de" gives the French page, then the English one, then its own.
TEST_F(HelpFolders, UserLanguageThenEnglishThenFrench)
{
    const QString page = QStringLiteral("principale-saisie.html");
    Page(QStringLiteral("fr"), page);
    EXPECT_EQ(FindHelpFile(Root(), QStringLiteral("de"), QStringLiteral("edit")).Path,
              Root() + QStringLiteral("fr/") + page);
    Page(QStringLiteral("en"), page);
    EXPECT_EQ(FindHelpFile(Root(), QStringLiteral("de"), QStringLiteral("edit")).Path,
              Root() + QStringLiteral("en/") + page);
    Page(QStringLiteral("de"), page);
    // The code is in capitals and the folder is not, so the expected path also shows that case is
    // ignored.
    const THelpFile found = FindHelpFile(Root(), QStringLiteral("DE"), QStringLiteral("edit"));
    EXPECT_TRUE(found.Found);
    EXPECT_EQ(found.Path, Root() + QStringLiteral("de/") + page);
}

TEST_F(HelpFolders, MissingEverywhereReportsTheFrenchPath)
{
    // Nothing was created, yet the path still names the page for "list" in the last folder tried.
    const THelpFile missing = FindHelpFile(Root(), QStringLiteral("de"), QStringLiteral("list"));
    EXPECT_FALSE(missing.Found);
    EXPECT_EQ(missing.Path, Root() + QStringLiteral("fr/fenetre-principale.html"));
}

TEST_F(HelpFolders, LanguageThatIsNotAPlainCodeNeverReachesThePath)
{
    // A page outside the help folder that a crafted code would reach.
    QDir().mkpath(FRoot.path() + QStringLiteral("/outside"));
    QFile outside(FRoot.path() + QStringLiteral("/outside/bienvenue.html"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    Page(QStringLiteral("en"), QStringLiteral("bienvenue.html"));
    // Joined to the root, "../outside" would lead to the page made above. The keyword "x" is
    // unknown and so asks for bienvenue.html, the name of both files.
    for (const char* code : {"../outside", "/tmp", "de/..", "fr\\..", ""}) {
        const THelpFile file = FindHelpFile(Root(), QString::fromLatin1(code), QStringLiteral("x"));
        EXPECT_EQ(file.Path, Root() + QStringLiteral("en/bienvenue.html")) << code;
    }
}
