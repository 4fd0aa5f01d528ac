#pragma once

#include "config/Color.h"

#include <QComboBox>

// A drop-down list of the named colours (standard, extended and system
// colours, each with a swatch and a readable name) and a last entry that
// opens the colour picker for any other colour. Black is selected at first.
class TColorBox final : public QComboBox
{
    Q_OBJECT

public:
    explicit TColorBox(QWidget* parent = nullptr);

    TColor Selected() const { return FSelected; }
    // Selects the colour's entry, or the custom entry holding it when the
    // colour has no name; emits Change when the colour differs.
    void SetSelected(TColor color);

    // The readable name of a colour of the name table ("Money Green" for
    // "clMoneyGreen") in the language in use.
    static QString PrettyName(const TColorName& color);

Q_SIGNALS:
    // The selected colour changed, by the user or by SetSelected.
    void Change();

private:
    void ItemActivated(int index);
    int CustomIndex() const { return count() - 1; }
    void SetCustomColor(TColor color);

    TColor FSelected = clBlack;
};
