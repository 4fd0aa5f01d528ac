#pragma once

#include "ui/itemdialog/DateText.h"

// The words for today, tomorrow and the weekdays in the program's language,
// from the user texts.
TDateWords ProgramDateWords();
