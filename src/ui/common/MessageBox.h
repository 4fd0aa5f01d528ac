#pragma once

#include <QString>
#include <initializer_list>

class QWidget;

// Every message box of the program goes through here, so each has its
// caption, icon and buttons, with the button captions of the toolkit catalogue.
// Boxes are real modal dialogs; tests answer them by clicking the button whose
// object name is "btn" + the button's name ("btnOK", "btnYes", ...).
namespace MessageBox {

enum class TButton
{
    OK,
    Cancel,
    Yes,
    No,
    Abort
};
enum class TIcon
{
    None,
    Information,
    Warning,
    Error,
    Question
};

TButton Show(const QString& caption, const QString& text, TIcon icon,
             std::initializer_list<TButton> buttons, QWidget* parent = nullptr);

// An error box: error icon and OK.
void ShowError(const QString& caption, const QString& text);
// An information box: information icon and OK, under the application's title.
void ShowInformation(const QString& text);
// An information box with Yes and No, under the application's title: true
// only for Yes.
bool AskInformation(const QString& text);
// A warning box: warning icon and OK, under the application's title.
void ShowWarning(const QString& text, QWidget* parent = nullptr);
// The confirmation question: true only for Yes.
bool Confirm(const QString& caption, const QString& text);

} // namespace MessageBox
