// The update check's version file: any bytes parse without harm, the values
// are single lines that end in no blank, an accepted file has a version and
// an https page, and the same bytes always give the same result. (The front
// is not checked: decoding drops a leading byte-order mark after trimming.)
#include "update/VersionFile.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>

namespace {

bool IsOneTrimmedLine(const QString& value)
{
    if (value.contains(u'\r') || value.contains(u'\n'))
        return false;
    return value.isEmpty() || value.back().unicode() > 0x20;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char*>(data), qsizetype(size));
    QString version;
    QString page;
    const bool accepted = ParseVersionFile(text, version, page);
    FUZZ_CHECK(IsOneTrimmedLine(version));
    FUZZ_CHECK(IsOneTrimmedLine(page));
    if (accepted) {
        FUZZ_CHECK(!version.isEmpty());
        FUZZ_CHECK(page.startsWith(QLatin1String("https://")));
    }
    QString versionAgain;
    QString pageAgain;
    FUZZ_CHECK(ParseVersionFile(text, versionAgain, pageAgain) == accepted);
    FUZZ_CHECK(versionAgain == version && pageAgain == page);
    return 0;
}
