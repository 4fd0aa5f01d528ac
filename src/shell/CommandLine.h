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
    List,
    Backups,
    Restore,
    Help,
    Version,
    Invalid
};

struct TCommand
{
    TCommandKind Kind;
    // The task text for Add, the snapshot's name or file for Restore, the
    // text to print for Help and Version, the reason for Invalid.
    QString Text;
};

// Reads the arguments (the program name first) with Qt's command-line
// conventions; at most one command is accepted.
TCommand ParseCommandLine(const QStringList& arguments);
