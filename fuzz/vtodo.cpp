// The VTODO mapping of sync: any item text is read without undefined
// behaviour into a task with a valid status and priority, or refused with a
// line inside it, and a task written over it reads back with the values
// written.
#include "FuzzCheck.h"
#include "exchange/ExchangeError.h"
#include "sync/TodoMapping.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray base(reinterpret_cast<const char*>(data), qsizetype(size));
    std::optional<TExchangeTask> read;
    try {
        read = ReadTodo(base);
    } catch (const EExchangeError& error) {
        FUZZ_CHECK(error.Line() >= 1 && error.Line() <= base.count('\n') + 1);
        return 0;
    }
    if (!read)
        return 0;
    const TItem& before = read->Item;
    FUZZ_CHECK(before.Status == 1 || before.Status == 2);
    FUZZ_CHECK(before.Priority >= 0 && before.Priority <= 4);

    TItem task = before;
    task.Text = before.Text.isEmpty() ? QStringLiteral("changed ☕, ok; yes") : QString();
    task.Note = QStringLiteral("line\nother line");
    task.Priority = (before.Priority + 1) % 5;
    task.Pos = before.Pos == 1 ? 2 : 1;
    const QByteArray written = WriteTodo(base, task, read->Uid);
    const std::optional<TExchangeTask> back = ReadTodo(written);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(back->Item.Text == task.Text);
    FUZZ_CHECK(back->Item.Note == task.Note);
    FUZZ_CHECK(back->Item.Priority == task.Priority);
    FUZZ_CHECK(back->Item.Pos == task.Pos);
    return 0;
}
