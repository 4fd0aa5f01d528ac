/*
 * Checks how a PO catalogue is read and searched, first from text in memory and then from files on
 * disk. Most of the work is one table: each row gives catalogue text, an identifier to look up and
 * the translation expected, and one parameterised test parses the text afresh and compares.
 * Separate tests cover input that is no catalogue at all, the English text kept with an entry, and
 * the limits of file reading. The tests share only constant data, so they can run in any order.
 */
#include "texts/PoCatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// One row of the lookup table. Name becomes part of the test name, so it has to be unique and made
// of letters, digits or underscores.
struct TLookupCase
{
    const char* Name;
    // A std::string, not a C string, so that a row can hold a NUL byte inside its text. The RawNul
    // row passes the length 40 explicitly because a plain literal would be cut at the NUL.
    std::string Content;
    const char* Identifier;
    std::optional<QString> Expected; // nullopt: no translation, English stays
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter. Without
// it, a failure would show the raw bytes of the struct.
void PrintTo(const TLookupCase& lookup, std::ostream* out)
{
    *out << lookup.Name;
}

class PoLookup : public ::testing::TestWithParam<TLookupCase>
{
};

// Each row is parsed into its own catalogue, so nothing carries over from one case to the next.
// The entry pointer is used only while that catalogue is alive.
TEST_P(PoLookup, FindsTheTranslationOfTheIdentifier)
{
    const TLookupCase& lookup = GetParam();
    const TPoCatalogue catalogue = TPoCatalogue::FromContent(lookup.Content);
    const TPoEntry* entry = catalogue.Find(QString::fromUtf8(lookup.Identifier));
    // A text without a usable translation has to give a null pointer, not an entry with an empty
    // Translation. Callers can then take null as the sign to keep English.
    if (!lookup.Expected) {
        EXPECT_EQ(entry, nullptr);
        return;
    }
    // ASSERT leaves the test here on null, since the next line dereferences the pointer.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Translation, *lookup.Expected);
}

// Shared by several rows. It opens with the usual PO header, an entry with an empty msgid and no
// reference, so these rows also show that a header does not disturb the entries after it.
const std::string TwoEntries = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: urec.tradsytem
msgid "System"
msgstr "Système"

#: urec.tradpostop
msgid "Top"
msgstr "Haut"
)";

INSTANTIATE_TEST_SUITE_P(
    Entries, PoLookup,
    ::testing::Values(
        TLookupCase{"Identifier", TwoEntries, "urec.tradsytem", u"Système"_s},
        TLookupCase{"SecondEntry", TwoEntries, "urec.tradpostop", u"Haut"_s},
        TLookupCase{"IdentifierInAnyCase", TwoEntries, "URec.TradSytem", u"Système"_s},
        TLookupCase{"ReferenceInAnyCase",
                    "#: TfrmList.TabSheet1.Caption\nmsgid \"To do\"\n"
                    "msgstr \"À faire\"\n",
                    "tfrmlist.tabsheet1.caption", u"À faire"_s},
        TLookupCase{"MissingEntry", TwoEntries, "urec.tradposleft", std::nullopt},
        TLookupCase{"MatchedByIdentifierNotText", "#: urec.a\nmsgid \"Top\"\nmsgstr \"Haut\"\n",
                    "Top", std::nullopt},
        TLookupCase{"SeveralReferencesOnOneLine",
                    "#: urec.tradbgpattern tfrmparams.label8.caption\n"
                    "msgid \"Pattern\"\nmsgstr \"Motif\"\n",
                    "tfrmparams.label8.caption", u"Motif"_s},
        TLookupCase{"ReferencesOnSeveralLines",
                    "#: urec.first\n#: urec.second\nmsgid \"Pattern\"\nmsgstr \"Motif\"\n",
                    "urec.first", u"Motif"_s},
        TLookupCase{"RepeatedIdentifierFirstEntryWins",
                    "#: urec.a\nmsgid \"A\"\nmsgstr \"Un\"\n\n"
                    "#: urec.b urec.a\nmsgid \"A\"\nmsgstr \"Deux\"\n",
                    "urec.a", u"Un"_s},
        TLookupCase{
            "EntriesWithoutBlankLine",
            "#: urec.a\nmsgid \"A\"\nmsgstr \"Un\"\n#: urec.b\nmsgid \"B\"\nmsgstr \"Deux\"\n",
            "urec.b", u"Deux"_s},
        TLookupCase{"MultiLineStrings",
                    "#: urec.long\nmsgid \"\"\n\"First line\\n\"\n\"second line\"\n"
                    "msgstr \"\"\n\"Première ligne\\n\"\n   \"seconde ligne\"\n",
                    "urec.long", u"Première ligne\nseconde ligne"_s},
        TLookupCase{"Escapes",
                    R"(#: urec.esc
msgid "x"
msgstr "tab\there \"quoted\" back\\slash cr\r nl\n oct\303\251 hex\xc3\xa9")",
                    "urec.esc", u"tab\there \"quoted\" back\\slash cr\r nl\n octé hexé"_s},
        TLookupCase{"Fuzzy", "#: urec.a\n#, fuzzy\nmsgid \"A\"\nmsgstr \"Un\"\n", "urec.a",
                    std::nullopt},
        TLookupCase{"FuzzyAmongFlags",
                    "#: urec.a\n#, c-format, fuzzy\nmsgid \"A\"\nmsgstr \"Un\"\n", "urec.a",
                    std::nullopt},
        TLookupCase{"OtherFlags", "#: urec.a\n#, c-format\nmsgid \"%s\"\nmsgstr \"« %s »\"\n",
                    "urec.a", u"« %s »"_s},
        TLookupCase{"EmptyTranslation", "#: urec.a\nmsgid \"A\"\nmsgstr \"\"\n", "urec.a",
                    std::nullopt},
        TLookupCase{"NoTranslationKeyword", "#: urec.a\nmsgid \"A\"\n\n", "urec.a", std::nullopt},
        TLookupCase{"HeaderIgnored", "#: urec.header\nmsgid \"\"\nmsgstr \"Language: fr\\n\"\n",
                    "urec.header", std::nullopt},
        TLookupCase{"ContextBeforeText",
                    "#: urec.a\nmsgctxt \"urec.a\"\nmsgid \"A\"\nmsgstr \"Un\"\n", "urec.a",
                    u"Un"_s},
        TLookupCase{"PluralTakesFirstForm",
                    "#: urec.n\nmsgid \"%s task\"\nmsgid_plural \"%s tasks\"\n"
                    "msgstr[0] \"%s tâche\"\nmsgstr[1] \"%s tâches\"\n",
                    "urec.n", u"%s tâche"_s},
        TLookupCase{"WindowsLineEndingsAndByteOrderMark",
                    "\xEF\xBB\xBF#: urec.a\r\nmsgid \"A\"\r\nmsgstr \"Un\"\r\n", "urec.a", u"Un"_s},
        TLookupCase{"ObsoleteEntry", "#: urec.a\n#~ msgid \"A\"\n#~ msgstr \"Un\"\n", "urec.a",
                    std::nullopt},
        TLookupCase{
            "UnterminatedStringDropsItsEntry",
            "#: urec.a\nmsgid \"A\"\nmsgstr \"Un\n\n#: urec.b\nmsgid \"B\"\nmsgstr \"Deux\"\n",
            "urec.a", std::nullopt},
        TLookupCase{
            "UnterminatedStringKeepsOtherEntries",
            "#: urec.a\nmsgid \"A\"\nmsgstr \"Un\n\n#: urec.b\nmsgid \"B\"\nmsgstr \"Deux\"\n",
            "urec.b", u"Deux"_s},
        TLookupCase{"UnknownEscape", "#: urec.a\nmsgid \"A\"\nmsgstr \"U\\qn\"\n", "urec.a",
                    std::nullopt},
        TLookupCase{"TextAfterClosingQuote", "#: urec.a\nmsgid \"A\"\nmsgstr \"Un\" extra\n",
                    "urec.a", std::nullopt},
        // A second translation in one entry, and NUL characters however
        // written, leave the English text.
        TLookupCase{"RepeatedMsgstr",
                    "#: urec.a\nmsgid \"Done\"\nmsgstr \"Terminées\"\nmsgstr \"Faites\"\n",
                    "urec.a", std::nullopt},
        TLookupCase{"RepeatedFirstPluralForm",
                    "#: urec.n\nmsgid \"%s task\"\nmsgid_plural \"%s tasks\"\n"
                    "msgstr[0] \"%s tâche\"\nmsgstr[1] \"%s tâches\"\nmsgstr[0] \"x\"\n",
                    "urec.n", std::nullopt},
        TLookupCase{"RepeatedMsgstrKeepsTheNextEntry",
                    "#: urec.a\nmsgid \"A\"\nmsgstr \"Un\"\nmsgstr \"Deux\"\n\n"
                    "#: urec.b\nmsgid \"B\"\nmsgstr \"Bé\"\n",
                    "urec.b", u"Bé"_s},
        TLookupCase{"OctalNul", "#: urec.a\nmsgid \"Done\"\nmsgstr \"Termin\\0ées\"\n", "urec.a",
                    std::nullopt},
        TLookupCase{"HexNul", "#: urec.a\nmsgid \"Done\"\nmsgstr \"Termin\\x00ées\"\n", "urec.a",
                    std::nullopt},
        TLookupCase{"RawNul", std::string("#: urec.a\nmsgid \"Done\"\nmsgstr \"Ter\0min\"\n", 40),
                    "urec.a", std::nullopt},
        TLookupCase{"NulInOriginal", "#: urec.a\nmsgid \"Do\\000ne\"\nmsgstr \"Terminées\"\n",
                    "urec.a", std::nullopt},
        TLookupCase{"StrayLineInEntry", "#: urec.a\nmsgid \"A\"\ngarbage\nmsgstr \"Un\"\n",
                    "urec.a", std::nullopt}),
    [](const ::testing::TestParamInfo<TLookupCase>& info) { return std::string(info.param.Name); });

// Bad input must end in an empty catalogue, with no exception or crash, whatever its size or
// shape.
TEST(PoCatalogueContent, TextThatIsNotACatalogueGivesNothing)
{
    // The fixed seed gives the same 64 KiB of noise in each run, so a failure can be repeated.
    QByteArray binary(64 * 1024, '\0');
    QRandomGenerator random(20250307);
    for (char& byte : binary)
        byte = static_cast<char>(random.bounded(256));

    // The two 4 MiB samples stress length: one is a single line with no keyword, the other a
    // well-formed start whose msgstr quote is not closed before the input ends. The last sample
    // has its keywords in the wrong order, with a msgstr before any msgid and a final msgid that
    // has no string.
    const QByteArray notCatalogues[] = {
        "",
        "hello world\nthis is only text\n",
        "[Configuration]\nLangue=fr\n",
        binary,
        QByteArray(4 * 1024 * 1024, 'a'),
        "#: urec.a\nmsgid \"A\"\nmsgstr \"" + QByteArray(4 * 1024 * 1024, 'x'),
        "msgstr \"Un\"\n\"\"\nmsgid",
    };
    for (const QByteArray& content : notCatalogues) {
        const TPoCatalogue catalogue = TPoCatalogue::FromContent(content);
        // Only the first 40 bytes go into the message, otherwise a failure could print megabytes.
        EXPECT_TRUE(catalogue.IsEmpty()) << content.left(40).toStdString();
        EXPECT_EQ(catalogue.Find(u"urec.a"_s), nullptr);
    }
}

// Original lets a caller compare the English an entry was written for with the English in the
// program.
TEST(PoCatalogueContent, EntryKeepsTheEnglishItWasWrittenFor)
{
    // The msgid is split over two quoted pieces that are joined with nothing between them. The
    // space after "available" comes from the end of the first piece.
    const TPoCatalogue catalogue = TPoCatalogue::FromContent(
        "#: urec.tradupdateavailable\nmsgid \"Notavo %s is available \"\n\"(you have version "
        "%s).\"\nmsgstr \"Notavo %s est disponible (vous avez la version %s).\"\n");
    const TPoEntry* entry = catalogue.Find(u"urec.tradupdateavailable"_s);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Original, u"Notavo %s is available (you have version %s)."_s);
}

TEST(PoCatalogueFile, ReadsAFileAndGivesNothingForWhatIsNotOne)
{
    // The directory and all files in it are removed when dir goes out of scope, also when an
    // ASSERT leaves the test early.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(u"Notavo.fr.po"_s);
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#: urec.tradsytem\nmsgid \"System\"\nmsgstr \"Système\"\n");
    // Closing flushes the buffered bytes to disk; the catalogue opens the path anew and could
    // otherwise see an incomplete file.
    file.close();

    const TPoCatalogue catalogue = TPoCatalogue::FromFile(good);
    const TPoEntry* entry = catalogue.Find(u"urec.tradsytem"_s);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Translation, u"Système"_s);

    // Up to the size limit a file is read; one byte more and it is refused.
    const QByteArray small = "#: urec.tradsytem\nmsgid \"System\"\nmsgstr \"Système\"\n";
    // Both sizes use the same valid entry, so the outcome depends on length alone.
    for (const qint64 size : {TPoCatalogue::MaxBytes, TPoCatalogue::MaxBytes + 1}) {
        const QString path = dir.filePath(u"Notavo.big.po"_s);
        QFile big(path);
        // WriteOnly truncates, so the second round replaces the file of the first instead of
        // adding to it.
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // The padding is one long comment line, which adds no entry. Its "#" and line end account
        // for the 2 in the sum: small is 51 bytes, so size - 53 spaces bring the file to exactly
        // size bytes.
        big.write(small + "#" + QByteArray(size - small.size() - 2, ' ') + "\n");
        big.close();
        // The limit is tested to the byte, so a file of any other length would make the checks
        // below meaningless.
        ASSERT_EQ(QFileInfo(path).size(), size);
        // Starts as true so that the file at the limit passes only if FromFile itself sets the
        // flag to false.
        bool refused = true;
        const TPoCatalogue catalogue = TPoCatalogue::FromFile(path, &refused);
        EXPECT_EQ(refused, size > TPoCatalogue::MaxBytes) << size;
        // The file that is accepted must also yield its entry; being read without refusal is not
        // enough.
        EXPECT_EQ(catalogue.IsEmpty(), refused) << size;
    }

    // An empty path, a missing file and a directory cannot be read as a file. On Linux, /dev/zero
    // can be opened but has no end, so a reader that waited for one would hang here.
    const QString unreadable[] = {QString(), dir.filePath(u"missing.po"_s), dir.path(),
#ifdef Q_OS_LINUX
                                  u"/dev/zero"_s
#endif
    };
    // The refusal flag is left out here, as it is optional; the result alone must be empty.
    for (const QString& path : unreadable)
        EXPECT_TRUE(TPoCatalogue::FromFile(path).IsEmpty()) << path.toStdString();
}

} // namespace
