// The CSV reader: any bytes are read or refused with a line inside the
// file, without undefined behaviour, and every task read has a valid status
// and priority; what it reads, written and read again, gives as many tasks.
#include "ExchangeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr TExchangeFormat format = TExchangeFormat::Csv;
    const std::optional<std::vector<TExchangeTask>> read = ReadChecked(format, data, size);
    if (!read)
        return 0;
    std::vector<const TItem*> tasks;
    for (const TExchangeTask& task : *read)
        tasks.push_back(&task.Item);
    FUZZ_CHECK(ReadTasks(format, WriteTasks(format, tasks)).size() == read->size());
    return 0;
}
