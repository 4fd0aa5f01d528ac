#pragma once

#include <QString>

namespace Platform {

// The language part of the user's locale, for example "fr" for fr_CH;
// "en" when the locale names no language (C or POSIX).
QString UserLanguageCode();

} // namespace Platform
