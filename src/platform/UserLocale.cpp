/*
 * Cuts the system locale's name at its first underscore, so that "pt_BR" gives "pt".
 */
#include "platform/UserLocale.h"

#include <QLocale>

namespace Platform {

QString UserLanguageCode()
{
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        return QStringLiteral("en");
    return locale.name().section(QLatin1Char('_'), 0, 0);
}

} // namespace Platform
