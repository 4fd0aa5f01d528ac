// The date-time helpers: any double and any stored text convert without
// undefined behaviour, and every value they accept is a representable day.
#include "FuzzCheck.h"
#include "store/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

void CheckValue(double value)
{
    const QDate day = QDateFromDateTime(value);
    FUZZ_CHECK(day.isValid() == IsRepresentable(value));
    if (!IsRepresentable(value))
        FUZZ_CHECK(!QDateTimeFromDateTime(value).isValid());
    if (day.isValid())
        FUZZ_CHECK(QDateFromDateTime(DateTimeFromQDate(day)) == day);
    const double read = DateTimeFromStoredNumber(value);
    FUZZ_CHECK(read == 0 || IsRepresentable(read));
    const double stored = DateTimeFromStoredNumber(StoredFromDateTime(value));
    FUZZ_CHECK(stored == 0 || IsRepresentable(stored));
    (void)DateOf(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first eight bytes as a double (NaN, infinities and huge values
    // included), the whole input as stored text.
    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        CheckValue(value);
    }
    const double fromText =
        DateTimeFromStoredText(std::string_view(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(fromText == 0 || IsRepresentable(fromText));
    CheckValue(fromText);
    return 0;
}
