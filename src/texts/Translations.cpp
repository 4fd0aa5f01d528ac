#include "Translations.h"

#include "PoCatalogue.h"
#include "UserText.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace Translations {
namespace {

TPoCatalogue& ProgramCatalogue()
{
    static TPoCatalogue catalogue;
    return catalogue;
}

TPoCatalogue& PlatformCatalogue()
{
    static TPoCatalogue catalogue;
    return catalogue;
}

QString Translate(const TPoCatalogue& catalogue, const QString& identifier, const QString& english)
{
    const TPoEntry* entry = catalogue.Find(identifier);
    return entry ? entry->Translation : english;
}

bool IsLanguageCode(const QString& code)
{
    const auto allowed = [](QChar c) {
        return (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_') ||
               c == QLatin1Char('@') || c == QLatin1Char('-');
    };
    return !code.isEmpty() && std::all_of(code.begin(), code.end(), allowed);
}

// The path of the file named name in folder, matched without regard to case
// so that a code stored as "FR" finds "Notavo.fr.po" on every file system.
// Empty when there is none.
QString FindFile(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    // Compared here rather than through a name filter, which would compile a
    // pattern; of several spellings the first in name order is taken.
    QString found;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        const QString entry = entries.next().section(QLatin1Char('/'), -1);
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || entry < found))
            found = entry;
    }
    return found.isEmpty() ? QString() : dir.filePath(found);
}

} // namespace

bool LoadProgramCatalogue(const QString& path)
{
    bool refused = false;
    ProgramCatalogue() = TPoCatalogue::FromFile(path, &refused);
    return !refused;
}

bool LoadPlatformCatalogue(const QString& path)
{
    bool refused = false;
    PlatformCatalogue() = TPoCatalogue::FromFile(path, &refused);
    return !refused;
}

QStringList LoadCatalogues(const QString& languagesFolder, const QString& code)
{
    const bool valid = IsLanguageCode(code);
    const auto path = [&](const QString& prefix) {
        return valid ? FindFile(languagesFolder, prefix + code + QStringLiteral(".po")) : QString();
    };
    QStringList refused;
    const QString program = path(QStringLiteral("Notavo."));
    if (!LoadProgramCatalogue(program))
        refused.append(program);
    const QString platform = path(QStringLiteral("lclstrconsts."));
    if (!LoadPlatformCatalogue(platform))
        refused.append(platform);
    return refused;
}

QString Program(const QString& identifier, const QString& english)
{
    return Translate(ProgramCatalogue(), identifier, english);
}

QString Platform(const QString& identifier, const QString& english)
{
    return Translate(PlatformCatalogue(), identifier, english);
}

QString Caption(const char* identifier, const char* english)
{
    return Program(QString::fromUtf8(identifier), QString::fromUtf8(english));
}

QStringList AvailableLanguages(const QString& languagesFolder)
{
    // The files "Notavo.*.po", matched here rather than through a name filter,
    // which would compile a pattern while the settings dialog is made.
    const QString prefix = QStringLiteral("Notavo.");
    const QString suffix = QStringLiteral(".po");
    QStringList codes;
    QDirIterator files(languagesFolder, QDir::Files | QDir::Hidden | QDir::System);
    while (files.hasNext()) {
        const QString name = files.nextFileInfo().fileName();
        if (name.size() < prefix.size() + suffix.size() || !name.startsWith(prefix) ||
            !name.endsWith(suffix))
            continue;
        const QString code = name.chopped(suffix.size()).section(QLatin1Char('.'), -1);
        if (!code.isEmpty())
            codes.append(code);
    }
    return codes;
}

} // namespace Translations

QString urec::TUserText::Text() const
{
    return Translations::Program(Identifier(), English());
}
