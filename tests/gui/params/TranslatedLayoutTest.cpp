/*
 * Builds the settings dialog and the colour box in each shipped language and checks that the texts
 * fit and are the catalogue's own. The catalogues are state of the whole process: a test loads one
 * before it builds the widgets, and the teardown puts the built-in texts back. The layout test
 * measures every group of the dialog, while the colour test compares a translated and an English
 * box entry by entry with the file.
 */
#include "ParamsFixture.h"
#include "texts/PoCatalogue.h"
#include "texts/Translations.h"
#include "ui/params/ColorBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

class TranslatedLayoutTest : public ParamsTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // The dialog goes first, then an empty path unloads both catalogues; otherwise the last
    // language would leak into the tests that follow.
    void TearDown() override
    {
        Dialog.reset();
        Translations::LoadProgramCatalogue(QString());
        Translations::LoadPlatformCatalogue(QString());
        ParamsTest::TearDown();
    }
};

// Every caption shows whole, and no control covers another or leaves its group.
TEST_P(TranslatedLayoutTest, CaptionsFitWithoutOverlapping)
{
    // For "fr" this is the file Notavo.fr.po. It has to be loaded before the dialog below is
    // built.
    Translations::LoadProgramCatalogue(QStringLiteral(NOTAVO_LANGUAGES_DIR "/Notavo.") +
                                       QLatin1StringView(GetParam()) + u".po"_s);
    WriteConfig({});
    Dialog = std::make_unique<TFrmParams>(nullptr);
    for (const QGroupBox* group : Dialog->findChildren<QGroupBox*>()) {
        EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()), group->width())
            << group->title().toStdString();
        // Direct children only: their geometry is relative to the group, so it can be compared
        // with the group's rectangle and among siblings. Deeper widgets have other origins.
        const QList<QWidget*> controls = group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* control : controls) {
            const std::string name = control->objectName().toStdString();
            // lblBgImage is left out because it shows the name of a picture, whose length no
            // layout can foresee.
            if (const auto* label = qobject_cast<const QLabel*>(control);
                label != nullptr && name != "lblBgImage") {
                // A wrapped label may be narrower than its text but needs the height that its
                // width leads to; a label on one line needs its full width.
                if (label->wordWrap()) {
                    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name;
                } else {
                    EXPECT_GE(label->width(), label->sizeHint().width()) << name;
                }
            }
            if (qobject_cast<const QCheckBox*>(control) != nullptr) {
                EXPECT_GE(control->width(), control->sizeHint().width()) << name;
            }
            if (const auto* button = qobject_cast<const QPushButton*>(control)) {
                EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width())
                    << name;
            }
            EXPECT_TRUE(group->rect().contains(control->geometry())) << name;
            for (const QWidget* other : controls) {
                // Widgets without a name are not compared.
                if (other != control && !control->objectName().isEmpty() &&
                    !other->objectName().isEmpty()) {
                    EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                        << name << " and " << other->objectName().toStdString();
                }
            }
        }
    }
}

// The colour boxes' names and their custom entry, in the toolkit catalogue.
TEST_P(TranslatedLayoutTest, ColourNamesAreTranslated)
{
    if (QLatin1StringView(GetParam()) == u"en")
        GTEST_SKIP() << "English is built in";
    const QString folder = QStringLiteral(NOTAVO_LANGUAGES_DIR "/lclstrconsts.");
    Translations::LoadPlatformCatalogue(folder + QLatin1StringView(GetParam()) + u".po"_s);
    const TColorBox translated;
    // The English box must be built after the catalogue is unloaded, the translated one before.
    Translations::LoadPlatformCatalogue(QString());
    const TColorBox english;
    ASSERT_EQ(translated.count(), english.count());
    const TPoCatalogue catalogue =
        TPoCatalogue::FromFile(folder + QLatin1StringView(GetParam()) + u".po"_s);
    QStringList identifiers;
    for (const TColorName& color : ColorNames()) {
        // Drops the two-letter prefix and lowers the rest: clBlack becomes
        // lclstrconsts.rsblackcolorcaption. The two special values are left out, as the box does
        // not list them.
        if (color.Value != clNone && color.Value != clDefault)
            identifiers << u"lclstrconsts.rs"_s + QString::fromLatin1(color.Name).mid(2).toLower() +
                               u"colorcaption"_s;
    }
    // Last, because the loop below pairs identifiers and box entries by position and the custom
    // entry ends the list.
    identifiers << u"lclstrconsts.rscustomcolorcaption"_s;
    ASSERT_EQ(identifiers.size(), english.count());
    for (int i = 0; i < english.count(); ++i) {
        const TPoEntry* entry = catalogue.Find(identifiers.at(i));
        // Fatal, since the lines below use the entry.
        ASSERT_NE(entry, nullptr) << identifiers.at(i).toStdString();
        EXPECT_EQ(entry->Original, english.itemText(i)) << identifiers.at(i).toStdString();
        EXPECT_EQ(entry->Translation, translated.itemText(i)) << identifiers.at(i).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedLayoutTest, ::testing::Values("en", "fr", "de", "it"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Ends the test names with the language, as in
                             // CaptionsFitWithoutOverlapping/fr.
                             return std::string(info.param);
                         });

} // namespace
