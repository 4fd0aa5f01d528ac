/*
 * Defines translatable texts as constants, each a catalogue identifier with its English wording,
 * and gathers their addresses for AllUserTexts. Text() looks the identifier up in the program
 * catalogue at each call and falls back to the English wording, so the constants themselves hold
 * no translation. The identifier alone ties a text to its translation: changed here but not in the
 * catalogues, it shows English, while a reworded English text still shows the old translation. A
 * new text has to be added twice, as a constant and in the list at the end.
 */
#include "UserTexts.h"

namespace urec {

// Both strings are literals and the constructor is constexpr, so these constants are initialised
// at compile time and can be used by other static initialisers.
const TUserText traddirectorydoesntexist{"urec.traddirectorydoesntexist",
                                         "The directory appears to be missing"};
const TUserText tradconfirmation{"urec.tradconfirmation", "Confirmation"};
const TUserText traddoyouwantcontinue{"urec.traddoyouwantcontinue", "Do you want to continue ?"};
// The spelling "urec.tradsytem" is the key in the catalogue's table, so it must match the
// reference comment letter for letter, case aside.
const TUserText tradsytem{"urec.tradsytem", "System"};
const TUserText tradblackwhite{"urec.tradblackwhite", "Black And White"};
const TUserText tradwhiteblack{"urec.tradwhiteblack", "White and Black"};
const TUserText tradupdateavailable{"urec.tradupdateavailable",
                                    "Notavo %s is available (you have version %s)."};
const TUserText tradupdateopenpage{"urec.tradupdateopenpage",
                                   "Open the Notavo page to download it?"};
const TUserText tradpostop{"urec.tradpostop", "Top"};
const TUserText tradposbottom{"urec.tradposbottom", "Bottom"};
const TUserText tradposleft{"urec.tradposleft", "Left"};
const TUserText tradposright{"urec.tradposright", "Right"};
// Text() reads the catalogue that was loaded at start, so a newly chosen language has no effect
// before the restart.
const TUserText tradlanguagerestart{
    "urec.tradlanguagerestart", "The new language will be applied the next time Notavo starts."};
const TUserText traddatabaseerror{"urec.traddatabaseerror", "Database error"};
const TUserText traddatabasenotopen{"urec.traddatabasenotopen", "The database is not open."};
// Has no "%s", so what follows the colon has to be appended: FormatText returns such a text
// unchanged and drops the argument. The same holds for tradhelpnotfound, tradhelpnoviewer and
// tradimageloaderror.
const TUserText traddatabasenotfound{"urec.traddatabasenotfound", "Database not found:"};
const TUserText tradnosnapshot{"urec.tradnosnapshot",
                                "No snapshot is named \"%s\": notavo --backups lists them."};
const TUserText tradhelpnotfound{"urec.tradhelpnotfound", "Help file not found:"};
const TUserText tradhelpnoviewer{"urec.tradhelpnoviewer",
                                 "No program is set up to open the help. The page is here:"};
const TUserText tradstartupenablefailed{"urec.tradstartupenablefailed",
                                        "Unable to enable automatic startup."};
const TUserText tradstartupdisablefailed{"urec.tradstartupdisablefailed",
                                         "Unable to disable automatic startup."};
const TUserText tradinfoapplication{"urec.tradinfoapplication", "Application"};
const TUserText tradinfodatabase{"urec.tradinfodatabase", "Database"};
const TUserText tradinfoname{"urec.tradinfoname", "Name:"};
const TUserText tradinfoversion{"urec.tradinfoversion", "Version:"};
const TUserText tradprioritynone{"urec.tradprioritynone", "Not set"};
const TUserText tradprioritydo{"urec.tradprioritydo", "Urgent and important: do it now"};
const TUserText tradpriorityplan{"urec.tradpriorityplan", "Important, not urgent: schedule it"};
const TUserText tradprioritydelegate{"urec.tradprioritydelegate",
                                     "Urgent, not important: delegate it"};
const TUserText tradpriorityeliminate{"urec.tradpriorityeliminate",
                                      "Neither urgent nor important: drop it"};
const TUserText tradcreated{"urec.tradcreated", "Created:"};
const TUserText tradmodified{"urec.tradmodified", "Modified:"};
const TUserText tradtextrequired{"urec.tradtextrequired", "The task text cannot be empty."};
const TUserText tradsortdate{"urec.tradsortdate", "Entry date"};
const TUserText tradsortpriority{"urec.tradsortpriority", "Priority"};
const TUserText tradsortdue{"urec.tradsortdue", "Due date"};
const TUserText tradsortmanual{"urec.tradsortmanual", "Manual"};
// Names the option tradsortmanual by its label, so the two translations have to agree on the word.
const TUserText tradmanualsortrequired{
    "urec.tradmanualsortrequired",
    "To move tasks, choose the Manual sort order in the settings (Alt+P)."};
const TUserText tradmovefiltered{"urec.tradmovefiltered",
                                 "To move tasks, first clear the filter (Escape)."};
const TUserText traddue{"urec.traddue", "Due:"};
const TUserText tradinvaliddate{"urec.tradinvaliddate", "Please enter a valid due date."};
// Text() gives words exactly as the catalogue has them, so the lower case here and the capitals of
// the weekdays stay unless the caller changes them.
const TUserText tradtoday{"urec.tradtoday", "today"};
const TUserText tradtomorrow{"urec.tradtomorrow", "tomorrow"};
const TUserText tradmonday{"urec.tradmonday", "Monday"};
const TUserText tradtuesday{"urec.tradtuesday", "Tuesday"};
const TUserText tradwednesday{"urec.tradwednesday", "Wednesday"};
const TUserText tradthursday{"urec.tradthursday", "Thursday"};
const TUserText tradfriday{"urec.tradfriday", "Friday"};
const TUserText tradsaturday{"urec.tradsaturday", "Saturday"};
const TUserText tradsunday{"urec.tradsunday", "Sunday"};
const TUserText tradsqliteversion{"urec.tradsqliteversion", "SQLite version:"};
const TUserText traddatabasefile{"urec.traddatabasefile", "File:"};
const TUserText tradtaskstodo{"urec.tradtaskstodo", "Tasks to do:"};
const TUserText tradtasksdone{"urec.tradtasksdone", "Completed tasks:"};
const TUserText tradbgcolor{"urec.tradbgcolor", "Plain color"};
const TUserText tradbgimage{"urec.tradbgimage", "Picture"};
const TUserText tradbgpattern{"urec.tradbgpattern", "Pattern"};
const TUserText tradpatternpaper{"urec.tradpatternpaper", "Paper / linen"};
const TUserText tradpatterngrid{"urec.tradpatterngrid", "Grid"};
const TUserText tradlayouttile{"urec.tradlayouttile", "Tile"};
const TUserText tradlayoutfill{"urec.tradlayoutfill", "Fill"};
const TUserText tradlayoutcenter{"urec.tradlayoutcenter", "Center"};
const TUserText tradimagefiles{"urec.tradimagefiles", "Images"};
const TUserText tradimageloaderror{"urec.tradimageloaderror", "The picture could not be loaded:"};
const TUserText tradnopicture{"urec.tradnopicture", "(no picture)"};
// The "%d" is not a place for FormatText, which looks for "%s" only; the number has to be put in
// by other means. tradchangepurge is alike.
const TUserText tradoverduenotice{"urec.tradoverduenotice", "Overdue tasks: %d"};
const TUserText tradoverdueshow{"urec.tradoverdueshow", "Show the list"};
const TUserText tradsyncplainhttp{
    "urec.tradsyncplainhttp", "Plain http goes only to this computer; give an https address: %s"};
const TUserText tradsyncredirect{"urec.tradsyncredirect",
                                 "The server sends Notavo on to an address it does not follow: %s"};
// First the server, then the reason. With too few arguments the later places stay in the message
// as a literal "%s".
const TUserText tradsyncunreachable{"urec.tradsyncunreachable", "Cannot reach %s: %s"};
const TUserText tradsyncstalled{"urec.tradsyncstalled",
    "The server stopped answering: nothing came from %s for %s seconds."};
const TUserText tradsyncotherplain{"urec.tradsyncotherplain",
    "The server leads to %s, plain http to another server than the one given; Notavo sends nothing there."};
// First the server that holds the lists, then the one that was given; swapped, the question would
// ask consent for the wrong server.
const TUserText tradsyncotherserver{"urec.tradsyncotherserver",
    "The task lists are on another server, %s, not on %s. Send the user name and the password there as well?"};
// Three arguments for two servers, since FormatText uses an argument only once: for lists on B and
// an account on A they are B, A, B. The last completes the command that the user is to type.
const TUserText tradsyncacceptserver{"urec.tradsyncacceptserver",
    "The task lists are on another server, %s, not on %s. To send the user name and the password there as well, run the set-up again with --accept-server %s"};
const TUserText tradsyncnotaccepted{"urec.tradsyncnotaccepted",
    "The task list %s is not on %s, and its server was not accepted at set-up: set sync up again."};
// The size stands in the wording, not in a place, so a different limit needs a new text here and
// in the catalogues.
const TUserText tradsynctoolarge{"urec.tradsynctoolarge",
                                 "The answer of %s is larger than 64 MiB."};
const TUserText tradsyncbadreply{"urec.tradsyncbadreply", "The answer of %s cannot be read: %s"};
const TUserText tradsyncstatus{"urec.tradsyncstatus", "%s answered with the HTTP status %s."};
const TUserText tradsyncwrongpassword{"urec.tradsyncwrongpassword",
                                      "The server refused the user name or the password."};
const TUserText tradsyncnolists{"urec.tradsyncnolists", "No task list was found at %s."};
const TUserText tradsyncunknownlist{"urec.tradsyncunknownlist", "No task list is named \"%s\"."};
const TUserText tradsyncchooselist{"urec.tradsyncchooselist",
                                   "Several task lists: give the name of one after the user name."};
// The adjacent literals are joined into one string; the space before the inner quote keeps "the"
// and "password" apart.
const TUserText tradsyncnosecretservice{"urec.tradsyncnosecretservice",
                                        "No Secret Service (desktop keyring) is running, so the "
                                        "password cannot be kept; nothing was set up."};
const TUserText tradsyncsecretfailed{"urec.tradsyncsecretfailed",
                                     "The Secret Service did not keep the password: %s"};
// The space at the end keeps what follows off the colon. In a catalogue it survives, as ReadLine
// trims only outside the quotes.
const TUserText tradsyncpassword{"urec.tradsyncpassword", "Password for %s: "};
const TUserText tradsyncnopassword{"urec.tradsyncnopassword", "No password was given."};
const TUserText tradsyncsetupdone{"urec.tradsyncsetupdone",
                                  "Sync is set up with the task list \"%s\"."};
const TUserText tradsyncturnedoff{"urec.tradsyncturnedoff",
                                  "Sync is off; the tasks stay on this computer."};
// The counts go in as strings: 3, 2 and 0 give "Sync: 3 received, 2 sent, 0 conflicts."
const TUserText tradsyncsummary{"urec.tradsyncsummary",
    "Sync: %s received, %s sent, %s conflicts."};
const TUserText tradsyncnotsetup{"urec.tradsyncnotsetup",
    "Sync is not set up: run notavo --sync-setup URL USER [LIST] first."};
const TUserText tradsyncnostoredpassword{"urec.tradsyncnostoredpassword",
    "The Secret Service holds no password for the sync account: run notavo --sync-setup again."};
// Three places: the task, the name of the value and the value that was lost. A task text that
// itself holds "%s" takes up no later argument, as FormatText goes on behind it.
const TUserText tradsynclostlocal{"urec.tradsynclostlocal",
    "Sync: \"%s\" changed on both sides; its %s \"%s\" set here gave way to the later change on the server."};
// Takes the same three arguments as tradsynclostlocal, but here the server's value is the one
// lost; mixing up the two would name the wrong side.
const TUserText tradsynclostremote{"urec.tradsynclostremote",
    "Sync: \"%s\" changed on both sides; its %s \"%s\" set on the server gave way to the later change here."};
// Does not tell which side deleted the task; tradsyncrecreated is the text for a deletion on the
// server whose task is sent again.
const TUserText tradsyncdeletionundone{"urec.tradsyncdeletionundone",
    "Sync: \"%s\" was deleted on one side and changed on the other; it is kept with the change."};
const TUserText tradsyncrecreated{"urec.tradsyncrecreated",
    "Sync: \"%s\" was deleted on the server but changed here; it is sent again."};
const TUserText tradsyncduplicateuid{"urec.tradsyncduplicateuid",
    "Sync: the server holds a second task with the UID of another, \"%s\" (%s); both are kept."};
const TUserText tradsyncoutsidelist{"urec.tradsyncoutsidelist",
    "Sync: the server names %s, which is not in the task list; it is left alone."};
const TUserText tradsyncdamageditem{"urec.tradsyncdamageditem",
    "Sync: the server's item %s is damaged and was passed over: %s"};
// The case that WriteTodo reports through repeatEnded.
const TUserText tradsyncrepeatended{"urec.tradsyncrepeatended",
    "Sync: \"%s\" repeats, but its rule gives no later date; it stays done."};
const TUserText tradsyncfailed{"urec.tradsyncfailed", "Sync failed: %s"};
const TUserText tradsynclastsuccess{"urec.tradsynclastsuccess", "Last sync: %s"};
// Takes the time before the reason. tradsyncfailed has one place, so given the same two arguments
// it would show the time and drop the reason.
const TUserText tradsyncfailedat{"urec.tradsyncfailedat", "Sync failed at %s: %s"};
// The place suits a phrase such as tradchangeadd, which is filled first: "Milk" gives add "Milk",
// then Undone: add "Milk".
const TUserText tradundone{"urec.tradundone", "Undone: %s"};
const TUserText tradredone{"urec.tradredone", "Redone: %s"};
const TUserText tradnoundoimport{"urec.tradnoundoimport", "Nothing to undo since the import"};
const TUserText tradnoundorestore{"urec.tradnoundorestore", "Nothing to undo since the restore"};
const TUserText tradchangeadd{"urec.tradchangeadd", "add \"%s\""};
const TUserText tradchangeedit{"urec.tradchangeedit", "edit \"%s\""};
const TUserText tradchangecomplete{"urec.tradchangecomplete", "complete \"%s\""};
const TUserText tradchangereopen{"urec.tradchangereopen", "reopen \"%s\""};
const TUserText tradchangedelete{"urec.tradchangedelete", "delete \"%s\""};
const TUserText tradchangemove{"urec.tradchangemove", "move \"%s\""};
// ParsePo keeps only the first form of a plural entry, so singular and plural need an identifier
// each: a count of 3 takes this text, a count of 1 tradchangepurgeone.
const TUserText tradchangepurge{"urec.tradchangepurge", "purge of %d done tasks"};
const TUserText tradchangepurgeone{"urec.tradchangepurgeone", "purge of 1 done task"};
const TUserText tradvaliddateforms{"urec.tradvaliddateforms", "For example: %s"};
// Three words in one entry, parted by commas. A translation replaces the whole list, so the
// English words are no longer in Text() unless the catalogue repeats them.
const TUserText tradquickaddbeforeday{"urec.tradquickaddbeforeday", "on, by, due"};
const TUserText tradquickadddue{"urec.tradquickadddue", "Due %s"};
const TUserText tradquickaddpriority{"urec.tradquickaddpriority", "Priority: %s"};
// These four words go with the priorities of tradprioritydo to tradpriorityeliminate but have
// entries of their own, so translating one set leaves the other in English.
const TUserText tradquickadddo{"urec.tradquickadddo", "do"};
const TUserText tradquickaddplan{"urec.tradquickaddplan", "plan"};
const TUserText tradquickadddelegate{"urec.tradquickadddelegate", "delegate"};
const TUserText tradquickaddeliminate{"urec.tradquickaddeliminate", "eliminate"};

// Gives the texts in the order of their definitions. The list is kept by hand: a constant left out
// still works through Text(), but users of this list do not see it.
const std::vector<const TUserText*>& AllUserTexts()
{
    // Built once, at the first call; it holds pointers to constants with static storage, so they
    // stay valid while the program runs.
    static const std::vector<const TUserText*> all{
        &traddirectorydoesntexist,
        &tradconfirmation,
        &traddoyouwantcontinue,
        &tradsytem,
        &tradblackwhite,
        &tradwhiteblack,
        &tradupdateavailable,
        &tradupdateopenpage,
        &tradpostop,
        &tradposbottom,
        &tradposleft,
        &tradposright,
        &tradlanguagerestart,
        &traddatabaseerror,
        &traddatabasenotopen,
        &traddatabasenotfound,
        &tradnosnapshot,
        &tradhelpnotfound,
        &tradhelpnoviewer,
        &tradstartupenablefailed,
        &tradstartupdisablefailed,
        &tradinfoapplication,
        &tradinfodatabase,
        &tradinfoname,
        &tradinfoversion,
        &tradprioritynone,
        &tradprioritydo,
        &tradpriorityplan,
        &tradprioritydelegate,
        &tradpriorityeliminate,
        &tradcreated,
        &tradmodified,
        &tradtextrequired,
        &tradsortdate,
        &tradsortpriority,
        &tradsortdue,
        &tradsortmanual,
        &tradmanualsortrequired,
        &tradmovefiltered,
        &traddue,
        &tradinvaliddate,
        &tradtoday,
        &tradtomorrow,
        &tradmonday,
        &tradtuesday,
        &tradwednesday,
        &tradthursday,
        &tradfriday,
        &tradsaturday,
        &tradsunday,
        &tradsqliteversion,
        &traddatabasefile,
        &tradtaskstodo,
        &tradtasksdone,
        &tradbgcolor,
        &tradbgimage,
        &tradbgpattern,
        &tradpatternpaper,
        &tradpatterngrid,
        &tradlayouttile,
        &tradlayoutfill,
        &tradlayoutcenter,
        &tradimagefiles,
        &tradimageloaderror,
        &tradnopicture,
        &tradoverduenotice,
        &tradoverdueshow,
        &tradsyncplainhttp,
        &tradsyncredirect,
        &tradsyncunreachable,
        &tradsyncstalled,
        &tradsyncotherplain,
        &tradsyncotherserver,
        &tradsyncacceptserver,
        &tradsyncnotaccepted,
        &tradsynctoolarge,
        &tradsyncbadreply,
        &tradsyncstatus,
        &tradsyncwrongpassword,
        &tradsyncnolists,
        &tradsyncunknownlist,
        &tradsyncchooselist,
        &tradsyncnosecretservice,
        &tradsyncsecretfailed,
        &tradsyncpassword,
        &tradsyncnopassword,
        &tradsyncsetupdone,
        &tradsyncturnedoff,
        &tradsyncsummary,
        &tradsyncnotsetup,
        &tradsyncnostoredpassword,
        &tradsynclostlocal,
        &tradsynclostremote,
        &tradsyncdeletionundone,
        &tradsyncrecreated,
        &tradsyncduplicateuid,
        &tradsyncoutsidelist,
        &tradsyncdamageditem,
        &tradsyncrepeatended,
        &tradsyncfailed,
        &tradsynclastsuccess,
        &tradsyncfailedat,
        &tradundone,
        &tradredone,
        &tradnoundoimport,
        &tradnoundorestore,
        &tradchangeadd,
        &tradchangeedit,
        &tradchangecomplete,
        &tradchangereopen,
        &tradchangedelete,
        &tradchangemove,
        &tradchangepurge,
        &tradchangepurgeone,
        &tradvaliddateforms,
        &tradquickaddbeforeday,
        &tradquickadddue,
        &tradquickaddpriority,
        &tradquickadddo,
        &tradquickaddplan,
        &tradquickadddelegate,
        &tradquickaddeliminate,
    };
    return all;
}

} // namespace urec
