#pragma once

#include <QString>

// Opens the help page of a keyword in the user's language (falling back to
// English, then French) with the system's handler, or says which file is missing.
void ShowHelp(const QString& keyword);
