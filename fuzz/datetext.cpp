// The date text of the Task dialog: whatever the user types either reads as
// no day or as a day that is shown again as text reading back the same day,
// in the locales and with the day words of the shipped catalogues.
#include "planning/DateText.h"

#include "FuzzCheck.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The first three bytes of the input pick the locale, the day words and the reference day; the
// rest is the typed text. The same locale, words and reference year serve both parses and the
// formatting, as the round trip only holds within one setting.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::array<QLocale, 8> locales{
        QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("en_GB")),
        QLocale(QStringLiteral("de_DE")), QLocale(QStringLiteral("de_CH")),
        QLocale(QStringLiteral("fr_FR")), QLocale(QStringLiteral("fr_CA")),
        QLocale(QStringLiteral("it_IT")), QLocale::c()};
    // The second set lists each French word before its English one, so both are accepted. Weekdays
    // run from Monday to Sunday in both sets.
    static const std::array<TDateWords, 2> words{
        TDateWords{{QStringLiteral("today")},
                   {QStringLiteral("tomorrow")},
                   {QStringList{QStringLiteral("Monday")},
                    {QStringLiteral("Tuesday")},
                    {QStringLiteral("Wednesday")},
                    {QStringLiteral("Thursday")},
                    {QStringLiteral("Friday")},
                    {QStringLiteral("Saturday")},
                    {QStringLiteral("Sunday")}}},
        TDateWords{{QStringLiteral("aujourd’hui"), QStringLiteral("today")},
                   {QStringLiteral("demain"), QStringLiteral("tomorrow")},
                   {QStringList{QStringLiteral("lundi"), QStringLiteral("Monday")},
                    {QStringLiteral("mardi"), QStringLiteral("Tuesday")},
                    {QStringLiteral("mercredi"), QStringLiteral("Wednesday")},
                    {QStringLiteral("jeudi"), QStringLiteral("Thursday")},
                    {QStringLiteral("vendredi"), QStringLiteral("Friday")},
                    {QStringLiteral("samedi"), QStringLiteral("Saturday")},
                    {QStringLiteral("dimanche"), QStringLiteral("Sunday")}}}};
    if (size < 3)
        return 0;
    const QLocale& locale = locales[data[0] % locales.size()];
    // The quotient left over from the locale choice selects the words, so one byte reaches every
    // pairing: 13 gives locale 13 % 8 = 5 (fr_CA) and words 13 / 8 % 2 = 1 (French).
    const TDateWords& dayWords = words[(data[0] / locales.size()) % words.size()];
    const int referenceYear = 1950 + data[1] % 128;
    // At most 255 days are added to 1 January, so the day stays within referenceYear, which lies
    // between 1950 and 2077.
    const QDate today = QDate(referenceYear, 1, 1).addDays(data[2]);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    const QDate day = ParseDateText(text, locale, today, dayWords);
    // The round trip is only required of years 1 to 9999.
    if (!day.isValid() || day.year() < 1 || day.year() > 9999)
        return 0;
    const QString shown = FormatDateText(day, locale, today.year());
    FUZZ_CHECK(ParseDateText(shown, locale, today, dayWords) == day);
    return 0;
}
