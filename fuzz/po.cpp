// The catalogue reader: any bytes give a table whose entries all carry a
// non-empty translation without NUL characters.
#include "FuzzCheck.h"
#include "texts/PoCatalogue.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView content(reinterpret_cast<const char*>(data), qsizetype(size));
    const TPoCatalogue catalogue = TPoCatalogue::FromContent(content);
    for (const char* identifier : {"urec.a", "urec.tradsytem", "tfrmlist.tabsheet1.caption"}) {
        if (const TPoEntry* entry = catalogue.Find(QString::fromLatin1(identifier))) {
            FUZZ_CHECK(!entry->Translation.isEmpty());
            FUZZ_CHECK(!entry->Translation.contains(QChar(0)));
            FUZZ_CHECK(!entry->Original.contains(QChar(0)));
        }
    }
    return 0;
}
