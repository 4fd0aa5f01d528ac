/*
 * Fills a combo box with named colours and one last entry that holds whatever colour the others
 * lack. A pick by the user and a call from code both end in SetSelected, which moves the current
 * entry, stores FSelected and emits Change only for a different colour. The last entry is found by
 * its position alone, so nothing may be added after it.
 */
#include "ui/params/ColorBox.h"

#include "texts/Translations.h"
#include "ui/drawing/ColorMaths.h"

#include <QApplication>
#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr QSize SwatchSize{16, 12};

// Words of the stored names written out in the readable names.
QString WrittenOut(const QString& word)
{
    static const std::pair<const char*, const char*> Abbreviations[] = {{"Btn", "Button"},
                                                                        {"Dk", "Dark"},
                                                                        {"Bk", "Background"},
                                                                        {"Med", "Medium"},
                                                                        {"App", "Application"}};
    for (const auto& [shortWord, longWord] : Abbreviations) {
        if (word == QLatin1StringView(shortWord))
            return QString::fromLatin1(longWord);
    }
    return word;
}

// "clMoneyGreen" gives "Money Green", "cl3DDkShadow" "3D Dark Shadow".
QString EnglishName(const char* name)
{
    const QString bare = QString::fromLatin1(name).mid(2);
    QStringList words;
    for (qsizetype i = 0; i < bare.size(); ++i) {
        const QChar c = bare.at(i);
        // A capital opens a word unless a digit stands before it: "3DDkShadow" splits into "3D",
        // "Dk" and "Shadow". The test for 0 comes first, which keeps i - 1 in range and gives
        // words.last() a word to extend.
        const bool startsWord = i == 0 || (c.isUpper() && !bare.at(i - 1).isDigit());
        if (startsWord)
            words.append(QString(c));
        else
            words.last() += c;
    }
    for (QString& word : words)
        word = WrittenOut(word);
    return words.join(QLatin1Char(' '));
}

QIcon Swatch(TColor color)
{
    QPixmap pixmap(SwatchSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QApplication::palette().color(QPalette::WindowText));
    painter.setBrush(QColor::fromRgb(ResolveColor(color, QApplication::palette())));
    // The outline of a rectangle is drawn one pixel past its width and height, so 15 x 11 fills
    // the 16 x 12 pixmap exactly.
    painter.drawRect(QRect(QPoint(0, 0), SwatchSize - QSize(1, 1)));
    return QIcon(pixmap);
}

bool IsListed(TColor color)
{
    // These two get no entry of their own; SetSelected puts them into the custom entry.
    return color != clNone && color != clDefault;
}

} // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent)
{
    setIconSize(SwatchSize);
    for (const TColorName& color : ColorNames()) {
        if (IsListed(color.Value))
            addItem(Swatch(color.Value), PrettyName(color), QVariant::fromValue(color.Value));
    }
    addItem(Translations::Platform(QStringLiteral("lclstrconsts.rscustomcolorcaption"),
                                   QStringLiteral("Custom...")));
    setCurrentIndex(findData(QVariant::fromValue(clBlack)));
    // The activated signal comes from the user only, so setCurrentIndex in SetSelected does not
    // lead back here. It also fires when the current entry is picked again, which lets the custom
    // entry reopen the picker.
    connect(this, &QComboBox::activated, this, &TColorBox::ItemActivated);
}

QString TColorBox::PrettyName(const TColorName& color)
{
    // "clMoneyGreen" gives "lclstrconsts.rsmoneygreencolorcaption".
    const QString identifier = QStringLiteral("lclstrconsts.rs") +
                               QString::fromLatin1(color.Name).mid(2).toLower() +
                               QStringLiteral("colorcaption");
    return Translations::Platform(identifier, EnglishName(color.Name));
}

void TColorBox::SetSelected(TColor color)
{
    // Once the custom entry holds a colour, findData can return that entry too, hence the check
    // against CustomIndex below.
    const int index = IsListed(color) ? findData(QVariant::fromValue(color)) : -1;
    if (index >= 0 && index != CustomIndex())
        setCurrentIndex(index);
    else
        SetCustomColor(color);
    const bool changed = color != FSelected;
    // Stored before the signal, so a slot that calls Selected gets the new colour.
    FSelected = color;
    if (changed)
        Q_EMIT Change();
}

void TColorBox::SetCustomColor(TColor color)
{
    setItemData(CustomIndex(), QVariant::fromValue(color));
    setItemIcon(CustomIndex(), Swatch(color));
    setCurrentIndex(CustomIndex());
}

void TColorBox::ItemActivated(int index)
{
    if (index != CustomIndex()) {
        SetSelected(itemData(index).value<TColor>());
        return;
    }
    const QColor picked = QColorDialog::getColor(
        QColor::fromRgb(ResolveColor(FSelected, QApplication::palette())), this, QString());
    if (!picked.isValid()) {
        // Cancelled: the entry of the colour still in force comes back.
        const int previous = findData(QVariant::fromValue(FSelected));
        setCurrentIndex(previous >= 0 ? previous : CustomIndex());
        return;
    }
    SetSelected(RgbToColor(picked.red(), picked.green(), picked.blue()));
}
