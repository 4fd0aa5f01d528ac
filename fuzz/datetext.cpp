// The date text of the Task dialog: whatever the user types either reads as
// no day or as a day that is shown again as text reading back the same day,
// in the locales of the shipped catalogues.
#include "ui/itemdialog/DateText.h"

#include "FuzzCheck.h"

#include <array>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::array<QLocale, 8> locales{
        QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("en_GB")),
        QLocale(QStringLiteral("de_DE")), QLocale(QStringLiteral("de_CH")),
        QLocale(QStringLiteral("fr_FR")), QLocale(QStringLiteral("fr_CA")),
        QLocale(QStringLiteral("it_IT")), QLocale::c()};
    if (size < 2)
        return 0;
    const QLocale& locale = locales[data[0] % locales.size()];
    const int referenceYear = 1950 + data[1] % 128;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const QDate day = ParseDateText(text, locale, referenceYear);
    if (!day.isValid() || day.year() < 1 || day.year() > 9999)
        return 0;
    const QString shown = FormatDateText(day, locale, referenceYear);
    FUZZ_CHECK(ParseDateText(shown, locale, referenceYear) == day);
    return 0;
}
