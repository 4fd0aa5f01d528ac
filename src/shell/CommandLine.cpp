/*
 * Turns the arguments into one TCommand and carries out nothing itself. One table both registers
 * the command options with the parser and maps the option found to its kind. The checks go from
 * syntax through stray words and --accept-server to the number of options, and only then are help,
 * version and the commands looked at. The first check that fails returns Invalid with its reason,
 * so each later step can rely on the earlier ones.
 */
#include "shell/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <array>
#include <utility>

namespace {

// Ties an option to the command it selects, so that registering and recognising it use the same
// object.
struct TOptionKind
{
    QCommandLineOption Option;
    TCommandKind Kind;
};

} // namespace

TCommand ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Notavo, a keyboard-first to-do panel at a screen edge.\n"
                       "Without an option it starts; with one it acts on the running Notavo."));
    // Registered as a plain option: its text is returned in the TCommand for the caller to print.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    // This only registers -v and --version; the answer is built further down.
    const QCommandLineOption version = parser.addVersionOption();
    // A new command needs an entry here and a larger array size: a count that does not match the
    // entries fails to compile, as QCommandLineOption has no default constructor. An option with a
    // third argument, the value's name, requires a value; the others are plain switches.
    const std::array<TOptionKind, 13> commands{{
        {QCommandLineOption(QStringLiteral("toggle"),
                            QStringLiteral("Slide the panel in or out (starts Notavo if needed).")),
         TCommandKind::Toggle},
        {QCommandLineOption(QStringLiteral("show"),
                            QStringLiteral("Slide the panel in and focus the entry line.")),
         TCommandKind::Show},
        {QCommandLineOption(QStringLiteral("hide"), QStringLiteral("Slide the panel out.")),
         TCommandKind::Hide},
        {QCommandLineOption(QStringLiteral("add"), QStringLiteral("Add a task to \"To do\"."),
                            QStringLiteral("text")),
         TCommandKind::Add},
        {QCommandLineOption(QStringLiteral("quick-add"),
                            QStringLiteral("Add a task to \"To do\" with the due day and the "
                                           "priority its text names, as the entry line reads "
                                           "them (\"Pay rent friday !1\")."),
                            QStringLiteral("text")),
         TCommandKind::QuickAdd},
        {QCommandLineOption(QStringLiteral("list"),
                            QStringLiteral("Print the tasks to do in the current sort order.")),
         TCommandKind::List},
        {QCommandLineOption(QStringLiteral("backups"),
                            QStringLiteral("List the snapshots of the tasks: time, reason, tasks "
                                           "to do and done.")),
         TCommandKind::Backups},
        {QCommandLineOption(QStringLiteral("restore"),
                            QStringLiteral("Put back the tasks of a snapshot (a name that "
                                           "--backups lists, or a file), after a snapshot of the "
                                           "current ones."),
                            QStringLiteral("name")),
         TCommandKind::Restore},
        {QCommandLineOption(QStringLiteral("export"),
                            QStringLiteral("Write every task to a file (.ics, .csv or .txt; - for "
                                           "standard output, with --format)."),
                            QStringLiteral("file")),
         TCommandKind::Export},
        {QCommandLineOption(QStringLiteral("import"),
                            QStringLiteral("Add the tasks of a file (.ics, .csv or .txt) that "
                                           "Notavo does not hold yet."),
                            QStringLiteral("file")),
         TCommandKind::Import},
        {QCommandLineOption(
             QStringLiteral("sync-setup"),
             QStringLiteral("Sync with a CalDAV server: --sync-setup URL USER [LIST] "
                            "asks for the password, lists the server's task lists "
                            "and takes LIST, or the only one."),
             QStringLiteral("url")),
         TCommandKind::SyncSetup},
        {QCommandLineOption(QStringLiteral("sync-off"),
                            QStringLiteral("Forget the sync account and its password; the tasks "
                                           "stay.")),
         TCommandKind::SyncOff},
        {QCommandLineOption(QStringLiteral("sync"),
                            QStringLiteral("Sync the tasks with the CalDAV server now and print "
                                           "what was received and sent.")),
         TCommandKind::Sync},
    }};
    for (const TOptionKind& command : commands)
        parser.addOption(command.Option);
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("The format of --export or --import: ics, csv or txt."),
        QStringLiteral("format"));
    parser.addOption(format);
    const QCommandLineOption acceptServer(
        QStringLiteral("accept-server"),
        QStringLiteral("With --sync-setup: send the user name and the password also to this "
                       "https server, where the server given keeps the task lists."),
        QStringLiteral("url"));
    parser.addOption(acceptServer);

    // Unlike process(), parse() neither prints nor exits on an error, nor acts on --version, so
    // each outcome can be returned.
    if (!parser.parse(arguments))
        return {TCommandKind::Invalid, parser.errorText()};
    // Only --sync-setup takes words after its value: the user and the list.
    const QStringList words = parser.positionalArguments();
    // The address is the option's own value and not among the words: "--sync-setup URL anna Home"
    // leaves "anna" and "Home", so one or two words are valid.
    const bool setup = parser.isSet(QStringLiteral("sync-setup"));
    if (setup && (words.isEmpty() || words.size() > 2))
        return {TCommandKind::Invalid, QStringLiteral("Give --sync-setup URL USER [LIST].")};
    // This also catches a task text without quotes: "--add buy milk" takes "buy" as the value and
    // stops at "milk".
    if (!setup && !words.isEmpty())
        return {TCommandKind::Invalid, QStringLiteral("Unexpected argument: ") + words.first()};
    const bool formatted = parser.isSet(format);
    const bool accepting = parser.isSet(acceptServer);
    // From here on, --accept-server implies --sync-setup, which the count below relies on.
    if (accepting && !setup)
        return {TCommandKind::Invalid, QStringLiteral("--accept-server goes with --sync-setup.")};
    // The names include repeats, and each companion option raises the limit by one. "--export
    // a.csv --format csv" has 2 names against a limit of 2 and passes; "--show --hide" and
    // "--toggle --toggle" have 2 against 1 and fail.
    if (parser.optionNames().size() > 1 + (formatted ? 1 : 0) + (accepting ? 1 : 0))
        return {TCommandKind::Invalid, QStringLiteral("Give one option at a time.")};
    if (parser.isSet(help)) {
        // The usage line names the program as it was called, whoever parses.
        QString text = parser.helpText();
        // Replaces all that stands before " [options]": called as "/usr/bin/notavo", the line
        // begins "Usage: notavo [options]".
        text.replace(0, text.indexOf(QStringLiteral(" [options]")),
                     QStringLiteral("Usage: ") + QFileInfo(arguments.value(0)).fileName());
        return {TCommandKind::Help, text};
    }
    if (parser.isSet(version))
        return {TCommandKind::Version,
                QStringLiteral("Notavo ") + QStringLiteral(NOTAVO_VERSION) + QLatin1Char('\n')};
    // After the count above at most one command can be set, so the order of the table does not
    // matter.
    for (const TOptionKind& command : commands) {
        if (!parser.isSet(command.Option))
            continue;
        const bool exchange =
            command.Kind == TCommandKind::Export || command.Kind == TCommandKind::Import;
        // The count lets "--list --format csv" through, as --format raised its own limit; it is
        // refused here.
        if (formatted && !exchange)
            return {TCommandKind::Invalid,
                    QStringLiteral("--format goes with --export or --import.")};
        // The value of an option that was not given or takes none is empty, so the fields that do
        // not concern this command stay empty.
        return {command.Kind, parser.value(command.Option), parser.value(format),
                setup ? words : QStringList(), parser.value(acceptServer)};
    }
    // Reached when --format stands alone, which would otherwise start the program.
    if (formatted)
        return {TCommandKind::Invalid, QStringLiteral("--format goes with --export or --import.")};
    return {TCommandKind::Start, {}};
}
