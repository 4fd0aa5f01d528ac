#include "ui/common/MessageBox.h"

#include "texts/Translations.h"
#include "ui/common/CentreOnScreen.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace MessageBox {

namespace {

// Yes and No carry a mnemonic ("&Yes", "&Oui"...): the box answers the plain
// letter, as the catalogue marks it.
struct TButtonInfo
{
    QMessageBox::StandardButton Standard;
    const char* Identifier;
    const char* English;
    const char* ObjectName;
};

TButtonInfo InfoOf(TButton button)
{
    switch (button) {
    case TButton::OK:
        return {QMessageBox::Ok, "lclstrconsts.rsmbok", "OK", "btnOK"};
    case TButton::Cancel:
        return {QMessageBox::Cancel, "lclstrconsts.rsmbcancel", "Cancel", "btnCancel"};
    case TButton::Yes:
        return {QMessageBox::Yes, "lclstrconsts.rsmbyes", "&Yes", "btnYes"};
    case TButton::No:
        return {QMessageBox::No, "lclstrconsts.rsmbno", "&No", "btnNo"};
    case TButton::Abort:
        return {QMessageBox::Abort, "lclstrconsts.rsmbabort", "Abort", "btnAbort"};
    }
    return {QMessageBox::Ok, "lclstrconsts.rsmbok", "OK", "btnOK"};
}

QMessageBox::Icon IconOf(TIcon icon)
{
    switch (icon) {
    case TIcon::Information:
        return QMessageBox::Information;
    case TIcon::Warning:
        return QMessageBox::Warning;
    case TIcon::Error:
        return QMessageBox::Critical;
    case TIcon::Question:
        return QMessageBox::Question;
    case TIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A message box sized for its text before it shows, then centred on the screen
// of the window that opened it.
class TCentredBox final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        CentreOnScreen(this, parentWidget());
    }
};

// No before Cancel before OK; a box without any of them takes its last button.
TButton CautiousButton(std::initializer_list<TButton> buttons)
{
    for (TButton cautious : {TButton::No, TButton::Cancel, TButton::OK}) {
        if (std::find(buttons.begin(), buttons.end(), cautious) != buttons.end())
            return cautious;
    }
    return *(buttons.end() - 1);
}

QString ApplicationTitle()
{
    return QApplication::applicationName();
}

} // namespace

TButton Show(const QString& caption, const QString& text, TIcon icon,
             std::initializer_list<TButton> buttons, QWidget* parent)
{
    // A box without an owner of its own belongs to the window it was opened
    // from: window managers (mutter among them) place a box that belongs to no
    // window where they like, not where the program asks.
    TCentredBox box(IconOf(icon), caption, text, QMessageBox::NoButton,
                    parent != nullptr ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    for (TButton button : buttons) {
        const TButtonInfo info = InfoOf(button);
        QPushButton* pushButton = box.addButton(info.Standard);
        pushButton->setText(Translations::Platform(QString::fromLatin1(info.Identifier),
                                                   QString::fromLatin1(info.English)));
        pushButton->setObjectName(QString::fromLatin1(info.ObjectName));
    }
    // Escape and the close box give the most cautious answer, never a
    // destructive one such as Abort.
    const TButton cautious = CautiousButton(buttons);
    box.setEscapeButton(box.button(InfoOf(cautious).Standard));
    box.exec();
    for (TButton button : buttons) {
        if (box.clickedButton() == box.button(InfoOf(button).Standard))
            return button;
    }
    return cautious;
}

void ShowError(const QString& caption, const QString& text)
{
    Show(caption, text, TIcon::Error, {TButton::OK});
}

void ShowInformation(const QString& text)
{
    Show(ApplicationTitle(), text, TIcon::Information, {TButton::OK});
}

bool AskInformation(const QString& text)
{
    return Show(ApplicationTitle(), text, TIcon::Information, {TButton::Yes, TButton::No}) ==
           TButton::Yes;
}

void ShowWarning(const QString& text, QWidget* parent)
{
    Show(ApplicationTitle(), text, TIcon::Warning, {TButton::OK}, parent);
}

bool Confirm(const QString& caption, const QString& text)
{
    return Show(caption, text, TIcon::Question, {TButton::Yes, TButton::No}) == TButton::Yes;
}

} // namespace MessageBox
