/*
 * Feeds argument lists to ParseCommandLine and checks the command that comes back. A table of
 * cases covers the kind and the text, including the message for refused input, through one
 * parameterised test. The separate tests after it cover what a table row has no column for: the
 * further arguments of a sync setup, the accepted server and the export format. Nothing is
 * executed here; parsing yields a plain value, and bad input comes back as the Invalid kind with
 * its reason in Text.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct TParseCase
{
    // Without the program's own path, which the test puts in front.
    QStringList Arguments;
    TCommandKind Kind;
    // The text of the command, or a part of it for Help, Version and Invalid.
    const char* Text;
};

// GoogleTest finds this through the namespace of TParseCase and prints the arguments when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const TParseCase& c, std::ostream* out)
{
    *out << c.Arguments.join(QLatin1Char(' ')).toStdString();
}

class CommandLineTest : public testing::TestWithParam<TParseCase>
{
};

TEST_P(CommandLineTest, GivesOneCommandOrTheReasonWhyNot)
{
    const TParseCase& c = GetParam();
    // The parser expects the full argument list, program path first, so that path must not be
    // reported as a stray argument.
    const TCommand command =
        ParseCommandLine(QStringList{QStringLiteral("/opt/notavo/Notavo")} + c.Arguments);
    EXPECT_EQ(command.Kind, c.Kind);
    // For these kinds Text is the user's own value or the default of a plain start, so it has to
    // match to the last character. For the others a part is enough, which lets the wording around
    // a help text or an error message change without breaking the case.
    if (c.Kind == TCommandKind::Add || c.Kind == TCommandKind::QuickAdd ||
        c.Kind == TCommandKind::Start || c.Kind == TCommandKind::Restore ||
        c.Kind == TCommandKind::Export || c.Kind == TCommandKind::Import ||
        c.Kind == TCommandKind::SyncSetup)
        EXPECT_EQ(command.Text, QString::fromUtf8(c.Text));
    else
        EXPECT_TRUE(command.Text.contains(QString::fromUtf8(c.Text))) << command.Text.toStdString();
}

// Some rows differ only in what they look for: each Help row searches the same help text for
// another passage. "  Buy milk " keeps its outer spaces, so the parser does not trim. A sync setup
// takes a URL, a user and at most one list: with the URL alone, or with both "a" and "b" after the
// user, the usage is reported instead. Giving the same option twice is refused like giving two
// different ones. --format and --accept-server are no commands themselves and are refused without
// the option they go with.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(
        TParseCase{{}, TCommandKind::Start, ""}, TParseCase{{"--toggle"}, TCommandKind::Toggle, ""},
        TParseCase{{"--show"}, TCommandKind::Show, ""},
        TParseCase{{"--hide"}, TCommandKind::Hide, ""},
        TParseCase{{"--list"}, TCommandKind::List, ""},
        TParseCase{{"--add", "  Buy milk "}, TCommandKind::Add, "  Buy milk "},
        TParseCase{{"--add=Pay rent"}, TCommandKind::Add, "Pay rent"},
        TParseCase{
            {"--quick-add", "Pay rent friday !1"}, TCommandKind::QuickAdd, "Pay rent friday !1"},
        TParseCase{{"--quick-add"}, TCommandKind::Invalid, "Missing value after '--quick-add'"},
        TParseCase{
            {"--add", "a", "--quick-add", "b"}, TCommandKind::Invalid, "one option at a time"},
        TParseCase{{"-h"}, TCommandKind::Help, "--quick-add <text>"},
        TParseCase{{"--backups"}, TCommandKind::Backups, ""},
        TParseCase{{"--restore", "2026-12-14_093012_purge.db"},
                   TCommandKind::Restore,
                   "2026-12-14_093012_purge.db"},
        TParseCase{{"--restore"}, TCommandKind::Invalid, "Missing value after '--restore'"},
        TParseCase{{"--help"}, TCommandKind::Help, "--restore <name>"},
        TParseCase{{"--help"}, TCommandKind::Help, "Usage: Notavo [options]"},
        TParseCase{{"-h"}, TCommandKind::Help, "--add <text>"},
        TParseCase{{"--version"}, TCommandKind::Version, "Notavo " NOTAVO_VERSION},
        TParseCase{{"--add"}, TCommandKind::Invalid, "Missing value after '--add'"},
        TParseCase{{"--toggle", "--hide"}, TCommandKind::Invalid, "one option at a time"},
        TParseCase{{"--add", "a", "--add", "b"}, TCommandKind::Invalid, "one option at a time"},
        TParseCase{{"--tgogle"}, TCommandKind::Invalid, "Unknown option 'tgogle'"},
        TParseCase{{"stray"}, TCommandKind::Invalid, "Unexpected argument: stray"},
        TParseCase{{"--export", "tâches.ics"}, TCommandKind::Export, "tâches.ics"},
        TParseCase{{"--export", "-", "--format", "csv"}, TCommandKind::Export, "-"},
        TParseCase{{"--format=txt", "--import", "list"}, TCommandKind::Import, "list"},
        TParseCase{{"--import"}, TCommandKind::Invalid, "Missing value after '--import'"},
        TParseCase{{"--format", "csv"}, TCommandKind::Invalid, "--format goes with --export"},
        TParseCase{{"--list", "--format", "csv"}, TCommandKind::Invalid, "--format goes with"},
        TParseCase{{"--export", "a.csv", "--import", "b.csv", "--format", "csv"},
                   TCommandKind::Invalid,
                   "one option at a time"},
        TParseCase{{"--sync-setup", "https://dav.example/", "alice"},
                   TCommandKind::SyncSetup,
                   "https://dav.example/"},
        TParseCase{{"--sync-setup", "https://dav.example/", "alice", "My tasks"},
                   TCommandKind::SyncSetup,
                   "https://dav.example/"},
        TParseCase{{"--sync-setup", "https://dav.example/"},
                   TCommandKind::Invalid,
                   "--sync-setup URL USER [LIST]"},
        TParseCase{{"--sync-setup", "https://dav.example/", "alice", "a", "b"},
                   TCommandKind::Invalid,
                   "--sync-setup URL USER [LIST]"},
        TParseCase{{"--sync-setup", "https://dav.example/", "alice", "--list"},
                   TCommandKind::Invalid,
                   "one option at a time"},
        TParseCase{{"--sync-setup", "https://dav.example/", "alice", "--accept-server",
                    "https://p07.dav.example/"},
                   TCommandKind::SyncSetup,
                   "https://dav.example/"},
        TParseCase{{"--sync", "--accept-server", "https://p07.dav.example/"},
                   TCommandKind::Invalid,
                   "--accept-server goes with --sync-setup"},
        TParseCase{{"--sync-setup", "https://dav.example/", "alice", "--accept-server", "a",
                    "--accept-server", "b"},
                   TCommandKind::Invalid,
                   "one option at a time"},
        TParseCase{{"--sync-off"}, TCommandKind::SyncOff, ""},
        TParseCase{{"--sync"}, TCommandKind::Sync, ""},
        TParseCase{{"--sync-off", "alice"}, TCommandKind::Invalid, "Unexpected argument: alice"},
        TParseCase{{"--help"}, TCommandKind::Help, "--sync-setup <url>"}));

TEST(CommandLineSyncSetup, KeepsTheUserAndTheListApart)
{
    // The user stands before the option here. The URL is still the option's own value, and the
    // remaining words are collected in the order given, user first and list second, with the space
    // and the ampersand of the list name left alone.
    const TCommand command = ParseCommandLine(
        {QStringLiteral("notavo"), QStringLiteral("alice"), QStringLiteral("--sync-setup"),
         QStringLiteral("http://127.0.0.1:5232/"), QStringLiteral("Courses & co")});
    EXPECT_EQ(command.Kind, TCommandKind::SyncSetup);
    EXPECT_EQ(command.Text, QStringLiteral("http://127.0.0.1:5232/"));
    EXPECT_EQ(command.Arguments,
              (QStringList{QStringLiteral("alice"), QStringLiteral("Courses & co")}));
    EXPECT_TRUE(command.AcceptedServer.isEmpty());
    // The joined form with "=" must give the same result as a separate value.
    EXPECT_EQ(ParseCommandLine({QStringLiteral("notavo"), QStringLiteral("--sync-setup"),
                                QStringLiteral("https://dav.example/"), QStringLiteral("alice"),
                                QStringLiteral("--accept-server=https://p07.dav.example/")})
                  .AcceptedServer,
              QStringLiteral("https://p07.dav.example/"));
    // The value of --add belongs to Text and must not turn up among the further arguments as well.
    EXPECT_TRUE(
        ParseCommandLine({QStringLiteral("notavo"), QStringLiteral("--add"), QStringLiteral("x")})
            .Arguments.isEmpty());
}

TEST(CommandLineFormat, IsKeptForExportAndImport)
{
    // Puts the program name in front, as the parser expects, and keeps only the format.
    const auto format = [](const QStringList& arguments) {
        return ParseCommandLine(QStringList{QStringLiteral("notavo")} + arguments).Format;
    };
    EXPECT_EQ(format({QStringLiteral("--export"), QStringLiteral("-"), QStringLiteral("--format"),
                      QStringLiteral("ics")}),
              QStringLiteral("ics"));
    // With no --format the field stays empty: the parser does not derive "csv" from the file name,
    // so whoever handles the command can tell that no format was asked for.
    EXPECT_EQ(format({QStringLiteral("--import"), QStringLiteral("a.csv")}), QString());
}

} // namespace
