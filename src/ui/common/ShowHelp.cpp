#include "ui/common/ShowHelp.h"

#include "config/Settings.h"
#include "platform/OpenDocument.h"
#include "services/HelpPages.h"
#include "services/Paths.h"
#include "texts/UserTexts.h"
#include "ui/common/MessageBox.h"

#include <QApplication>
#include <QWidget>

namespace {

const char* const kHelpKeywordProperty = "helpKeyword";

} // namespace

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

void SetHelpKeyword(QWidget* widget, const char* keyword)
{
    widget->setProperty(kHelpKeywordProperty, QString::fromLatin1(keyword));
}

QString HelpKeywordOf(const QWidget* widget)
{
    return widget != nullptr ? widget->property(kHelpKeywordProperty).toString() : QString();
}
