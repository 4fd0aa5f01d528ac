/*
 * Turns colours into opaque RGB values and does arithmetic on them. ResolveColor splits a plain
 * colour into its channels or looks a system colour up in the palette, and passes the
 * disabled-text grey on to ReadableColor. BlendColor and ShadeColor work channel by channel
 * through one shared rounding step. ReadableColor tries blends and measures each with
 * ContrastRatio. Nothing is kept between calls, so they may come in any order.
 */
#include "ui/drawing/ColorMaths.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A table row is found by its position, so rows must stay in index order. The group counts too:
// active and inactive border differ only by it.
struct TSystemRole
{
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// Palette roles of the system-colour indices 0 to 31 (index 25 is unused and
// takes the window background like any unknown index).
constexpr std::array<TSystemRole, 32> SystemRoles{{
    {QPalette::Active, QPalette::Button},          // scroll bar
    {QPalette::Active, QPalette::Dark},            // desktop
    {QPalette::Active, QPalette::Highlight},       // active caption
    {QPalette::Inactive, QPalette::Mid},           // inactive caption
    {QPalette::Active, QPalette::Window},          // menu
    {QPalette::Active, QPalette::Base},            // window
    {QPalette::Active, QPalette::Shadow},          // window frame
    {QPalette::Active, QPalette::WindowText},      // menu text
    {QPalette::Active, QPalette::Text},            // window text
    {QPalette::Active, QPalette::HighlightedText}, // caption text
    {QPalette::Active, QPalette::Mid},             // active border
    {QPalette::Inactive, QPalette::Mid},           // inactive border
    {QPalette::Active, QPalette::Dark},            // application workspace
    {QPalette::Active, QPalette::Highlight},       // highlight
    {QPalette::Active, QPalette::HighlightedText}, // highlight text
    {QPalette::Active, QPalette::Button},          // button face
    {QPalette::Active, QPalette::Dark},            // button shadow
    {QPalette::Disabled, QPalette::Text},          // grey text (made readable below)
    {QPalette::Active, QPalette::ButtonText},      // button text
    {QPalette::Disabled, QPalette::WindowText},    // inactive caption text
    {QPalette::Active, QPalette::Light},           // button highlight
    {QPalette::Active, QPalette::Shadow},          // 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 3D light
    {QPalette::Active, QPalette::ToolTipText},     // tooltip text
    {QPalette::Active, QPalette::ToolTipBase},     // tooltip background
    {QPalette::Active, QPalette::Window},          // unused
    {QPalette::Active, QPalette::Link},            // hot-tracked item
    {QPalette::Active, QPalette::Highlight},       // active caption gradient
    {QPalette::Inactive, QPalette::Midlight},      // inactive caption gradient
    {QPalette::Active, QPalette::Highlight},       // menu highlight
    {QPalette::Active, QPalette::Window},          // menu bar
    {QPalette::Active, QPalette::Window},          // form
}};

int RoundChannel(float value)
{
    // Clamping keeps a fraction outside 0 to 1 from spilling one channel into the next.
    return std::clamp(static_cast<int>(std::lrint(value)), 0, 255);
}

} // namespace

QRgb ResolveColor(TColor colour, const QPalette& palette)
{
    if (!IsSystemColor(colour))
        return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
    // A negative index would turn into a huge unsigned one, so the single size test below covers
    // both ends.
    const auto index = static_cast<std::size_t>(SystemColorIndex(colour));
    // Handled ahead of the table, because this grey has to be measured against the window colour.
    if (colour == clGrayText)
        return ReadableColor(palette.color(QPalette::Disabled, QPalette::Text).rgb(),
                             palette.color(QPalette::Window).rgb(),
                             palette.color(QPalette::WindowText).rgb());
    const TSystemRole role = index < SystemRoles.size()
                                 ? SystemRoles[index]
                                 : TSystemRole{QPalette::Active, QPalette::Window};
    return palette.color(role.Group, role.Role).rgb();
}

QRgb BlendColor(QRgb a, QRgb b, float t)
{
    // From 200 to 100 with t = 0.25: -100 x 0.25 + 200 = 175.
    const auto mix = [t](int from, int to) {
        return RoundChannel(static_cast<float>(to - from) * t + static_cast<float>(from));
    };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

QRgb DarkenColor(QRgb colour)
{
    return BlendColor(colour, qRgb(0, 0, 0), 0.55f);
}

QRgb ShadeColor(QRgb colour, float v)
{
    const auto shade = [v](int channel) {
        const float c = static_cast<float>(channel);
        // For channel 200, v = 0.5 gives 55 x 0.5 + 200 = 227.5, rounded to 228; v = -0.14 gives
        // 0.86 x 200 = 172.
        return RoundChannel(v >= 0 ? (255.0f - c) * v + c : (1.0f + v) * c);
    };
    return qRgb(shade(qRed(colour)), shade(qGreen(colour)), shade(qBlue(colour)));
}

namespace {

double Luminance(QRgb colour)
{
    // Undoes the sRGB encoding, since the weights below apply to linear light. They add up to 1,
    // so white gives 1 and black 0.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

constexpr double kReadableContrast = 4.5;
constexpr int kReadableSteps = 20;

} // namespace

double ContrastRatio(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the arguments can be swapped. Black and white give 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb ReadableColor(QRgb colour, QRgb background, QRgb towards)
{
    // Step 0 tests the colour unchanged, later steps move it 5 % further each, up to 95 %. The
    // first that passes is the closest to the original.
    for (int step = 0; step < kReadableSteps; ++step) {
        const QRgb candidate =
            BlendColor(colour, towards, static_cast<float>(step) / kReadableSteps);
        if (ContrastRatio(candidate, background) >= kReadableContrast)
            return candidate;
    }
    // Returned without a contrast test of its own.
    return towards;
}
