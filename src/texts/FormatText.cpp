/*
 * Fills a text's places in one pass from left to right.
 */
#include "texts/FormatText.h"

QString FormatText(QString text, const QStringList& arguments)
{
    qsizetype from = 0;
    for (const QString& argument : arguments) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, argument);
        // A "%s" inside an argument stays as it is.
        from = at + argument.size();
    }
    return text;
}
