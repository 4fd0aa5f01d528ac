/*
 * Formats the message once at construction, so what() and Line() agree.
 */
#include "exchange/ExchangeError.h"

EExchangeError::EExchangeError(int line, const QString& reason)
    : std::runtime_error(QStringLiteral("line %1: %2").arg(line).arg(reason).toStdString()),
      FLine(line)
{
}
