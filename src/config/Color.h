#pragma once

#include "config/ConvertError.h"

#include <QString>
#include <span>

// A colour as the settings hold it: 0x00BBGGRR for a plain colour (red in the
// low byte), or 0x80000000 plus an index for a colour of the system palette.
using TColor = quint32;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clMaroon = 0x00000080;
inline constexpr TColor clGreen = 0x00008000;
inline constexpr TColor clOlive = 0x00008080;
inline constexpr TColor clNavy = 0x00800000;
inline constexpr TColor clPurple = 0x00800080;
inline constexpr TColor clTeal = 0x00808000;
inline constexpr TColor clGray = 0x00808080;
inline constexpr TColor clSilver = 0x00C0C0C0;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clLime = 0x0000FF00;
inline constexpr TColor clYellow = 0x0000FFFF;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clFuchsia = 0x00FF00FF;
inline constexpr TColor clAqua = 0x00FFFF00;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clMoneyGreen = 0x00C0DCC0;
inline constexpr TColor clSkyBlue = 0x00F0CAA6;
inline constexpr TColor clCream = 0x00F0FBFF;
inline constexpr TColor clMedGray = 0x00A4A0A0;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor SystemColorBase = 0x80000000;

inline constexpr TColor clScrollBar = SystemColorBase + 0;
inline constexpr TColor clBackground = SystemColorBase + 1;
inline constexpr TColor clActiveCaption = SystemColorBase + 2;
inline constexpr TColor clInactiveCaption = SystemColorBase + 3;
inline constexpr TColor clMenu = SystemColorBase + 4;
inline constexpr TColor clWindow = SystemColorBase + 5;
inline constexpr TColor clWindowFrame = SystemColorBase + 6;
inline constexpr TColor clMenuText = SystemColorBase + 7;
inline constexpr TColor clWindowText = SystemColorBase + 8;
inline constexpr TColor clCaptionText = SystemColorBase + 9;
inline constexpr TColor clActiveBorder = SystemColorBase + 10;
inline constexpr TColor clInactiveBorder = SystemColorBase + 11;
inline constexpr TColor clAppWorkspace = SystemColorBase + 12;
inline constexpr TColor clHighlight = SystemColorBase + 13;
inline constexpr TColor clHighlightText = SystemColorBase + 14;
inline constexpr TColor clBtnFace = SystemColorBase + 15;
inline constexpr TColor clBtnShadow = SystemColorBase + 16;
inline constexpr TColor clGrayText = SystemColorBase + 17;
inline constexpr TColor clBtnText = SystemColorBase + 18;
inline constexpr TColor clInactiveCaptionText = SystemColorBase + 19;
inline constexpr TColor clBtnHighlight = SystemColorBase + 20;
inline constexpr TColor cl3DDkShadow = SystemColorBase + 21;
inline constexpr TColor cl3DLight = SystemColorBase + 22;
inline constexpr TColor clInfoText = SystemColorBase + 23;
inline constexpr TColor clInfoBk = SystemColorBase + 24;
inline constexpr TColor clHotLight = SystemColorBase + 26;
inline constexpr TColor clGradientActiveCaption = SystemColorBase + 27;
inline constexpr TColor clGradientInactiveCaption = SystemColorBase + 28;
inline constexpr TColor clMenuHighlight = SystemColorBase + 29;
inline constexpr TColor clMenuBar = SystemColorBase + 30;
inline constexpr TColor clForm = SystemColorBase + 31;

constexpr bool IsSystemColor(TColor color)
{
    return (color & 0xFF000000) == SystemColorBase;
}

// The palette index of a system colour (only meaningful when IsSystemColor).
constexpr int SystemColorIndex(TColor color)
{
    return static_cast<int>(color & 0xFF);
}

// Channel values 0..255 of a plain colour.
constexpr TColor RgbToColor(int r, int g, int b)
{
    return static_cast<TColor>(r & 0xFF) | static_cast<TColor>(g & 0xFF) << 8 |
           static_cast<TColor>(b & 0xFF) << 16;
}
constexpr int RedOf(TColor color)
{
    return static_cast<int>(color & 0xFF);
}
constexpr int GreenOf(TColor color)
{
    return static_cast<int>(color >> 8 & 0xFF);
}
constexpr int BlueOf(TColor color)
{
    return static_cast<int>(color >> 16 & 0xFF);
}

// A colour of the name table and its stored name ("clCream").
struct TColorName
{
    TColor Value;
    const char* Name;
};

// Every named colour: the standard ones (black to white), the extended ones
// (money green to medium gray), "none" and "default", then the system colours.
std::span<const TColorName> ColorNames();

// Reads a colour name (any letter case), a decimal number or "$" and hexadecimal
// digits. Throws EConvertError for any other text.
TColor StringToColor(const QString& text);

// The colour's name when it has one, else "$" and eight upper-case hex digits.
QString ColorToString(TColor color);
