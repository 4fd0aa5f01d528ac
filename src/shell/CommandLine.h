#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. No option starts the program as always.
enum class TCommandKind
{
    Start,
    Toggle,
    Show,
    Hide,
    Add,
    QuickAdd,
    List,
    Backups,
    Restore,
    Export,
    Import,
    SyncSetup,
    SyncOff,
    Sync,
    Help,
    Version,
    Invalid
};

struct TCommand
{
    TCommandKind Kind;
    // The task text for Add and QuickAdd, the snapshot's name or file for Restore, the
    // file for Export and Import ("-": standard output), the server address
    // for SyncSetup, the text to print for Help and Version, the reason for
    // Invalid.
    QString Text;
    // For Export and Import, the format given by --format (ics, csv, txt);
    // empty when the file's extension tells it.
    QString Format = {};
    // For SyncSetup, the user name and, when given, the task list's name.
    QStringList Arguments = {};
    // For SyncSetup, the other server the user accepts to receive the
    // credentials (--accept-server); empty when none.
    QString AcceptedServer = {};
};

// Reads the arguments (the program name first) with Qt's command-line
// conventions; at most one command is accepted.
TCommand ParseCommandLine(const QStringList& arguments);
