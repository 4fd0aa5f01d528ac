/*
 * Collects the day words from the user texts afresh at each call, in the member order of
 * TDateWords.
 */
#include "ui/itemdialog/DateWords.h"

#include "texts/UserTexts.h"

TDateWords ProgramDateWords()
{
    return {urec::tradtoday.Text(),
            urec::tradtomorrow.Text(),
            {urec::tradmonday.Text(), urec::tradtuesday.Text(), urec::tradwednesday.Text(),
             urec::tradthursday.Text(), urec::tradfriday.Text(), urec::tradsaturday.Text(),
             urec::tradsunday.Text()}};
}
