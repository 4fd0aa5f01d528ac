/*
 * Keeps one replaceable time function; while it is empty, Now reads the system clock, and Today
 * follows Now.
 */
#include "store/Clock.h"

namespace Clock {
namespace {

std::function<QDateTime()>& Source()
{
    // Created on first use, so no static initialization order matters.
    static std::function<QDateTime()> source;
    return source;
}

} // namespace

TDateTime Now()
{
    const auto& source = Source();
    return DateTimeFromQDateTime(source ? source() : QDateTime::currentDateTime());
}

TDateTime Today()
{
    return DateOf(Now());
}

void SetForTests(std::function<QDateTime()> source)
{
    Source() = std::move(source);
}

void Reset()
{
    Source() = nullptr;
}

} // namespace Clock
