/*
 * Builds a TIniFile for each call, so each read or write starts from the file as it is then.
 */
#include "config/LanguageSetting.h"

#include "config/ConfigKeys.h"
#include "config/IniFile.h"

QString ReadLanguage(const QString& iniPath)
{
    return TIniFile(iniPath).ReadString(ConfigSection, ConfigKey::Langue, QString());
}

void WriteLanguage(const QString& iniPath, const QString& code)
{
    TIniFile(iniPath).WriteString(ConfigSection, ConfigKey::Langue, code);
}
