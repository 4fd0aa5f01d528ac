/*
 * Exercises the loading of config.ini into the globals Params and ScreenEdge, and the rewriting
 * that goes with it. LoadSettings takes the values, replaces those it does not accept, writes the
 * normalised set back and reports unreadable colours through a callback while it carries on.
 * ReadSettings returns the same kind of values without touching the file, and the language has its
 * own read and write functions. The globals outlive a test, so the fixture resets them before each
 * one. The checks cover the loaded fields as well as the file's exact bytes.
 */
#include "config/LoadSettings.h"

#include "FileBytes.h"
#include "QStringPrinter.h"
#include "config/IniFile.h"
#include "config/LanguageSetting.h"
#include "config/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// config.ini in a per-user folder that does not exist yet.
class LoadSettingsTest : public ::testing::Test
{
protected:
    // weRight is deliberately not the default edge: a test that expects weTop proves that loading
    // has set it.
    void SetUp() override
    {
        Params = TParams();
        ScreenEdge = weRight;
    }

    void Load()
    {
        // Collects the messages in the order they are reported. Conversion errors are the one kind
        // expected here; a failed save leaves LoadSettings as an exception.
        LoadSettings(FPath, [this](const std::exception& error) {
            FErrors.emplace_back(error.what());
            EXPECT_NE(dynamic_cast<const EConvertError*>(&error), nullptr);
        });
    }

    std::string Content() const { return ReadBytes(FPath).toStdString(); }

    QTemporaryDir FDir;
    // Has to be declared after FDir, because members are initialised in the order of their
    // declaration and this one uses the folder.
    const QString FPath = FDir.filePath(QStringLiteral("Notavo/config.ini"));
    std::vector<std::string> FErrors;
};

// The lines that loading adds when they are missing, in the order it adds them. Keys such as
// Langue, hotkey, monitor and bgimage are not among them and stay absent unless someone wrote
// them.
const std::string NormalisedDefaults = "position=weTop\r\n"
                                       "backgroundcolor=clCream\r\n"
                                       "tabcolor=clCream\r\n"
                                       "blink=true\r\n"
                                       "blinkcolor=clRed\r\n"
                                       "textdisplay=System\r\n"
                                       "firsthelp=false\r\n"
                                       "overdueblink=true\r\n"
                                       "overduesound=true\r\n"
                                       "soundinterval=30\r\n"
                                       "bgmode=color\r\n"
                                       "bgimagemode=fill\r\n"
                                       "bgpattern=paper\r\n"
                                       "sortby=date\r\n";

TEST_F(LoadSettingsTest, AnEmptyFileGetsTheCompleteNormalisedSet)
{
    WriteBytes(FPath, QByteArray());
    EXPECT_EQ(ReadLanguage(FPath), QString());
    // Written before loading, so Langue is the section's first line and the defaults follow it.
    WriteLanguage(FPath, QStringLiteral("en"));

    Load();

    EXPECT_EQ(Content(), "[Configuration]\r\nLangue=en\r\n" + NormalisedDefaults);
    EXPECT_TRUE(FErrors.empty());
    EXPECT_EQ(ScreenEdge, weTop);
    EXPECT_EQ(Params.Langue, QStringLiteral("en"));
    EXPECT_EQ(Params.BackgroundColor, clCream);
    EXPECT_EQ(Params.TabColor, clCream);
    EXPECT_TRUE(Params.Blink);
    EXPECT_EQ(Params.BlinkColor, clRed);
    EXPECT_EQ(Params.TextDisplay, QStringLiteral("System"));
    // This field has no line in the expected file, nor have Hotkey, OverdueNotify and QuickAdd
    // below; their defaults exist in memory only.
    EXPECT_TRUE(Params.ConfirmDelete);
    // True in memory although the file already says firsthelp=false: the load takes the old value
    // first and then stores false for the next start.
    EXPECT_TRUE(Params.FirstHelp);
    EXPECT_EQ(Params.SortBy, QStringLiteral("date"));
    EXPECT_TRUE(Params.OverdueBlink);
    EXPECT_TRUE(Params.OverdueSound);
    EXPECT_EQ(Params.SoundInterval, 30);
    EXPECT_EQ(Params.BgMode, QStringLiteral("color"));
    EXPECT_EQ(Params.BgImage, QString());
    EXPECT_EQ(Params.BgImageMode, QStringLiteral("fill"));
    EXPECT_EQ(Params.BgPattern, QStringLiteral("paper"));
    EXPECT_EQ(Params.Hotkey, QString());
    EXPECT_TRUE(Params.OverdueNotify);
    EXPECT_TRUE(Params.QuickAdd);

    // The quick-start help is due only once; the file is already normalised.
    Load();
    EXPECT_FALSE(Params.FirstHelp);
    EXPECT_EQ(Content(), "[Configuration]\r\nLangue=en\r\n" + NormalisedDefaults);
}

TEST_F(LoadSettingsTest, UnknownKeysAndOtherSectionsSurviveInOrder)
{
    // The target section lies between two others and already has SORTBY, so the missing keys must
    // be added inside it and sortby must not appear a second time.
    WriteBytes(FPath, "; written by hand\r\n"
                      "[Window]\r\n"
                      "x=10\r\n"
                      "\r\n"
                      "[configuration]\r\n"
                      "Langue=de\r\n"
                      "Custom = abc\r\n"
                      "SORTBY=due\r\n"
                      "checkupdates=false\r\n"
                      "bgimage=backgrounds\\fond.png\r\n"
                      "\r\n"
                      "[Later]\r\n"
                      "y=20\r\n");
    Load();

    // Lines already there keep their place and spelling, even the blanks in "Custom = abc". The
    // other 13 of the 14 defaults follow in their usual order, ahead of the empty line before
    // [Later].
    EXPECT_EQ(Content(), "; written by hand\r\n"
                         "[Window]\r\n"
                         "x=10\r\n"
                         "\r\n"
                         "[configuration]\r\n"
                         "Langue=de\r\n"
                         "Custom = abc\r\n"
                         "SORTBY=due\r\n"
                         "checkupdates=false\r\n"
                         "bgimage=backgrounds\\fond.png\r\n"
                         "position=weTop\r\n"
                         "backgroundcolor=clCream\r\n"
                         "tabcolor=clCream\r\n"
                         "blink=true\r\n"
                         "blinkcolor=clRed\r\n"
                         "textdisplay=System\r\n"
                         "firsthelp=false\r\n"
                         "overdueblink=true\r\n"
                         "overduesound=true\r\n"
                         "soundinterval=30\r\n"
                         "bgmode=color\r\n"
                         "bgimagemode=fill\r\n"
                         "bgpattern=paper\r\n"
                         "\r\n"
                         "[Later]\r\n"
                         "y=20\r\n");
    EXPECT_EQ(Params.Langue, QStringLiteral("de"));
    EXPECT_EQ(Params.SortBy, QStringLiteral("due"));
    // The backslash is plain text here, neither an escape nor turned into a slash.
    EXPECT_EQ(Params.BgImage, QStringLiteral("backgrounds\\fond.png"));
}

TEST_F(LoadSettingsTest, TheShortcutAndTheNotificationSwitchAreReadAsWritten)
{
    // The blanks round the shortcut are to vanish from the loaded value but not from the file. The
    // bad colour gives Load something to repair and ReadSettings something to leave alone.
    const QByteArray file = "[Configuration]\r\n"
                            "hotkey= Ctrl+Alt+N \r\n"
                            "overduenotify=false\r\n"
                            "quickadd=false\r\n"
                            "sortby=priority\r\n"
                            "tabcolor=not a colour\r\n";
    WriteBytes(FPath, file);

    // A reader that must not change the file gets the same values.
    const TParams read = ReadSettings(FPath);
    EXPECT_EQ(ReadBytes(FPath), file);
    EXPECT_EQ(read.Hotkey, QStringLiteral("Ctrl+Alt+N"));
    EXPECT_FALSE(read.OverdueNotify);
    EXPECT_FALSE(read.QuickAdd);
    EXPECT_EQ(read.SortBy, QStringLiteral("priority"));
    // The bad colour falls back to the default here as well, but the file keeps its text.
    EXPECT_EQ(read.TabColor, clCream);

    Load();
    EXPECT_EQ(Params.Hotkey, QStringLiteral("Ctrl+Alt+N"));
    EXPECT_FALSE(Params.OverdueNotify);
    EXPECT_FALSE(Params.QuickAdd);
    // The keys stay as the user wrote them.
    EXPECT_NE(Content().find("hotkey= Ctrl+Alt+N \r\noverduenotify=false\r\nquickadd=false\r\n"),
              std::string::npos);
}

TEST_F(LoadSettingsTest, TheMonitorIsReadAsWrittenAndDefaultsToThePrimaryOne)
{
    // An empty value counts like a missing key. HDMI-1 loses the blanks round it but keeps its
    // capitals.
    const struct
    {
        QByteArray Line;
        QString Monitor;
    } cases[] = {
        {"", QStringLiteral("primary")},
        {"monitor=\r\n", QStringLiteral("primary")},
        {"monitor=pointer\r\n", QStringLiteral("pointer")},
        {"Monitor= HDMI-1 \r\n", QStringLiteral("HDMI-1")},
    };
    // Each round overwrites the file, so nothing carries over from the case before. The search
    // text below is "onitor=" so that it would match the key with a small or a capital M.
    for (const auto& c : cases) {
        const QByteArray file = "[Configuration]\r\n" + c.Line;
        WriteBytes(FPath, file);
        EXPECT_EQ(ReadSettings(FPath).Monitor, c.Monitor) << c.Line.toStdString();
        Load();
        EXPECT_EQ(Params.Monitor, c.Monitor) << c.Line.toStdString();
        // The key stays as the user wrote it, and is not added.
        if (c.Line.isEmpty())
            EXPECT_EQ(Content().find("onitor="), std::string::npos);
        else
            EXPECT_NE(Content().find(c.Line.toStdString()), std::string::npos);
    }
}

TEST_F(LoadSettingsTest, TheLanguageDefaultsToFrenchWithoutBeingWritten)
{
    WriteBytes(FPath, "[Configuration]\r\n");
    Load();
    EXPECT_EQ(Params.Langue, QStringLiteral("fr"));
    // The French default is in Params only. The empty result here still tells a caller that the
    // file names no language.
    EXPECT_EQ(ReadLanguage(FPath), QString());
}

// One stored line, the text written back in its place and the loaded field as text.
struct TRepairCase
{
    const char* Key;
    const char* Stored;
    // Can differ from Loaded: firsthelp is stored as false whatever was loaded, so "TRUE" gives
    // true in memory and false in the file.
    const char* Written;
    const char* Loaded;
};

std::ostream& operator<<(std::ostream& out, const TRepairCase& c)
{
    return out << c.Key << '=' << c.Stored;
}

QString BoolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The loaded field that belongs to a key, in the file's text form.
QString LoadedField(const QString& key)
{
    // The table spells keys as Position or POSITION too, while the names below are in lower case.
    const QString k = key.toLower();
    if (k == QLatin1StringView("position"))
        return WindowEdgeName(ScreenEdge);
    if (k == QLatin1StringView("backgroundcolor"))
        return ColorToString(Params.BackgroundColor);
    if (k == QLatin1StringView("tabcolor"))
        return ColorToString(Params.TabColor);
    if (k == QLatin1StringView("blinkcolor"))
        return ColorToString(Params.BlinkColor);
    if (k == QLatin1StringView("blink"))
        return BoolText(Params.Blink);
    if (k == QLatin1StringView("overdueblink"))
        return BoolText(Params.OverdueBlink);
    if (k == QLatin1StringView("overduesound"))
        return BoolText(Params.OverdueSound);
    if (k == QLatin1StringView("firsthelp"))
        return BoolText(Params.FirstHelp);
    if (k == QLatin1StringView("soundinterval"))
        return QString::number(Params.SoundInterval);
    if (k == QLatin1StringView("textdisplay"))
        return Params.TextDisplay;
    if (k == QLatin1StringView("bgmode"))
        return Params.BgMode;
    if (k == QLatin1StringView("bgimagemode"))
        return Params.BgImageMode;
    if (k == QLatin1StringView("bgpattern"))
        return Params.BgPattern;
    if (k == QLatin1StringView("sortby"))
        return Params.SortBy;
    // A new table row whose key has no branch above is named in the failure and does not just show
    // up as an empty text.
    ADD_FAILURE() << "no field for " << key.toStdString();
    return QString();
}

// The parameter comes in through WithParamInterface, because TestWithParam would add a second
// ::testing::Test base beside the one LoadSettingsTest already has.
class StoredValueRepair : public LoadSettingsTest, public ::testing::WithParamInterface<TRepairCase>
{
};

TEST_P(StoredValueRepair, IsNormalisedInItsOwnLine)
{
    const TRepairCase& c = GetParam();
    // The file holds this one line, and Load adds the missing keys after it, so the line under
    // test stays first in the section.
    WriteBytes(FPath, QByteArray("[Configuration]\r\n") + c.Key + '=' + c.Stored + "\r\n");

    Load();

    const QString key = QString::fromLatin1(c.Key);
    EXPECT_EQ(LoadedField(key), QString::fromUtf8(c.Loaded));
    const std::string header = "[Configuration]\r\n";
    const std::string content = Content();
    // Cuts out the header and the line after it. The search starts behind the header's own CR LF,
    // and + 2 takes in the line's. For "blink=false" the header is 17 bytes, the line end is found
    // at 28, and 30 bytes are taken.
    const std::string firstKeyLine = content.substr(0, content.find("\r\n", header.size()) + 2);
    EXPECT_EQ(firstKeyLine, header + c.Key + '=' + c.Written + "\r\n");
    // Falling back to a default for a bad word or number is silent. An unreadable colour is
    // reported and has its own test below.
    EXPECT_TRUE(FErrors.empty());
}

// Case is ignored for window edges, colour names and switch words, but bgmode, bgimagemode,
// bgpattern and sortby need the exact spelling, else the default is stored. textdisplay keeps any
// of its texts, even Purple. soundinterval starts at 1: 0 and -5 become 30, 1 stays, and +10 is
// rewritten as 10. For blink, 7 is true because it is not zero, and "maybe" gives the default. The
// key itself keeps its spelling in the file.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredValueRepair,
    ::testing::Values(TRepairCase{"Position", "WELEFT", "weLeft", "weLeft"},
                      TRepairCase{"position", "weright", "weRight", "weRight"},
                      TRepairCase{"POSITION", "weBottom", "weBottom", "weBottom"},
                      TRepairCase{"Position", "middle", "weTop", "weTop"},
                      TRepairCase{"backgroundcolor", "255", "clRed", "clRed"},
                      TRepairCase{"backgroundcolor", "$00123456", "$00123456", "$00123456"},
                      TRepairCase{"backgroundcolor", "$abcdef", "$00ABCDEF", "$00ABCDEF"},
                      TRepairCase{"backgroundcolor", "CLSKYBLUE", "clSkyBlue", "clSkyBlue"},
                      TRepairCase{"tabcolor", "clwindow", "clWindow", "clWindow"},
                      TRepairCase{"blinkcolor", "65280", "clLime", "clLime"},
                      TRepairCase{"blink", "FALSE", "false", "false"},
                      TRepairCase{"blink", "0", "false", "false"},
                      TRepairCase{"blink", "7", "true", "true"},
                      TRepairCase{"blink", "maybe", "true", "true"},
                      TRepairCase{"overdueblink", "0", "false", "false"},
                      TRepairCase{"overduesound", "False", "false", "false"},
                      TRepairCase{"firsthelp", "no", "false", "true"},
                      TRepairCase{"firsthelp", "0", "false", "false"},
                      TRepairCase{"firsthelp", "TRUE", "false", "true"},
                      TRepairCase{"soundinterval", "0", "30", "30"},
                      TRepairCase{"soundinterval", "-5", "30", "30"},
                      TRepairCase{"soundinterval", "abc", "30", "30"},
                      TRepairCase{"soundinterval", "1", "1", "1"},
                      TRepairCase{"soundinterval", "45", "45", "45"},
                      TRepairCase{"soundinterval", "+10", "10", "10"},
                      TRepairCase{"textdisplay", "Purple", "Purple", "Purple"},
                      TRepairCase{"textdisplay", "blackwhite", "blackwhite", "blackwhite"},
                      TRepairCase{"textdisplay", "WhiteBlack", "WhiteBlack", "WhiteBlack"},
                      TRepairCase{"bgmode", "Pattern", "color", "color"},
                      TRepairCase{"bgmode", "pattern", "pattern", "pattern"},
                      TRepairCase{"bgmode", "image", "image", "image"},
                      TRepairCase{"bgmode", "IMAGE", "color", "color"},
                      TRepairCase{"bgimagemode", "Tile", "fill", "fill"},
                      TRepairCase{"bgimagemode", "tile", "tile", "tile"},
                      TRepairCase{"bgimagemode", "center", "center", "center"},
                      TRepairCase{"bgpattern", "grid", "grid", "grid"},
                      TRepairCase{"bgpattern", "Grid", "paper", "paper"},
                      TRepairCase{"sortby", "Manual", "date", "date"},
                      TRepairCase{"sortby", "manual", "manual", "manual"},
                      TRepairCase{"sortby", "priority", "priority", "priority"},
                      TRepairCase{"sortby", "due", "due", "due"}));

TEST_F(LoadSettingsTest, AnInvalidColourIsReportedAndTheRestStillLoads)
{
    // The bad colours stand on both sides of a good one and ahead of other keys, so a load that
    // stopped at the first error would miss clBlue, the sort order and the 12.
    WriteBytes(FPath, "[Configuration]\r\n"
                      "backgroundcolor=xyz\r\n"
                      "tabcolor=clBlue\r\n"
                      "blinkcolor=$12G\r\n"
                      "sortby=due\r\n"
                      "soundinterval=12\r\n"
                      "extra=kept\r\n");
    Load();

    // The comparison covers the order too: the background colour is reported before the blink
    // colour, each message quoting the stored text.
    EXPECT_EQ(FErrors, (std::vector<std::string>{"\"xyz\" is not a valid color value",
                                                 "\"$12G\" is not a valid color value"}));
    EXPECT_EQ(Params.BackgroundColor, clCream);
    EXPECT_EQ(Params.TabColor, clBlue);
    EXPECT_EQ(Params.BlinkColor, clRed);
    EXPECT_EQ(Params.SortBy, QStringLiteral("due"));
    EXPECT_EQ(Params.SoundInterval, 12);
    // A new object reads what Load left on disk: both bad colours are replaced by their defaults,
    // while the good one and the unknown key stay.
    const TIniFile written(FPath);
    const QString section = ConfigSection;
    EXPECT_EQ(written.ReadString(section, QStringLiteral("backgroundcolor"), QString()),
              QStringLiteral("clCream"));
    EXPECT_EQ(written.ReadString(section, QStringLiteral("tabcolor"), QString()),
              QStringLiteral("clBlue"));
    EXPECT_EQ(written.ReadString(section, QStringLiteral("blinkcolor"), QString()),
              QStringLiteral("clRed"));
    EXPECT_EQ(written.ReadString(section, QStringLiteral("extra"), QString()),
              QStringLiteral("kept"));
}

TEST_F(LoadSettingsTest, BytesOfUnchangedLinesStayAndANulIsReportedVisibly)
{
    // Latin-1 and stray bytes in lines the program does not own, and a NUL in
    // a colour value.
    QByteArray foreign("; caf\xe9\r\n[Window]\r\ntitle=\xff\xfe");
    // Appended as a single character, because a NUL inside a literal would end the text when it is
    // converted to QByteArray.
    foreign += '\0';
    foreign += "x\r\n\r\n[Configuration]\r\nnote=cr\xe8me\r\n";
    QByteArray colour("backgroundcolor=cl");
    colour += '\0';
    colour += "Red!\r\n";
    WriteBytes(FPath, foreign + colour);
    Load();

    // The message shows the NUL as U+2400, its visible symbol. A real NUL would cut what() short,
    // as that is a C string.
    EXPECT_EQ(FErrors, (std::vector<std::string>{"\"cl\u2400Red!\" is not a valid color value"}));
    // The foreign lines come back byte for byte. backgroundcolor keeps its place and gets the
    // default, position is added behind it, and the remaining defaults follow from tabcolor on,
    // which is why the first two lines are cut from the constant.
    EXPECT_EQ(Content(), foreign.toStdString() + "backgroundcolor=clCream\r\nposition=weTop\r\n" +
                             NormalisedDefaults.substr(NormalisedDefaults.find("tabcolor")));
}

TEST_F(LoadSettingsTest, AnUnwritableFileRaisesWithTheSettingsAlreadyLoaded)
{
    // The per-user folder's name is taken by a plain file.
    WriteBytes(FDir.filePath(QStringLiteral("Notavo")), "x");

    // The fields are set before the save is tried, so the program can go on with them after the
    // exception. In the other order ScreenEdge would still be weRight from SetUp.
    EXPECT_THROW(Load(), EIniFileError);
    EXPECT_THROW(WriteLanguage(FPath, QStringLiteral("en")), EIniFileError);
    EXPECT_EQ(ScreenEdge, weTop);
    EXPECT_EQ(Params.BackgroundColor, clCream);
    EXPECT_EQ(Params.SoundInterval, 30);
    EXPECT_TRUE(Params.ConfirmDelete);
}

TEST_F(LoadSettingsTest, TheLanguageIsWrittenIntoAnExistingFileOrANewOne)
{
    // Neither file nor folder exists yet: reading gives the empty text without an error, and
    // writing creates both.
    EXPECT_EQ(ReadLanguage(FPath), QString());
    WriteLanguage(FPath, QStringLiteral("de"));
    EXPECT_EQ(Content(), "[Configuration]\r\nLangue=de\r\n");

    // A key without a value counts as no language. The write fills in that same line, keeps the
    // small l and the section's spelling, and adds none of the defaults that Load would.
    WriteBytes(FPath, "[configuration]\r\nsortby=due\r\nlangue=\r\n");
    EXPECT_EQ(ReadLanguage(FPath), QString());
    WriteLanguage(FPath, QStringLiteral("fr"));
    EXPECT_EQ(ReadLanguage(FPath), QStringLiteral("fr"));
    EXPECT_EQ(Content(), "[configuration]\r\nsortby=due\r\nlangue=fr\r\n");
}

} // namespace
