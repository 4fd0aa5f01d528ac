/*
 * Turns the text of the INI file into a TParams, putting defaults in place of absent or unusable
 * values, and can store the result again. ReadParams does the reading for both entry points:
 * ReadSettings just returns what it gives, while LoadSettings assigns it to the shared Params,
 * sets ScreenEdge, and then hands both to WriteNormalised. One TIniFile serves a whole load, so
 * the edge and the parameters come from the same reading of the file.
 */
#include "config/LoadSettings.h"

#include "config/IniFile.h"
#include "config/Settings.h"

#include <initializer_list>

namespace {

using TErrorReport = std::function<void(const std::exception&)>;

constexpr int DefaultSoundInterval = 30;

// The default goes in as text, so an absent key is parsed like a stored one. Only EConvertError is
// caught; any other exception leaves the load.
TColor ReadColor(const TIniFile& ini, QLatin1StringView key, TColor def,
                 const TErrorReport& reportError)
{
    try {
        return StringToColor(ini.ReadString(ConfigSection, key, ColorToString(def)));
    } catch (const EConvertError& error) {
        // ReadSettings passes an empty function, and calling an empty std::function would throw.
        if (reportError)
            reportError(error);
        return def;
    }
}

// The value when it is one of the words (exact comparison), else the first word.
QString ReadWord(const TIniFile& ini, QLatin1StringView key,
                 std::initializer_list<QLatin1StringView> words)
{
    // The first word doubles as the default, so the list must not be empty and the order in which
    // callers give the words matters.
    const QLatin1StringView def = *words.begin();
    const QString value = ini.ReadString(ConfigSection, key, def);
    // With the words of BgMode, a stored "image" is kept, but "Image" matches none and becomes
    // "color".
    for (const QLatin1StringView word : words) {
        if (value == word)
            return value;
    }
    return def;
}

TParams ReadParams(const TIniFile& ini, const TErrorReport& reportError)
{
    using namespace ConfigKey;
    TParams params;
    params.BackgroundColor = ReadColor(ini, BackgroundColor, clCream, reportError);
    params.TabColor = ReadColor(ini, TabColor, clCream, reportError);
    params.Blink = ini.ReadBool(ConfigSection, Blink, true);
    params.BlinkColor = ReadColor(ini, BlinkColor, clRed, reportError);
    params.TextDisplay =
        ini.ReadString(ConfigSection, TextDisplay, QLatin1StringView(arLstClesIni[0]));
    params.Langue = ini.ReadString(ConfigSection, Langue, QStringLiteral("fr"));
    params.FirstHelp = ini.ReadBool(ConfigSection, FirstHelp, true);
    // No key is read for this one, so the file cannot turn it off.
    params.ConfirmDelete = true;
    params.OverdueBlink = ini.ReadBool(ConfigSection, OverdueBlink, true);
    params.OverdueSound = ini.ReadBool(ConfigSection, OverdueSound, true);
    params.SoundInterval = ini.ReadInteger(ConfigSection, SoundInterval, DefaultSoundInterval);
    // ReadInteger lets zero and negative numbers through: 0 or -5 becomes 30 here, while 1 is
    // kept.
    if (params.SoundInterval < 1)
        params.SoundInterval = DefaultSoundInterval;
    params.BgMode = ReadWord(
        ini, BgMode,
        {QLatin1StringView("color"), QLatin1StringView("image"), QLatin1StringView("pattern")});
    params.BgImage = ini.ReadString(ConfigSection, BgImage, QString());
    params.BgImageMode = ReadWord(
        ini, BgImageMode,
        {QLatin1StringView("fill"), QLatin1StringView("tile"), QLatin1StringView("center")});
    params.BgPattern =
        ReadWord(ini, BgPattern, {QLatin1StringView("paper"), QLatin1StringView("grid")});
    params.SortBy = ReadWord(ini, SortBy,
                             {QLatin1StringView("date"), QLatin1StringView("priority"),
                              QLatin1StringView("due"), QLatin1StringView("manual")});
    params.Hotkey = ini.ReadString(ConfigSection, Hotkey, QString());
    params.OverdueNotify = ini.ReadBool(ConfigSection, OverdueNotify, true);
    params.Monitor = ini.ReadString(ConfigSection, Monitor, QString());
    // A default passed to ReadString would cover only an absent key; this test also catches a key
    // stored with an empty value.
    if (params.Monitor.isEmpty())
        params.Monitor = QStringLiteral("primary");
    params.QuickAdd = ini.ReadBool(ConfigSection, QuickAdd, true);
    return params;
}

// Every key but Langue and bgimage, in one save so that the file is
// normalised as a whole or not at all.
void WriteNormalised(TIniFile& ini, const TParams& params, TWindowEdge edge)
{
    using namespace ConfigKey;
    // FirstHelp is written as false whatever params holds: a file without the key gives true on
    // the first load and false on the next.
    ini.WriteStrings(ConfigSection, {{Position, WindowEdgeName(edge)},
                                     {BackgroundColor, ColorToString(params.BackgroundColor)},
                                     {TabColor, ColorToString(params.TabColor)},
                                     {Blink, TIniFile::BoolText(params.Blink)},
                                     {BlinkColor, ColorToString(params.BlinkColor)},
                                     {TextDisplay, params.TextDisplay},
                                     {FirstHelp, TIniFile::BoolText(false)},
                                     {OverdueBlink, TIniFile::BoolText(params.OverdueBlink)},
                                     {OverdueSound, TIniFile::BoolText(params.OverdueSound)},
                                     {SoundInterval, QString::number(params.SoundInterval)},
                                     {BgMode, params.BgMode},
                                     {BgImageMode, params.BgImageMode},
                                     {BgPattern, params.BgPattern},
                                     {SortBy, params.SortBy}});
}

} // namespace

TParams ReadSettings(const QString& iniPath)
{
    return ReadParams(TIniFile(iniPath), {});
}

void LoadSettings(const QString& iniPath, const TErrorReport& reportError)
{
    // A file that cannot be read throws here, before either global is touched.
    TIniFile ini(iniPath);
    // Letter case is repaired on the way through: a stored "WELEFT" is read as weLeft and written
    // back as "weLeft".
    ScreenEdge = WindowEdgeFromName(
        ini.ReadString(ConfigSection, ConfigKey::Position, WindowEdgeName(weTop)));
    Params = ReadParams(ini, reportError);
    WriteNormalised(ini, Params, ScreenEdge);
}
