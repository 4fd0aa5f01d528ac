/*
 * Checks the catalogues delivered with the program against the English texts it uses. For French,
 * German and Italian, each listed text must have an entry written for the same English, with
 * placeholders and mnemonics kept. The user texts come from the program's own list, while window
 * captions and toolkit texts are written out here. English is treated apart: it has to be offered
 * as a language, yet give no entry for the user texts and captions.
 */
#include "texts/PoCatalogue.h"
#include "texts/Translations.h"
#include "texts/UserTexts.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The macro comes from outside this code and has to expand to a string literal, as QStringLiteral
// builds its data at compile time.
const QString LanguagesFolder = QStringLiteral(NOTAVO_LANGUAGES_DIR);

// An identifier and the exact English its catalogue entry must carry as msgid. A caption changed
// in the program has to be changed here and in the catalogues too, or the comparison of Original
// fails.
struct TShippedText
{
    const char* Identifier;
    const char* English;
};

// Window captions, by "<class>.<control>.<property>".
const TShippedText WindowCaptions[] = {
    {"tfrmlist.editline.texthint", "What do you want to remember ?"},
    {"tfrmlist.tabsheet1.caption", "To do"},
    {"tfrmlist.tabsheet2.caption", "Done"},
    {"tfrmlist.filterline.texthint", "Find tasks"},
    {"tfrmitem.caption", "Task"},
    {"tfrmitem.lbltext.caption", "&Text"},
    {"tfrmitem.lblnote.caption", "&Note"},
    {"tfrmitem.rgpriority.caption", "&Priority (Eisenhower matrix)"},
    {"tfrmitem.chkdone.caption", "Co&mpleted"},
    {"tfrmitem.chkdue.caption", "&Due on"},
    {"tfrmitem.btnok.caption", "OK"},
    {"tfrmitem.btncancel.caption", "Cancel"},
    {"tfrmparams.caption", "Settings"},
    {"tfrmparams.gbdisplay.caption", "Display"},
    {"tfrmparams.gbinfo.caption", "Information"},
    {"tfrmparams.gbbackground.caption", "Background"},
    {"tfrmparams.groupbox2.caption", "Blink reminder"},
    {"tfrmparams.groupbox3.caption", "Overdue tasks"},
    {"tfrmparams.label1.caption", "Position"},
    {"tfrmparams.label3.caption", "Language"},
    {"tfrmparams.label2.caption", "Windows color"},
    {"tfrmparams.label4.caption", "Display"},
    {"tfrmparams.label6.caption", "Sort by"},
    {"tfrmparams.chkdemarrage.caption", "Start with the session"},
    {"tfrmparams.chkmiseajour.caption", "Check for updates"},
    {"tfrmparams.label7.caption", "Type"},
    {"tfrmparams.label8.caption", "Pattern"},
    {"tfrmparams.btnbgimage.caption", "Picture..."},
    {"tfrmparams.label9.caption", "Layout"},
    {"tfrmparams.label5.caption", "blink colors"},
    {"tfrmparams.checkbox1.caption", "Enabled"},
    {"tfrmparams.chkoverdueblink.caption", "Blink in red"},
    {"tfrmparams.chkoverduesound.caption", "Sound every"},
    {"tfrmparams.btnsoundtest.caption", "Listen"},
};

// The toolkit texts the program shows: box buttons, captions and the error box sentences.
const TShippedText ToolkitTexts[] = {
    {"lclstrconsts.rsmbok", "OK"},
    {"lclstrconsts.rsmbcancel", "Cancel"},
    {"lclstrconsts.rsmbyes", "&Yes"},
    {"lclstrconsts.rsmbno", "&No"},
    {"lclstrconsts.rsmbabort", "Abort"},
    {"lclstrconsts.rsmbclose", "Close"},
    {"lclstrconsts.rsmbhelp", "Help"},
    {"lclstrconsts.rspressoktoignoreandriskdatacorruption",
     "Press OK to ignore and risk data corruption."},
    {"lclstrconsts.rspressaborttokilltheprogram", "Press Abort to kill the program."},
    {"lclstrconsts.rsmtinformation", "Information"},
    {"lclstrconsts.rsmtwarning", "Warning"},
    {"lclstrconsts.rsmterror", "Error"},
    {"lclstrconsts.rsmtconfirmation", "Confirmation"},
};

// An entry that translates english, written for exactly that text and
// keeping its "%s" placeholders and its mnemonic ("&").
void ExpectTranslated(const TPoCatalogue& catalogue, const QString& identifier,
                      const QString& english)
{
    // ASSERT in a helper returns from the helper only. The loops that call it go on, so one run
    // reports all missing entries, each by its identifier.
    const TPoEntry* entry = catalogue.Find(identifier);
    ASSERT_NE(entry, nullptr) << identifier.toStdString();
    EXPECT_EQ(entry->Original, english) << identifier.toStdString();
    // Trimming rejects a translation made only of spaces, which would show as a blank label.
    EXPECT_FALSE(entry->Translation.trimmed().isEmpty()) << identifier.toStdString();
    // Only the number is compared, so a translation may move its placeholders. A text with two
    // "%s" needs two in its translation.
    EXPECT_EQ(entry->Translation.count(u"%s"_s), english.count(u"%s"_s))
        << identifier.toStdString();
    // The mnemonic may sit on another letter: "&Text" needs one "&" somewhere in the translation,
    // while "Cancel" must have none.
    EXPECT_EQ(entry->Translation.count(u'&'), english.count(u'&')) << identifier.toStdString();
}

// The parameter is a language code such as "fr", which selects the files to load.
class ShippedCatalogue : public ::testing::TestWithParam<const char*>
{
protected:
    // The prefix includes its dot: "Notavo." with the parameter "fr" gives Notavo.fr.po in the
    // languages folder. A file that cannot be read gives an empty catalogue, which then shows up
    // as one failure for each text looked up.
    TPoCatalogue Load(const char* prefix) const
    {
        return TPoCatalogue::FromFile(LanguagesFolder + u'/' + QLatin1StringView(prefix) +
                                      QLatin1StringView(GetParam()) + u".po"_s);
    }
};

TEST_P(ShippedCatalogue, TranslatesEveryUserTextAndWindowCaption)
{
    const TPoCatalogue catalogue = Load("Notavo.");
    // A text added to AllUserTexts is checked here without a change to this test, whereas a new
    // window caption has to be added to WindowCaptions by hand.
    for (const urec::TUserText* text : urec::AllUserTexts())
        ExpectTranslated(catalogue, text->Identifier(), text->English());
    for (const TShippedText& caption : WindowCaptions)
        ExpectTranslated(catalogue, QString::fromUtf8(caption.Identifier),
                         QString::fromUtf8(caption.English));
}

TEST_P(ShippedCatalogue, TranslatesTheToolkitTextsTheProgramShows)
{
    // Toolkit texts live in a catalogue file of their own, so they are loaded apart from the
    // program's texts.
    const TPoCatalogue catalogue = Load("lclstrconsts.");
    for (const TShippedText& text : ToolkitTexts)
        ExpectTranslated(catalogue, QString::fromUtf8(text.Identifier),
                         QString::fromUtf8(text.English));
}

// "en" is left out on purpose, since its catalogue must not translate the texts and would fail
// these tests. A new language has to be added here and to the expected list in the test below.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedCatalogue, ::testing::Values("fr", "de", "it"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The language code ends the test name, so a failure shows at once
                             // which language it concerns.
                             return std::string(info.param);
                         });

TEST(ShippedLanguages, AreEnglishFrenchGermanAndItalian)
{
    QStringList codes = Translations::AvailableLanguages(LanguagesFolder);
    // Sorting makes the comparison independent of the order in which the languages are found.
    std::sort(codes.begin(), codes.end());
    // The whole list is compared, so an extra language fails as well as a missing one. The
    // parentheses keep the commas between the braces from being taken as separators of macro
    // arguments.
    EXPECT_EQ(codes, (QStringList{u"de"_s, u"en"_s, u"fr"_s, u"it"_s}));
}

// English is built in: its catalogue only makes it a language to choose.
TEST(ShippedLanguages, TheEnglishCatalogueKeepsTheBuiltInTexts)
{
    // Find gives null for an entry with an empty msgstr, so this catalogue may list the texts as
    // long as their translations stay blank.
    const TPoCatalogue catalogue = TPoCatalogue::FromFile(LanguagesFolder + u"/Notavo.en.po"_s);
    for (const urec::TUserText* text : urec::AllUserTexts())
        EXPECT_EQ(catalogue.Find(text->Identifier()), nullptr) << text->Identifier().toStdString();
    // Captions are checked as well as user texts, because a filled msgstr for either would replace
    // the built-in English.
    for (const TShippedText& caption : WindowCaptions)
        EXPECT_EQ(catalogue.Find(QString::fromUtf8(caption.Identifier)), nullptr)
            << caption.Identifier;
}

} // namespace
