/*
 * Runs the tab window: its inner widget paints the colour and arrow and reports clicks, and the
 * window passes clicks and keys on to the list window. A timer tick sets the colour from the
 * settings, now and then replaces it with a flash, and then sees whether an overdue reminder is
 * due. The list window is reached through a global pointer that may be null, so it is tested
 * before use.
 */
#include "ui/panel/ScreenTab.h"

#include "config/Settings.h"
#include "services/ReminderSound.h"
#include "store/Clock.h"
#include "ui/common/ProgramIcon.h"
#include "ui/drawing/ColorMaths.h"
#include "ui/drawing/WindowBorder.h"
#include "ui/drawing/WindowShape.h"
#include "ui/panel/MainWindow.h"
#include "ui/panel/ScreenColors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>

namespace {

// Shared by the painted border and the window mask, so the line follows the cut corners.
constexpr int kTabRadius = 8;

// Where the font has no arrow glyph, a chevron of lines pointing the same way.
void DrawChevron(QPainter& painter, const QString& glyph)
{
    const QPointF centre = QRectF(painter.viewport()).center();
    const qreal size = 3.5;
    // The tip lies at (0, 1.75) with y growing downwards, so a turn of 90 degrees takes it to
    // (-1.75, 0), pointing left; -90 points right and 180 up.
    QPointF a(-size, -size / 2), tip(0, size / 2), b(size, -size / 2); // pointing down
    const QTransform turn = glyph == QStringLiteral("\uFE3F")   ? QTransform().rotate(180)
                            : glyph == QStringLiteral("\u3008") ? QTransform().rotate(90)
                            : glyph == QStringLiteral("\u3009") ? QTransform().rotate(-90)
                                                                : QTransform();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPolyline(
        QPolygonF({centre + turn.map(a), centre + turn.map(tip), centre + turn.map(b)}));
    // The caller goes on to draw the window border with the same painter, so smoothing is switched
    // off again.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

TTabPanel::TTabPanel(QWidget* parent) : QWidget(parent), FColor(clInfoBk)
{
    setObjectName(QStringLiteral("pnlTab"));
    setCursor(Qt::PointingHandCursor);
}

void TTabPanel::SetCaption(const QString& caption)
{
    FCaption = caption;
    update();
}

void TTabPanel::SetColor(TColor colour)
{
    // The timer sets the colour at each tick; returning here saves a repaint when it is the same.
    if (colour == FColor)
        return;
    FColor = colour;
    update();
}

void TTabPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor colour = ScreenColor(FColor);
    painter.fillRect(rect(), colour);
    painter.setPen(palette().color(QPalette::WindowText));
    // The empty test must come first, because constFirst() needs at least one element. An empty
    // caption draws no text and no chevron.
    if (FCaption.isEmpty() || fontMetrics().inFontUcs4(FCaption.toUcs4().constFirst()))
        painter.drawText(rect(), Qt::AlignCenter, FCaption);
    else
        DrawChevron(painter, FCaption);
    DrawWindowBorder(painter, width(), height(), ScreenEdge, kTabRadius, DarkenColor(colour.rgb()),
                     colour.rgb());
}

void TTabPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the tab cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
}

// Dates count in days, so minutes are divided by 1440. The last sound is set one minute short of
// an interval ago: with an interval of 15 it lies 14 minutes back, and the first reminder can come
// about a minute after the start.
TFormTab::TFormTab()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      pnlTab(new TTabPanel(this)), FLastSound(Clock::Now() - (Params.SoundInterval - 1) / 1440.0),
      FRandom([](int bound) { return int(QRandomGenerator::global()->bounded(bound)); })
{
    setObjectName(QStringLiteral("FormTab"));
    setWindowTitle(QStringLiteral("Notavo"));
    setFocusPolicy(Qt::StrongFocus);
    setWindowIcon(EdgeWindowIcon());
    // Makes the native window now, before the tab is first shown.
    create();
    connect(pnlTab, &TTabPanel::Clicked, this, [] {
        if (frmList != nullptr)
            frmList->ToggleShown();
    });
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &TFormTab::Timer1Timer);
    Timer1.start();
}

void TFormTab::SetGlyph(const QString& glyph)
{
    pnlTab->SetCaption(glyph);
}

void TFormTab::ApplyWindowShape()
{
    // The mask depends on the size and the screen edge, so it must be set again when either
    // changes; resizeEvent() covers the size. An empty region leaves the mask as it was.
    const QRegion region = WindowShapeRegion(width(), height(), ScreenEdge, kTabRadius);
    if (!region.isEmpty())
        setMask(region);
}

void TFormTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    pnlTab->setGeometry(rect());
    ApplyWindowShape();
}

void TFormTab::keyPressEvent(QKeyEvent* event)
{
    // The panel's commands come first; a key they do not take gets the usual widget handling.
    if (frmList != nullptr && frmList->FormKeyDown(event->key(), event->modifiers()))
        return;
    QWidget::keyPressEvent(event);
}

void TFormTab::closeEvent(QCloseEvent* event)
{
    // Closing the tab ends the whole program, not just this window.
    event->accept();
    QCoreApplication::quit();
}

void TFormTab::Timer1Timer()
{
    // Starting from the plain colour ends a flash after one tick, half a second. When a flash
    // follows below, update() merges both changes into one repaint.
    pnlTab->SetColor(Params.TabColor);
    if (--FBlinkCountdown <= 0) {
        // No flash while the panel is shown, but the countdown is drawn anew all the same.
        if (frmList == nullptr || !frmList->PanelShown()) {
            const bool overdue =
                Params.OverdueBlink && frmList != nullptr && frmList->CountOverdue() > 0;
            // With both reminders on, successive flashes alternate between the overdue colour,
            // which comes first, and the blink colour.
            if (overdue && Params.Blink) {
                pnlTab->SetColor(FBlinkToggle ? clOverdue : Params.BlinkColor);
                FBlinkToggle = !FBlinkToggle;
            } else if (overdue) {
                pnlTab->SetColor(clOverdue);
            } else if (Params.Blink) {
                pnlTab->SetColor(Params.BlinkColor);
            }
        }
        // FRandom(30) gives 0 to 29, so the next flash is 10 to 39 ticks away, that is 5 to 19.5
        // seconds.
        FBlinkCountdown = 10 + FRandom(30);
    }
    CheckOverdueSound();
}

void TFormTab::CheckOverdueSound()
{
    if (!Params.OverdueSound && !Params.OverdueNotify)
        return;
    const TDateTime now = Clock::Now();
    // Days times 1440 gives minutes, the unit of SoundInterval.
    const double elapsed = (now - FLastSound) * 1440;
    if (Params.SoundInterval > elapsed)
        return;
    const int overdue = frmList != nullptr ? frmList->CountOverdue() : 0;
    // A count above zero also proves that frmList is not null, which the call for the task texts
    // relies on.
    if (overdue > 0) {
        if (Params.OverdueSound)
            PlayReminderSound();
        if (Params.OverdueNotify)
            FOverdueNotice.Show(overdue, frmList->OverdueTexts(TOverdueNotice::kShownTasks));
        // Moved on only when something was overdue. After a quiet spell longer than the interval,
        // a task that falls overdue is therefore announced at the next tick.
        FLastSound = now;
    }
}
