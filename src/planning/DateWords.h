#pragma once

#include "planning/DateReader.h"

// The words for today, tomorrow and the weekdays in the program's language
// (from the user texts) and in English.
TDateWords ProgramDateWords();
