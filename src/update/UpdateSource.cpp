/*
 * Joins adjacent string literals into the default update address at compile time.
 */
#include "update/UpdateSource.h"

TUpdateSource DefaultUpdateSource()
{
    return {QStringLiteral("https://" NOTAVO_UPDATE_HOST "/notavo/version.txt"), QString()};
}
