#pragma once

#include "FuzzCheck.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExchangeFormat.h"
#include "exchange/TaskImport.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

// Reads any bytes in the format: they are read or refused with a line inside
// the file, without undefined behaviour, and every task read has a valid
// status and priority. The tasks the file adds to an empty list, exported and
// imported again into an empty list, add as many.
inline void FuzzFormat(TExchangeFormat format, const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::vector<TExchangeTask> read;
    try {
        read = ReadTasks(format, bytes);
    } catch (const EExchangeError& error) {
        FUZZ_CHECK(error.Line() >= 1 && error.Line() <= bytes.count('\n') + 1);
        return;
    }
    for (const TExchangeTask& task : read) {
        FUZZ_CHECK(task.Item.Status == 1 || task.Item.Status == 2);
        FUZZ_CHECK(task.Item.Priority >= 0 && task.Item.Priority <= 4);
    }
    const TItemList empty;
    const std::vector<TItem> added = PlanImport(empty, read, format).Added;
    std::vector<const TItem*> exported;
    for (const TItem& task : added)
        exported.push_back(&task);
    const std::vector<TExchangeTask> again = ReadTasks(format, WriteTasks(format, exported));
    FUZZ_CHECK(PlanImport(empty, again, format).Added.size() == added.size());
}
