/*
 * Runs typed entry lines through the quick-add reader and checks the text that is left, the due
 * day and the priority, with today fixed to a Monday so that weekday results don't depend on when
 * the tests run. The table rows are picked by language, each gets a reader built for its own
 * locale, and one shared check compares the three results. Building a reader also switches the
 * program-wide catalogue, so it has to come before anything that uses the program's words, and the
 * fixture puts built-in English back after each test. Two more tests check the positions taken
 * from the typed text and the sentence shown to the user.
 */
#include "planning/QuickAddReader.h"

#include "planning/QuickAddSummary.h"
#include "texts/Translations.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

// Monday.
const QDate Today(2026, 12, 14);

// Loads the shipped catalogue of the language ("en": none, English built in)
// and builds the reader with its words, in the locale; the catalogue is
// unloaded again when the test ends.
class QuickAddReaderTest : public ::testing::Test
{
protected:
    // The catalogue is state of the whole process, not of the reader, so a test that left German
    // loaded would change the words that later tests get. TearDown also runs after a failed
    // assertion, which a reset at the end of each test body would not. The empty path selects
    // built-in English.
    void TearDown() override { Translations::LoadProgramCatalogue(QString()); }

    // Every case of the language, each in its locale.
    static void ExpectCases(const char* language);

    // Language and locale are separate on purpose: the language decides which words are known, the
    // locale how numeric dates are ordered. English with "C" or "en_GB", for example, keeps the
    // English words but reads "18/12" day first.
    static TQuickAddReader ReaderFor(const char* language, const char* locale)
    {
        const QString code = QString::fromLatin1(language);
        // "de" gives the path NOTAVO_LANGUAGES_DIR "/Notavo.de.po", while "en" gives an empty
        // path, as no catalogue is loaded for it.
        Translations::LoadProgramCatalogue(code == QStringLiteral("en")
                                               ? QString()
                                               : QStringLiteral(NOTAVO_LANGUAGES_DIR "/Notavo.") +
                                                     code + QStringLiteral(".po"));
        // The words are fetched only after the catalogue is loaded, since ProgramQuickAddWords()
        // takes no language and depends on what is loaded at that moment. Fetched earlier, they
        // would be those of the catalogue before.
        return TQuickAddReader(QLocale(QString::fromLatin1(locale)), ProgramQuickAddWords());
    }
};

struct TReadCase
{
    const char* Language;
    const char* Locale;
    const char* Typed;
    // What is left; nullptr when the text stays as typed.
    const char* Text;
    // A null QDate means that no due day is expected, as for "friday's report".
    QDate Due;
    // 0 means that no priority is expected; "!1" to "!4" give 1 to 4, and "!0" and "!5" stay text.
    qint32 Priority;
};

// Compares all three results even when one is wrong, because EXPECT_EQ carries on after a failure.
// The language and the typed text go into each message, since the failing line is the same for
// every row.
void ExpectRead(const TQuickAddReader& reader, const TReadCase& c)
{
    const QString typed = QString::fromUtf8(c.Typed);
    const TQuickAdd read = reader.Read(typed, Today);
    // nullptr and a given text are different expectations: with nullptr the result must equal the
    // typed line character by character. A row with a text expects the gaps closed as well: "Pay
    // rent  today  now" becomes "Pay rent now", with one space where the day stood.
    const QString text = c.Text == nullptr ? typed : QString::fromUtf8(c.Text);
    EXPECT_EQ(read.Text, text) << c.Language << " \"" << c.Typed << "\"";
    EXPECT_EQ(read.Due, c.Due) << c.Language << " \"" << c.Typed << "\"";
    EXPECT_EQ(read.Priority, c.Priority) << c.Language << " \"" << c.Typed << "\"";
}

// Each language's words and English ones, in the user's locale.
const std::initializer_list<TReadCase> Cases = {
    {"en", "en_US", "Pay rent tomorrow !1", "Pay rent", QDate(2026, 12, 15), 1},
    {"en", "en_US", "!2 Call Bob friday", "Call Bob", QDate(2026, 12, 18), 2},
    {"en", "en_US", "Call Bob on Friday", "Call Bob", QDate(2026, 12, 18), 0},
    {"en", "en_US", "Report due friday.", "Report", QDate(2026, 12, 18), 0},
    {"en", "en_US", "Send invoice 12/18/2026 !3", "Send invoice", QDate(2026, 12, 18), 3},
    {"en", "en_US", "Send invoice by 12/24", "Send invoice", QDate(2026, 12, 24), 0},
    {"en", "en_US", "Water plants +3", "Water plants", QDate(2026, 12, 17), 0},
    {"en", "en_US", "Book 2027-01-05 flight !4", "Book flight", QDate(2027, 1, 5), 4},
    {"en", "en_US", "Buy 2 tomorrow", "Buy 2", QDate(2026, 12, 15), 0},
    {"en", "en_US", "Pay rent  today  now", "Pay rent now", Today, 0},
    {"en", "en_US", "Today: tidy up", nullptr, QDate(), 0},
    // The first of each kind is taken, a later one stays text.
    {"en", "en_US", "Move monday meeting to friday !1 !2", "Move meeting to friday !2",
     QDate(2026, 12, 21), 1},
    // Texts that stay as typed.
    {"en", "en_US", "friday's report", nullptr, QDate(), 0},
    {"en", "en_US", "Friday’s report", nullptr, QDate(), 0},
    {"en", "en_US", "Fridays are long", nullptr, QDate(), 0},
    {"en", "en_US", "Prepare mon", nullptr, QDate(), 0},
    {"en", "en_US", "call 555 1234", nullptr, QDate(), 0},
    {"en", "en_US", "call +49 30 1234", nullptr, QDate(), 0},
    {"en", "en_US", "call 030 12/24", nullptr, QDate(), 0},
    {"en", "en_US", "Hello!1 world", nullptr, QDate(), 0},
    {"en", "en_US", "Buy milk !5 !0 !", nullptr, QDate(), 0},
    {"en", "en_US", "Buy milk ! 1", nullptr, QDate(), 0},
    {"en", "en_US", "Re-read 1.5 chapters", nullptr, QDate(), 0},
    // Nothing would be left.
    {"en", "en_US", "tomorrow", nullptr, QDate(), 0},
    {"en", "en_US", "on friday !1", nullptr, QDate(), 0},
    // The locale's own way with dates, and the other order where only it works.
    {"en", "C", "Trip 18 Dec 2026", "Trip", QDate(2026, 12, 18), 0},
    {"en", "C", "Trip 12/18/2026", "Trip", QDate(2026, 12, 18), 0},
    {"en", "en_GB", "Trip 18/12", "Trip", QDate(2026, 12, 18), 0},

    {"de", "de_DE", "Geschenk kaufen 24.12.", "Geschenk kaufen", QDate(2026, 12, 24), 0},
    {"de", "de_DE", "Miete zahlen morgen !1", "Miete zahlen", QDate(2026, 12, 15), 1},
    {"de", "de_DE", "Bericht am Freitag", "Bericht", QDate(2026, 12, 18), 0},
    {"de", "de_DE", "Bericht bis 18.12.2026", "Bericht", QDate(2026, 12, 18), 0},
    {"de", "de_DE", "Termin heute !2", "Termin", Today, 2},
    {"de", "de_DE", "Bericht on friday", "Bericht", QDate(2026, 12, 18), 0},
    {"de", "de_DE", "Rechnung 12/18/2026", "Rechnung", QDate(2026, 12, 18), 0},
    {"de", "de_DE", "Version 2.3 testen", nullptr, QDate(), 0},
    {"de", "de_DE", "Freitags Sport", nullptr, QDate(), 0},
    {"de", "de_DE", "Do the dishes", nullptr, QDate(), 0},
    {"de", "de_DE", "Sa. einkaufen", nullptr, QDate(), 0},

    {"fr", "fr_FR", "Payer le loyer demain !1", "Payer le loyer", QDate(2026, 12, 15), 1},
    {"fr", "fr_FR", "Rapport pour vendredi", "Rapport", QDate(2026, 12, 18), 0},
    {"fr", "fr_FR", "Appeler Marie le 24/12", "Appeler Marie", QDate(2026, 12, 24), 0},
    {"fr", "fr_FR", "Finir aujourd’hui", "Finir", Today, 0},
    {"fr", "fr_FR", "Payer le loyer tomorrow", "Payer le loyer", QDate(2026, 12, 15), 0},
    {"fr", "fr_FR", "Mercredi !3 piscine", "piscine", QDate(2026, 12, 16), 3},
    {"fr", "fr_FR", "Les vendredis du cinéma", nullptr, QDate(), 0},
    {"fr", "fr_FR", "Appeler le 01 23 45 67 89", nullptr, QDate(), 0},
};

// Defined here rather than in the class because it needs the table above. A reader is built for
// each row, as the locale can differ within a language: the English rows use en_US, C and en_GB. A
// row whose language no test passes in here would be skipped silently, so a new language needs its
// own test.
void QuickAddReaderTest::ExpectCases(const char* language)
{
    for (const TReadCase& c : Cases) {
        // The string_view makes this a comparison of characters; two const char* would be compared
        // by address.
        if (std::string_view(c.Language) == language)
            ExpectRead(ReaderFor(c.Language, c.Locale), c);
    }
}

TEST_F(QuickAddReaderTest, ReadsEnglish)
{
    ExpectCases("en");
}

TEST_F(QuickAddReaderTest, ReadsGermanAndEnglish)
{
    ExpectCases("de");
}

TEST_F(QuickAddReaderTest, ReadsFrenchAndEnglish)
{
    ExpectCases("fr");
}

TEST_F(QuickAddReaderTest, ReadsItalianAndEnglish)
{
    // The Italian rows share one locale, so a single reader serves all three. Reading them in turn
    // also shows that one line leaves nothing behind for the next: the !1 of the first must not
    // appear in the second, which expects 0.
    const TQuickAddReader reader = ReaderFor("it", "it_IT");
    ExpectRead(reader, {"it", "it_IT", "Pagare affitto domani !1", "Pagare affitto",
                        QDate(2026, 12, 15), 1});
    ExpectRead(reader,
               {"it", "it_IT", "Relazione entro venerdì", "Relazione", QDate(2026, 12, 18), 0});
    ExpectRead(reader, {"it", "it_IT", "Relazione friday", "Relazione", QDate(2026, 12, 18), 0});
}

// The stretches taken are those of the typed text, a word before the day
// included, so that the panel can mark them.
TEST_F(QuickAddReaderTest, GivesTheStretchesItTook)
{
    const TQuickAddReader reader = ReaderFor("en", "en_US");
    const TQuickAdd read = reader.Read(QStringLiteral("Pay rent tomorrow !1"), Today);
    // Spans are start and length, counted from 0: "Pay rent " takes 9 characters, so "tomorrow"
    // starts at 9 with length 8, and after the space at 17 "!1" starts at 18.
    EXPECT_EQ(read.DueSpan, (TTextSpan{9, 8}));
    EXPECT_EQ(read.PrioritySpan, (TTextSpan{18, 2}));
    const TQuickAdd before = reader.Read(QStringLiteral("!4 Call Bob on friday now"), Today);
    // "!4 Call Bob " is 12 characters long, and "on friday" is 9 with its space. The span starts
    // at "on", not at the day, and the priority in front does not shift it, as positions refer to
    // the line before anything is cut out.
    EXPECT_EQ(before.DueSpan, (TTextSpan{12, 9}));
    EXPECT_EQ(before.PrioritySpan, (TTextSpan{0, 2}));
    const TQuickAdd none = reader.Read(QStringLiteral("friday's report"), Today);
    // A default span stands for nothing taken, and with both spans at the default Understood() is
    // false.
    EXPECT_EQ(none.DueSpan, TTextSpan{});
    EXPECT_EQ(none.PrioritySpan, TTextSpan{});
    EXPECT_FALSE(none.Understood());
}

// What the panel shows under the entry line, in the program's language.
TEST_F(QuickAddReaderTest, SaysPlainlyWhatItUnderstood)
{
    // Against today, 2026-12-14, a day in the same week is shown with its weekday and no year,
    // while 5 January 2027 is shown with its year and no weekday. A line with neither day nor
    // priority gives an empty text, and one with only a priority has no separator.
    const struct
    {
        const char* Language;
        const char* Locale;
        const char* Typed;
        const char* Said;
    } cases[] = {
        {"en", "en_US", "Pay rent friday !1", "Due Fri 18 Dec · Priority: do"},
        {"en", "en_US", "Pay rent 2027-01-05", "Due 5 Jan 2027"},
        {"en", "en_US", "Pay rent !4", "Priority: eliminate"},
        {"en", "en_US", "Pay rent", ""},
        {"de", "de_DE", "Miete zahlen morgen !2", "Fällig Di. 15 Dez. · Priorität: einplanen"},
        {"fr", "fr_FR", "Payer le loyer demain !3", "Échéance mar. 15 déc. · Priorité : déléguer"},
    };
    for (const auto& c : cases) {
        // Must stay ahead of the summary: building the reader loads the catalogue that the
        // summary's own words, such as "Fällig", come from.
        const TQuickAddReader reader = ReaderFor(c.Language, c.Locale);
        const TQuickAdd read = reader.Read(QString::fromUtf8(c.Typed), Today);
        EXPECT_EQ(QuickAddSummary(read, QLocale(QString::fromLatin1(c.Locale)), Today),
                  QString::fromUtf8(c.Said))
            << c.Typed;
    }
}

} // namespace
