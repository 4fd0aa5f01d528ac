/*
 * Converts colours to and from the text form used in settings. Both directions search one name
 * table from the top and turn to numbers only when no name fits, so a colour without a name can
 * still be stored.
 */
#include "config/Color.h"

#include "config/NumberText.h"
#include "config/VisibleText.h"

#include <array>
#include <limits>

namespace {

// The size must equal the number of rows. A spare element would hold value 0 and no name, and an
// empty text would then match it and read as black.
constexpr std::array<TColorName, 53> ColorTable{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkspace, "clAppWorkspace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clForm, "clForm"},
}};

// A 32-bit colour may be written as a signed or an unsigned number.
constexpr qint64 LowestColorNumber = std::numeric_limits<qint32>::min();
constexpr qint64 HighestColorNumber = std::numeric_limits<quint32>::max();

} // namespace

std::span<const TColorName> ColorNames()
{
    // The table has static storage, so the returned span stays valid for the whole run.
    return ColorTable;
}

TColor StringToColor(const QString& text)
{
    for (const TColorName& entry : ColorTable) {
        if (text.compare(QLatin1StringView(entry.Name), Qt::CaseInsensitive) == 0)
            return entry.Value;
    }
    // The number is parsed as 64 bits so that both spellings of a 32-bit value fit before the
    // range check.
    const std::optional<qint64> number = ParseIntegerText(text);
    if (!number || *number < LowestColorNumber || *number > HighestColorNumber)
        throw EConvertError(QStringLiteral("\"%1\" is not a valid color value")
                                .arg(VisibleText(text))
                                .toStdString());
    // The cast wraps negative numbers modulo 2^32: -2147483643 becomes 0x80000005, which is
    // clWindow.
    return static_cast<TColor>(*number);
}

QString ColorToString(TColor color)
{
    for (const TColorName& entry : ColorTable) {
        if (entry.Value == color)
            return QString::fromLatin1(entry.Name);
    }
    // Zeros pad the number to eight digits: 0x00ABCDEF becomes "$00ABCDEF", a form StringToColor
    // accepts.
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}
