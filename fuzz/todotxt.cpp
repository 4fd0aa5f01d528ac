// The todo.txt reader: any bytes are read or refused with a line inside the
// file, without undefined behaviour, and every task read has a valid status
// and priority.
#include "ExchangeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadChecked(TExchangeFormat::TodoTxt, data, size);
    return 0;
}
