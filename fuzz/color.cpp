// The colour text of config.ini: any text either converts or is refused with
// EConvertError, and a colour written back reads as the same colour.
#include "config/Color.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TColor color = 0;
    try {
        color = StringToColor(text);
    } catch (const EConvertError& error) {
        FUZZ_CHECK(error.what()[0] == '"');
        return 0;
    }
    const QString written = ColorToString(color);
    FUZZ_CHECK(StringToColor(written) == color);
    FUZZ_CHECK(ColorToString(StringToColor(written)) == written);
    return 0;
}
