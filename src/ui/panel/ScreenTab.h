#pragma once

#include "config/Color.h"
#include "store/DateTime.h"
#include "ui/panel/OverdueNotice.h"

#include <QTimer>
#include <QWidget>
#include <functional>

// The tab's only control: the panel colour with the arrow glyph at its middle
// and the window border in the colour darkened; a click slides the panel.
class TTabPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit TTabPanel(QWidget* parent);

    void SetCaption(const QString& caption);
    QString Caption() const { return FCaption; }
    void SetColor(TColor colour);
    TColor Color() const { return FColor; }

Q_SIGNALS:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString FCaption;
    TColor FColor;
};

// The small always-on-top handle beside the panel. It slides the panel in and
// out, passes its keys to the panel, and flashes as a reminder while the panel
// is out; it also plays the reminder sound while tasks are overdue.
class TFormTab final : public QWidget
{
    Q_OBJECT

public:
    TFormTab();

    void SetGlyph(const QString& glyph);
    void ApplyWindowShape();

    // One tick of the 500 ms reminder timer.
    void Timer1Timer();
    // The overdue sound and, on the same schedule, the desktop notification.
    void CheckOverdueSound();

    TTabPanel* Panel() const { return pnlTab; }
    // The pseudo-random source of the flash spacing: a number below the bound.
    void SetRandomForTests(std::function<int(int)> random) { FRandom = std::move(random); }
    int BlinkCountdown() const { return FBlinkCountdown; }
    bool BlinkToggle() const { return FBlinkToggle; }
    TDateTime LastSound() const { return FLastSound; }
    const TOverdueNotice& OverdueNotice() const { return FOverdueNotice; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TTabPanel* pnlTab;
    QTimer Timer1;
    int FBlinkCountdown = 5;
    bool FBlinkToggle = true;
    TDateTime FLastSound = 0;
    std::function<int(int)> FRandom;
    TOverdueNotice FOverdueNotice;
};
