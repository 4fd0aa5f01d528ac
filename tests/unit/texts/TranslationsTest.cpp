/*
 * Checks that translation catalogues for a language code are found in a folder, loaded, and used
 * to answer lookups by key, with the English text as the fallback. The lookup tests write small
 * .po files under a temporary root, call Translations::LoadCatalogues, then query through the text
 * objects, Caption, Platform and Program. What is loaded is shared by the whole process, so the
 * load has to come before the lookups, and a later load replaces what an earlier one left.
 */
#include "texts/Translations.h"

#include "texts/UserTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A languages folder in a temporary directory; every test leaves the
// catalogues empty again so that no translation leaks into another test.
class TranslationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FRoot.isValid());
        ASSERT_TRUE(QDir(FRoot.path()).mkpath(u"languages"_s));
    }

    // Runs even when a test body stopped at a failed ASSERT, so the shared state is reset in that
    // case too.
    void TearDown() override { Translations::LoadCatalogues(QString(), QString()); }

    QString Languages() const { return FRoot.filePath(u"languages"_s); }

    // Opening for writing truncates, so a second call for the same path replaces the earlier
    // catalogue. The file is closed when the function returns, which puts the content in place
    // before any load. A failed ASSERT here ends only this function, not the test that called it.
    void Write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(content);
    }

    // Puts a program catalogue and a toolkit catalogue side by side for the same code, one
    // distinct key family in each, so a test can tell which of the two answered.
    void WriteFrench()
    {
        Write(Languages() + u"/Notavo.fr.po"_s,
              "#: urec.tradsytem\nmsgid \"System\"\nmsgstr \"Système\"\n\n"
              "#: tfrmlist.tabsheet1.caption\nmsgid \"To do\"\nmsgstr \"À faire\"\n");
        Write(Languages() + u"/lclstrconsts.fr.po"_s,
              "#: lclstrconsts.rsmbyes\nmsgid \"Yes\"\nmsgstr \"Oui\"\n");
    }

    QTemporaryDir FRoot;
};

TEST_F(TranslationsTest, LoadedCataloguesTranslateTextsCaptionsAndToolkitTexts)
{
    WriteFrench();
    Translations::LoadCatalogues(Languages(), u"fr"_s);

    EXPECT_EQ(urec::tradsytem.Text(), u"Système"_s);
    // The key is asked for in mixed case while the catalogue holds tfrmlist.tabsheet1.caption, so
    // the lookup must not depend on the case of the component names.
    EXPECT_EQ(Translations::Caption("TfrmList.TabSheet1.Caption", "To do"), u"À faire"_s);
    EXPECT_EQ(Translations::Platform(u"lclstrconsts.rsmbyes"_s, u"Yes"_s), u"Oui"_s);

    // What a catalogue lacks stays English, and each catalogue answers only for itself.
    EXPECT_EQ(urec::tradpostop.Text(), u"Top"_s);
    EXPECT_EQ(Translations::Platform(u"lclstrconsts.rsmbno"_s, u"No"_s), u"No"_s);
    EXPECT_EQ(Translations::Platform(u"urec.tradsytem"_s, u"System"_s), u"System"_s);
    EXPECT_EQ(Translations::Program(u"lclstrconsts.rsmbyes"_s, u"Yes"_s), u"Yes"_s);
}

TEST_F(TranslationsTest, StoredCodeFindsItsCatalogueWhateverItsCase)
{
    WriteFrench();
    // The files on disk end in ".fr.po", so "FR" has to be matched to them even where the file
    // system is case-sensitive.
    Translations::LoadCatalogues(Languages(), u"FR"_s);
    EXPECT_EQ(urec::tradsytem.Text(), u"Système"_s);
    EXPECT_EQ(Translations::Platform(u"lclstrconsts.rsmbyes"_s, u"Yes"_s), u"Oui"_s);
}

TEST_F(TranslationsTest, CodeWithoutCatalogueLeavesEnglish)
{
    WriteFrench();
    Translations::LoadCatalogues(Languages(), u"fr"_s);
    // No pt file exists. The French entries from the load before must be gone, not kept as a
    // fallback.
    Translations::LoadCatalogues(Languages(), u"pt"_s);
    EXPECT_EQ(urec::tradsytem.Text(), u"System"_s);
    EXPECT_EQ(Translations::Platform(u"lclstrconsts.rsmbyes"_s, u"Yes"_s), u"Yes"_s);

    Translations::LoadCatalogues(FRoot.filePath(u"no-such-folder"_s), u"fr"_s);
    EXPECT_EQ(urec::tradsytem.Text(), u"System"_s);
}

TEST_F(TranslationsTest, ProgramCatalogueWithoutToolkitCatalogue)
{
    WriteFrench();
    // Only the program catalogue remains, which shows that the two files are loaded independently
    // of each other.
    ASSERT_TRUE(QFile::remove(Languages() + u"/lclstrconsts.fr.po"_s));
    Translations::LoadCatalogues(Languages(), u"fr"_s);
    EXPECT_EQ(urec::tradsytem.Text(), u"Système"_s);
    EXPECT_EQ(Translations::Platform(u"lclstrconsts.rsmbyes"_s, u"Yes"_s), u"Yes"_s);
}

TEST_F(TranslationsTest, OversizedCatalogueIsRefusedAndNamed)
{
    WriteFrench();
    // The returned list names the refused files, so an empty list means that nothing was refused.
    EXPECT_TRUE(Translations::LoadCatalogues(Languages(), u"fr"_s).isEmpty());

    const QString big = Languages() + u"/Notavo.fr.po"_s;
    // The good entry comes first and is followed by one comment line of 3 * 1024 * 1024 = 3145728
    // blanks. The content is valid, so size is the only ground for refusal, and the entry at the
    // start must not be used either.
    Write(big, "#: urec.tradsytem\nmsgid \"System\"\nmsgstr \"Système\"\n#" +
                   QByteArray(3 * 1024 * 1024, ' ') + "\n");
    EXPECT_EQ(Translations::LoadCatalogues(Languages(), u"fr"_s), QStringList{big});
    EXPECT_EQ(urec::tradsytem.Text(), u"System"_s);
    // The toolkit catalogue beside it is still read.
    EXPECT_EQ(Translations::Platform(u"lclstrconsts.rsmbyes"_s, u"Yes"_s), u"Oui"_s);
}

TEST_F(TranslationsTest, CodeCannotReachOutsideTheLanguagesFolder)
{
    // "Notavo." + "/../../outside" + ".po" would lead from the languages
    // folder to a catalogue beside it.
    ASSERT_TRUE(QDir(Languages()).mkdir(u"Notavo."_s));
    Write(FRoot.filePath(u"outside.po"_s),
          "#: urec.tradsytem\nmsgid \"System\"\nmsgstr \"Hacked\"\n");
    // Proves that the path really resolves: "Notavo." is a folder, the first ".." returns to
    // languages and the second to the root, where outside.po lies. Without this the loop below
    // could pass merely because the path led nowhere.
    ASSERT_TRUE(QFile::exists(Languages() + u"/Notavo./../../outside.po"_s));

    for (const QString& code : {u"/../../outside"_s, u"fr/../fr"_s, u"*"_s, QString()}) {
        Translations::LoadCatalogues(Languages(), code);
        EXPECT_EQ(urec::tradsytem.Text(), u"System"_s) << code.toStdString();
    }
}

TEST_F(TranslationsTest, AvailableLanguagesAreTheCodesOfTheProgramCatalogues)
{
    // The files are empty, so the name alone decides. The first three have the form
    // Notavo.code.po; the others differ in prefix, in the case of the prefix, in the ending, or
    // have no code.
    for (const QString& name :
         {u"Notavo.fr.po"_s, u"Notavo.pt_BR.po"_s, u"Notavo.de.po"_s, u"lclstrconsts.it.po"_s,
          u"Notavo.po"_s, u"Notavo.es.po.bak"_s, u"notavo.it.po"_s, u"readme.txt"_s})
        Write(Languages() + u'/' + name, "");
    // A directory with a fitting name must not be reported as a language.
    ASSERT_TRUE(QDir(Languages()).mkdir(u"Notavo.nl.po"_s));

    QStringList codes = Translations::AvailableLanguages(Languages());
    // Sorting keeps the test independent of the order in which the codes are returned.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (QStringList{u"de"_s, u"fr"_s, u"pt_BR"_s}));

    EXPECT_TRUE(Translations::AvailableLanguages(FRoot.filePath(u"no-such-folder"_s)).isEmpty());
}

} // namespace
