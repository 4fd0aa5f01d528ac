/*
 * Opens the help page for a keyword, or shows a box with the page's path when that fails, and
 * keeps the keyword on the widget itself as a dynamic property. SetHelpKeyword and HelpKeywordOf
 * share one property name, so a keyword that one stores is what the other reads back.
 */
#include "ui/common/ShowHelp.h"

#include "config/Settings.h"
#include "platform/OpenDocument.h"
#include "services/HelpPages.h"
#include "services/Journal.h"
#include "services/Paths.h"
#include "texts/UserTexts.h"
#include "ui/common/MessageBox.h"

#include <QApplication>
#include <QWidget>
#include <utility>

namespace {

const char* const kHelpKeywordProperty = "helpKeyword";

} // namespace

void ShowHelp(const QString& keyword)
{
    const THelpFile file =
        FindHelpFile(ProgramPath(QStringLiteral("help/")), Params.Langue, keyword);
    if (file.Found && Platform::OpenDocument(file.Path))
        return;
    // Without a handler the user can still open the page by its path; the
    // journal notes the missing handler once a run.
    static bool journalled = false;
    // The order of the test matters: a missing page stops it before the exchange, so it does not
    // use up the single journal entry.
    if (file.Found && !std::exchange(journalled, true))
        WriteJournal(QStringLiteral("Aide : aucun programme pour ouvrir ") + file.Path);
    const urec::TUserText& text = file.Found ? urec::tradhelpnoviewer : urec::tradhelpnotfound;
    MessageBox::Show(QApplication::applicationName(),
                     text.Text() + QStringLiteral("\r\n") + file.Path,
                     MessageBox::TIcon::Information, {MessageBox::TButton::OK});
}

void SetHelpKeyword(QWidget* widget, const char* keyword)
{
    widget->setProperty(kHelpKeywordProperty, QString::fromLatin1(keyword));
}

QString HelpKeywordOf(const QWidget* widget)
{
    // A widget that was never given a keyword yields an invalid QVariant, which toString() turns
    // into an empty string.
    return widget != nullptr ? widget->property(kHelpKeywordProperty).toString() : QString();
}
