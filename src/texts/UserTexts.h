/*
 * Declares the shared text objects that the rest of the program refers to by name, and one
 * function that lists them by address. A window or message picks its object and calls Text() at
 * the moment it shows it, as ShowHelp does. Since the catalogue replaces the English at start, a
 * string copied out before then would stay English. AllUserTexts() serves code that must go
 * through the texts without naming them. It follows the order of the table, which need not be the
 * order of the declarations here.
 */
#pragma once

#include "UserText.h"

// The user texts: every message the program shows outside its window layouts.
// English is built in; the program catalogue replaces it at start.
namespace urec {

// A const object at namespace scope is private to its source file by default in C++. With extern,
// all users share one object, and the file that defines it must see this declaration too, or its
// definition stays private and the users fail to link. A declaration without a definition goes
// unnoticed until some code uses the text.
extern const TUserText traddirectorydoesntexist;
extern const TUserText tradconfirmation;
extern const TUserText traddoyouwantcontinue;
extern const TUserText tradsytem;
extern const TUserText tradblackwhite;
extern const TUserText tradwhiteblack;
extern const TUserText tradupdateavailable;
extern const TUserText tradupdateopenpage;
extern const TUserText tradpostop;
extern const TUserText tradposbottom;
extern const TUserText tradposleft;
extern const TUserText tradposright;
extern const TUserText tradlanguagerestart;
extern const TUserText traddatabaseerror;
extern const TUserText traddatabasenotopen;
extern const TUserText traddatabasenotfound;
// ShowHelp puts a line break and the path of the help page after this text, so its wording, in
// each language, has to read well with a path below it.
extern const TUserText tradhelpnotfound;
extern const TUserText tradstartupenablefailed;
extern const TUserText tradstartupdisablefailed;
extern const TUserText tradinfoapplication;
extern const TUserText tradinfodatabase;
extern const TUserText tradinfoname;
extern const TUserText tradinfoversion;
extern const TUserText tradprioritynone;
extern const TUserText tradprioritydo;
extern const TUserText tradpriorityplan;
extern const TUserText tradprioritydelegate;
extern const TUserText tradpriorityeliminate;
extern const TUserText tradcreated;
extern const TUserText tradmodified;
extern const TUserText tradtextrequired;
extern const TUserText tradsortdate;
extern const TUserText tradsortpriority;
extern const TUserText tradsortdue;
extern const TUserText tradsortmanual;
extern const TUserText tradmanualsortrequired;
extern const TUserText tradmovefiltered;
extern const TUserText traddue;
extern const TUserText tradinvaliddate;
// The two relative days and the seven weekdays are separate objects, not an array, so a day number
// cannot index them. Code that starts from QDate::dayOfWeek(), which gives 1 for Monday and 7 for
// Sunday, needs its own mapping to these names.
extern const TUserText tradtoday;
extern const TUserText tradtomorrow;
extern const TUserText tradmonday;
extern const TUserText tradtuesday;
extern const TUserText tradwednesday;
extern const TUserText tradthursday;
extern const TUserText tradfriday;
extern const TUserText tradsaturday;
extern const TUserText tradsunday;
extern const TUserText tradsqliteversion;
extern const TUserText traddatabasefile;
extern const TUserText tradtaskstodo;
extern const TUserText tradtasksdone;
extern const TUserText tradbgcolor;
extern const TUserText tradbgimage;
extern const TUserText tradbgpattern;
extern const TUserText tradpatternpaper;
extern const TUserText tradpatterngrid;
extern const TUserText tradlayouttile;
extern const TUserText tradlayoutfill;
extern const TUserText tradlayoutcenter;
extern const TUserText tradimagefiles;
extern const TUserText tradimageloaderror;
extern const TUserText tradnopicture;
extern const TUserText tradoverduenotice;
extern const TUserText tradoverdueshow;
extern const TUserText tradsyncplainhttp;
extern const TUserText tradsyncredirect;
extern const TUserText tradsyncunreachable;
extern const TUserText tradsynctoolarge;
extern const TUserText tradsyncbadreply;
extern const TUserText tradsyncstatus;
extern const TUserText tradsyncwrongpassword;
extern const TUserText tradsyncnolists;
extern const TUserText tradsyncunknownlist;
extern const TUserText tradsyncchooselist;
extern const TUserText tradsyncnosecretservice;
extern const TUserText tradsyncsecretfailed;
extern const TUserText tradsyncpassword;
extern const TUserText tradsyncnopassword;
extern const TUserText tradsyncsetupdone;
extern const TUserText tradsyncturnedoff;
extern const TUserText tradsyncsummary;
extern const TUserText tradsyncnotsetup;
extern const TUserText tradsyncnostoredpassword;
extern const TUserText tradsynclostlocal;
extern const TUserText tradsynclostremote;
extern const TUserText tradsyncdeletionundone;
extern const TUserText tradsyncrecreated;
extern const TUserText tradsyncduplicateuid;
extern const TUserText tradsyncfailed;
extern const TUserText tradsynclastsuccess;
extern const TUserText tradsyncfailedat;
extern const TUserText tradundone;
extern const TUserText tradnoundoimport;
extern const TUserText tradnoundorestore;
extern const TUserText tradredone;
extern const TUserText tradchangeadd;
extern const TUserText tradchangeedit;
extern const TUserText tradchangecomplete;
extern const TUserText tradchangereopen;
extern const TUserText tradchangedelete;
extern const TUserText tradchangemove;
extern const TUserText tradchangepurge;
extern const TUserText tradchangepurgeone;

// Every text of the table, in table order.
const std::vector<const TUserText*>& AllUserTexts();

} // namespace urec
