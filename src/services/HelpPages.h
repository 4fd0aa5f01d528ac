#pragma once

#include <QString>

// The HTML help pages shipped in "help/<language>/" of the program folder.

// The page of a help keyword (compared after ASCII lower-casing);
// "bienvenue.html" for an unknown keyword.
QString HelpPageFor(const QString& keyword);

struct THelpFile
{
    QString Path; // the file to open, or the last path tried
    bool Found;
};

// The page of keyword below helpRoot (ending in "/") in the user's language,
// else English, else French. A language that is not a plain code (ASCII
// letters, digits, '-', '_') is never put into a path: English is used instead.
THelpFile FindHelpFile(const QString& helpRoot, const QString& language, const QString& keyword);
