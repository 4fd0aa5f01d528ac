#pragma once

#include <QString>
#include <ostream>

// Readable QString values in test failure messages.
void PrintTo(const QString& text, std::ostream* out);
