#pragma once

#include <QString>
#include <exception>

// The application-wide exception handler: journals the exception, then shows
// the error box whose OK goes on and whose Abort ends the process.
class TJournalExceptions final
{
public:
    static void HandleException(const std::exception& error);

    // The text of the error box for a message.
    static QString ErrorBoxText(const QString& message);
};
