#pragma once

#include <QLatin1StringView>
#include <QString>

// The update check's memory between runs: two texts in a per-user store
// (organisation "Corvande", application "Notavo", group "MiseAJour"): on
// Linux an INI file under $XDG_CONFIG_HOME, on Windows the registry key
// HKEY_CURRENT_USER\Software\Corvande\Notavo\MiseAJour.
namespace UpdateValue {
// The date of the last successful check, "yyyy-mm-dd".
inline constexpr QLatin1StringView DerniereVerification{"DerniereVerification"};
// The version the user declined, as the version file gave it.
inline constexpr QLatin1StringView VersionIgnoree{"VersionIgnoree"};
} // namespace UpdateValue

// The stored text, or an empty text when there is none; never creates the store.
QString ReadUpdateValue(QLatin1StringView name);
// Stores the text; a store that cannot be written keeps what it had.
void WriteUpdateValue(QLatin1StringView name, const QString& value);
// Remembers a version the user does not want to be offered again.
void IgnoreVersion(const QString& version);
