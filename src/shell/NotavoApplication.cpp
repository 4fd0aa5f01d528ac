#include "shell/NotavoApplication.h"

#include "shell/ExceptionJournal.h"
#include "ui/common/ProgramIcon.h"

#include <stdexcept>

TNotavoApplication::TNotavoApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Notavo"));
    setApplicationVersion(QStringLiteral(NOTAVO_VERSION));
    // Window managers, task switchers and desktops match the windows to the
    // installed menu entry and icon through these two.
    setDesktopFileName(QStringLiteral(NOTAVO_APP_ID));
    setWindowIcon(ProgramIcon());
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
    return false;
}
