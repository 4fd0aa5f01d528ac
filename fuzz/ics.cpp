// The iCalendar reader: any bytes are read or refused with a line inside the
// file, without undefined behaviour, and every task read has a valid status
// and priority.
#include "FuzzCheck.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExchangeFormat.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    constexpr TExchangeFormat format = TExchangeFormat::ICalendar;
    std::vector<TExchangeTask> read;
    try {
        read = ReadTasks(format, bytes);
    } catch (const EExchangeError& error) {
        FUZZ_CHECK(error.Line() >= 1 && error.Line() <= bytes.count('\n') + 1);
        return 0;
    }
    for (const TExchangeTask& task : read) {
        FUZZ_CHECK(task.Item.Status == 1 || task.Item.Status == 2);
        FUZZ_CHECK(task.Item.Priority >= 0 && task.Item.Priority <= 4);
    }
    return 0;
}
