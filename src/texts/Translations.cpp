#include "Translations.h"

#include "UserText.h"

namespace Translations {

void LoadProgramCatalogue(const QString&) {}
void LoadPlatformCatalogue(const QString&) {}
QString Program(const QString&, const QString& english) { return english; }
QString Platform(const QString&, const QString& english) { return english; }

} // namespace Translations

QString urec::TUserText::Text() const
{
    return Translations::Program(Identifier(), English());
}
