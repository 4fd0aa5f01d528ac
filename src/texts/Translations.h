#pragma once

#include <QString>
#include <QStringList>

// The catalogues loaded at start: the program's own ("Notavo.<code>.po", user
// texts and window captions) and the toolkit texts ("lclstrconsts.<code>.po",
// standard button captions and the error box sentences). Whatever a catalogue
// lacks stays English.
namespace Translations {

// Replace the program catalogue with the file at path; an unreadable or
// missing file leaves no translation (English). Never throws. False when the
// file was refused for its size (TPoCatalogue::MaxBytes).
bool LoadProgramCatalogue(const QString& path);
// The same for the toolkit catalogue.
bool LoadPlatformCatalogue(const QString& path);
// Loads both catalogues of the language code from the languages folder:
// "Notavo.<code>.po" and "lclstrconsts.<code>.po" (file names compared
// without regard to case). A code that is not a plain language tag (letters,
// digits, "_", "-", "@") loads nothing, so a stored value can never point
// outside the folder. Returns the paths of the files refused for their size.
QStringList LoadCatalogues(const QString& languagesFolder, const QString& code);

// The translation of the entry that refers to identifier, else english.
QString Program(const QString& identifier, const QString& english);
QString Platform(const QString& identifier, const QString& english);

// A window text, by its lower-case identifier "<class>.<control>.<property>"
// (for example "tfrmlist.tabsheet1.caption") or "<class>.<property>" for the
// window itself (for example "tfrmitem.caption").
QString Caption(const char* identifier, const char* english);

// The language codes of the program catalogues "Notavo.<code>.po" in the
// folder, in the order the folder lists them.
QStringList AvailableLanguages(const QString& languagesFolder);

} // namespace Translations
