/*
 * Sets up the application object and catches exceptions at event delivery, so that one thrown by a
 * handler goes to the journal and the event loop continues.
 */
#include "app/NotavoApplication.h"

#include "app/ExceptionJournal.h"

#include <stdexcept>

TNotavoApplication::TNotavoApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Notavo"));
    setApplicationVersion(QStringLiteral(NOTAVO_VERSION));
    setQuitOnLastWindowClosed(false);
}

bool TNotavoApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        TJournalExceptions::HandleException(error);
    } catch (...) {
        TJournalExceptions::HandleException(std::runtime_error("Unknown error"));
    }
    // After an exception the event counts as not handled.
    return false;
}
