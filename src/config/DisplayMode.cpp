/*
 * Maps a stored display mode to its label and its colours. Both functions compare with
 * arLstClesIni by index, so reordering that array changes what they return.
 */
#include "config/DisplayMode.h"

#include "texts/UserTexts.h"

QString DisplayModeLabel(const QString& value)
{
    if (value == QLatin1StringView(arLstClesIni[1]))
        return urec::tradblackwhite.Text();
    if (value == QLatin1StringView(arLstClesIni[2]))
        return urec::tradwhiteblack.Text();
    return urec::tradsytem.Text();
}

TDisplayColors DisplayModeColors(const QString& textDisplay)
{
    if (textDisplay == QLatin1StringView(arLstClesIni[0]))
        return {clWindow, clWindowText};
    if (textDisplay == QLatin1StringView(arLstClesIni[1]))
        return {clWhite, clBlack};
    return {clBlack, clWhite};
}
