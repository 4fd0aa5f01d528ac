/*
 * Writes the text as UTF-8 between double quotes, escaping nothing inside.
 */
#include "QStringPrinter.h"

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
