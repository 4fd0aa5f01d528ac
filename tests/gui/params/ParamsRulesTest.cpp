#include "ui/params/ParamsRules.h"

#include <gtest/gtest.h>

namespace {

TEST(IntervalCaption, MinutesBelowAnHourWholeHoursAbove)
{
    const std::pair<int, const char*> cases[] = {{15, "15 min"}, {30, "30 min"}, {59, "59 min"},
                                                 {60, "1 h"},    {90, "1 h"},    {120, "2 h"}};
    for (const auto& [minutes, caption] : cases)
        EXPECT_EQ(IntervalCaption(minutes), QString::fromLatin1(caption)) << minutes;
}

TEST(LanguageDisplayName, NamesTheFourLanguagesAndShowsOtherCodesAsTheyAre)
{
    const std::pair<const char*, const char*> cases[] = {
        {"fr", "Français"}, {"FR", "Français"}, {"de", "Deutsch"}, {"It", "Italiano"},
        {"en", "English"},  {"pt", "pt"},       {"PT", "PT"},      {"", ""}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(LanguageDisplayName(QString::fromUtf8(code)), QString::fromUtf8(name)) << code;
}

TEST(StoredPicturePath, RelativeInsideThePerUserFolderWholeOutside)
{
    const QString user = QStringLiteral("/home/u/.local/share/Notavo/");
    EXPECT_EQ(StoredPicturePath(user + QStringLiteral("backgrounds/sky.png"), user),
              QStringLiteral("backgrounds/sky.png"));
    EXPECT_EQ(StoredPicturePath(QStringLiteral("/srv/pictures/sky.png"), user),
              QStringLiteral("/srv/pictures/sky.png"));
    // A folder that only begins like the per-user folder is outside it.
    EXPECT_EQ(StoredPicturePath(QStringLiteral("/home/u/.local/share/NotavoOld/sky.png"), user),
              QStringLiteral("/home/u/.local/share/NotavoOld/sky.png"));
}

TEST(FitInside, MovesLeftOrUpJustEnoughToStayOnTheScreen)
{
    const QSize dialog(620, 458);
    const struct
    {
        QRect Area;
        QPoint Expected;
    } cases[] = {
        // Room enough: the place as asked.
        {QRect(0, 0, 1920, 1080), QPoint(443, 250)},
        // A 1024 x 768 laptop with a 32-pixel panel at the bottom.
        {QRect(0, 0, 1024, 736), QPoint(404, 250)},
        {QRect(0, 0, 1024, 600), QPoint(404, 142)},
        // A work area that starts to the right of and below the place.
        {QRect(500, 300, 1000, 700), QPoint(500, 300)},
        // Smaller than the dialog: its top left corner stays visible.
        {QRect(0, 0, 600, 400), QPoint(0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitInside(QRect(QPoint(443, 250), dialog), c.Area).topLeft(), c.Expected)
            << c.Area.width() << "x" << c.Area.height();
}

} // namespace
