#pragma once

#include "store/DateTime.h"

#include <QDateTime>
#include <functional>

// The program's one source of "now", so that tests can move the current time
// (stamps, due dates, the weekly update check).
namespace Clock {

// The current local wall-clock date and time.
TDateTime Now();
// The current day at 00:00.
TDateTime Today();

// Replaces the system clock until Reset.
void SetForTests(std::function<QDateTime()> source);
// Goes back to the system clock.
void Reset();

} // namespace Clock
