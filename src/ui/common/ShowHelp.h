#pragma once

#include <QString>

class QWidget;

// Opens the help page of a keyword in the user's language (falling back to
// English, then French) with the system's handler; says which file is
// missing, or where the page is when the system has no handler to open it.
void ShowHelp(const QString& keyword);

// Every control with a help topic carries its keyword.
void SetHelpKeyword(QWidget* widget, const char* keyword);
// The keyword of a control; empty for none (and for no control).
QString HelpKeywordOf(const QWidget* widget);
