/*
 * Settles on one language code: that of config.ini wins, and an empty one, also after an
 * EIniFileError, gives way to the platform's.
 */
#include "shell/CommandLanguage.h"

#include "config/IniFileError.h"
#include "config/LanguageSetting.h"
#include "platform/UserLocale.h"
#include "services/Paths.h"
#include "texts/Translations.h"

void LoadCommandLanguage()
{
    QString code;
    try {
        code = ReadLanguage(UserDataPath(QStringLiteral("config.ini")));
    } catch (const EIniFileError&) {
    }
    if (code.isEmpty())
        code = Platform::UserLanguageCode();
    Translations::LoadCatalogues(ProgramPath(QStringLiteral("languages")), code);
}
