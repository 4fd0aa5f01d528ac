/*
 * Builds the exception messages, as UTF-8; a missing file's message is a user text followed by its
 * path.
 */
#include "store/DatabaseError.h"

#include "texts/UserTexts.h"

EDatabaseError::EDatabaseError(const QString& message) : std::runtime_error(message.toStdString())
{
}

EDatabaseNotFound::EDatabaseNotFound(const QString& path)
    : EDatabaseError(urec::traddatabasenotfound.Text() + QLatin1Char(' ') + path)
{
}
