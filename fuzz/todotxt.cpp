// The todo.txt reader and writer: any bytes are read or refused with a line
// inside the file, and the tasks it adds, exported and imported again, add as
// many.
#include "ExchangeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFormat(TExchangeFormat::TodoTxt, data, size);
    return 0;
}
