#pragma once

#include <QString>

// The catalogues loaded at start: the program's own ("Notavo.<code>.po", user
// texts and window captions) and the toolkit texts ("lclstrconsts.<code>.po",
// standard button captions and the error box sentences). Whatever a catalogue
// lacks stays English.
namespace Translations {

// Replace the program catalogue with the file at path; an unreadable or
// missing file leaves no translation (English). Never throws.
void LoadProgramCatalogue(const QString& path);
// The same for the toolkit catalogue.
void LoadPlatformCatalogue(const QString& path);

// The translation of the entry that refers to identifier, else english.
QString Program(const QString& identifier, const QString& english);
QString Platform(const QString& identifier, const QString& english);

} // namespace Translations
