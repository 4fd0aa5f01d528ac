/*
 * Builds the reader's word lists from the user texts, the program's language before English.
 */
#include "planning/QuickAddWords.h"

#include "planning/DateWords.h"
#include "texts/UserTexts.h"

namespace {

// A list written as words separated by commas.
QStringList Listed(const QString& text)
{
    QStringList words;
    for (const QString& word : text.split(u',')) {
        const QString trimmed = word.trimmed();
        // A word that both languages share is kept once.
        if (!trimmed.isEmpty() && !words.contains(trimmed))
            words.append(trimmed);
    }
    return words;
}

} // namespace

TQuickAddWords ProgramQuickAddWords()
{
    const urec::TUserText& beforeDay = urec::tradquickaddbeforeday;
    // The added comma keeps the last translated word apart from the first English one.
    return {ProgramDateWords(), Listed(beforeDay.Text() + u',' + beforeDay.English())};
}
