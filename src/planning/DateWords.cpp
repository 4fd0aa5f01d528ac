/*
 * Collects the day words for the date reader from the user texts, each in one or two languages.
 */
#include "planning/DateWords.h"

#include "texts/UserTexts.h"

namespace {

// The text in the program's language, then in English when it differs.
QStringList BothLanguages(const urec::TUserText& text)
{
    QStringList words{text.Text()};
    if (text.English() != words.first())
        words.append(text.English());
    return words;
}

} // namespace

TDateWords ProgramDateWords()
{
    // The braces fill TDateWords in member order, and the weekdays must run from Monday to Sunday:
    // the reader takes index 0 as day 1.
    return {BothLanguages(urec::tradtoday),
            BothLanguages(urec::tradtomorrow),
            {BothLanguages(urec::tradmonday), BothLanguages(urec::tradtuesday),
             BothLanguages(urec::tradwednesday), BothLanguages(urec::tradthursday),
             BothLanguages(urec::tradfriday), BothLanguages(urec::tradsaturday),
             BothLanguages(urec::tradsunday)}};
}
