/*
 * Reports an exception in two steps, the journal and then a box, and lets the user's answer decide
 * whether the program goes on.
 */
#include "shell/ExceptionJournal.h"

#include "services/ExceptionText.h"
#include "services/Journal.h"
#include "texts/Translations.h"
#include "ui/common/MessageBox.h"

#include <QApplication>
#include <unistd.h>

QString TJournalExceptions::ErrorBoxText(const QString& message)
{
    QString text = message;
    // "Disk full" becomes "Disk full."; an empty message stays empty, without a lone full stop.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text + QStringLiteral("\n\n") +
           Translations::Platform(
               QStringLiteral("lclstrconsts.rspressoktoignoreandriskdatacorruption"),
               QStringLiteral("Press OK to ignore and risk data corruption.")) +
           QStringLiteral("\n") +
           Translations::Platform(QStringLiteral("lclstrconsts.rspressaborttokilltheprogram"),
                                  QStringLiteral("Press Abort to kill the program."));
}

void TJournalExceptions::HandleException(const std::exception& error)
{
    const QString message = ExceptionMessage(error);
    // Written before the box opens, so the record exists even if the process ends while the box is
    // shown.
    WriteJournal(QStringLiteral("ERREUR ") + ExceptionClassName(error) + QStringLiteral(" : ") +
                 message);
    const auto answer = MessageBox::Show(QApplication::applicationName(), ErrorBoxText(message),
                                         MessageBox::TIcon::Error,
                                         {MessageBox::TButton::OK, MessageBox::TButton::Abort});
    // _exit ends the process at once with status 0: no destructors, exit handlers or stdio
    // flushing run. With another answer the function simply returns.
    if (answer == MessageBox::TButton::Abort)
        ::_exit(0);
}
