#include "ui/common/ShowHelp.h"

#include "app/HelpPages.h"
#include "app/Paths.h"
#include "config/Settings.h"
#include "platform/OpenDocument.h"
#include "texts/UserTexts.h"
#include "ui/common/MessageBox.h"

#include <QApplication>

void ShowHelp(const QString& keyword)
{
    const THelpFile file =
        FindHelpFile(ProgramPath(QStringLiteral("help/")), Params.Langue, keyword);
    if (file.Found)
        Platform::OpenDocument(file.Path);
    else
        MessageBox::Show(QApplication::applicationName(),
                         urec::tradhelpnotfound.Text() + QStringLiteral("\r\n") + file.Path,
                         MessageBox::TIcon::Information, {MessageBox::TButton::OK});
}
