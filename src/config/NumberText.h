#pragma once

#include <QString>
#include <optional>

// The integer text form shared by the settings: decimal with an optional sign,
// or "$" followed by hexadecimal digits. Anything else yields no value.
std::optional<qint64> ParseIntegerText(const QString& text);
