#include "PanelFixture.h"
#include "config/Settings.h"
#include "ui/drawing/Background.h"
#include "ui/drawing/ColorMaths.h"
#include "ui/drawing/Wash.h"
#include "ui/panel/ScreenColors.h"
#include "ui/panel/TaskDelegate.h"

#include <QImage>
#include <QLocale>
#include <QScreen>

namespace {

const QColor Overdue(211, 47, 47);

// One row of a list as drawn on screen.
class TRowImage
{
public:
    TRowImage(TListBox* list, int index)
        : FRect(list->visualRect(list->model()->index(index, 0))
                    .intersected(list->viewport()->rect())),
          FImage(list->viewport()->grab().toImage().copy(FRect))
    {
        // The left margin carries neither dot nor text.
        FBackground = FImage.pixelColor(1, 1);
    }

    QColor At(int x, int y) const { return FImage.pixelColor(x, y); }
    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    bool Ink(int x, int y) const { return At(x, y) != FBackground; }

    // The first column from x on with any ink, -1 for none.
    int FirstInkColumn(int from) const
    {
        for (int x = from; x < Width(); ++x) {
            for (int y = 0; y < Height(); ++y) {
                if (Ink(x, y))
                    return x;
            }
        }
        return -1;
    }
    // Pixels of the right half (where only the date is drawn) that are ink,
    // and those of exactly this colour.
    int RightInk() const
    {
        return CountRight([this](int x, int y) { return Ink(x, y); });
    }
    int RightPixelsOf(const QColor& colour) const
    {
        return CountRight([&](int x, int y) { return At(x, y) == colour; });
    }

private:
    template <typename Test> int CountRight(Test test) const
    {
        int count = 0;
        for (int x = Width() / 2; x < Width(); ++x) {
            for (int y = 0; y < Height(); ++y)
                count += test(x, y) ? 1 : 0;
        }
        return count;
    }

    QRect FRect;
    QImage FImage;
    QColor FBackground;
};

TEST(PriorityColor, GivesTheDotColourOfEachPriority)
{
    const std::pair<int, TColor> colours[] = {{1, 0x002F2FD3}, {2, 0x00E5881E}, {3, 0x00008CFB},
                                              {4, 0x009E9E9E}, {0, clNone},     {5, clNone},
                                              {-1, clNone}};
    for (const auto& [priority, colour] : colours)
        EXPECT_EQ(PriorityColor(priority), colour) << priority;
}

TEST_F(PanelTest, RowsShowTheDotTheTextAndTheOverdueDateInBold)
{
    Start(QStringLiteral("date"), {{QStringLiteral("Task one"), 1, 1},
                                   {QStringLiteral("Task two"), 1, 0, Yesterday},
                                   {QStringLiteral("Task six"), 2, 0, Yesterday}});
    Panel->ToggleShown();
    Pages()->setCurrentWidget(Sheet("TabSheet1"));
    QApplication::processEvents();
    const TRowImage dotted(List1(), 0);
    const TRowImage overdue(List1(), 1);
    Pages()->setCurrentWidget(Sheet("TabSheet2"));
    QApplication::processEvents();
    const TRowImage done(List2(), 0);

    // The dot: 11 pixels across from x = 5, centred in the row.
    const int height = List1()->ItemHeight();
    ASSERT_GE(height, 20);
    const QPoint dotCentre(10, (height - 10) / 2 + 5);
    EXPECT_EQ(dotted.At(dotCentre.x(), dotCentre.y()), Overdue);
    EXPECT_FALSE(overdue.Ink(dotCentre.x(), dotCentre.y()));

    // The text starts after the dot's room whether or not there is a dot.
    const int afterDot = 5 + 10 + 2;
    const int textStart = overdue.FirstInkColumn(0);
    EXPECT_GE(textStart, afterDot);
    EXPECT_EQ(dotted.FirstInkColumn(afterDot), textStart);

    // The overdue date: in the overdue colour, and bolder than the same date
    // of a done task, which is drawn in the normal colour.
    EXPECT_EQ(dotted.RightInk(), 0);
    EXPECT_GT(overdue.RightPixelsOf(Overdue), 0);
    EXPECT_EQ(done.RightPixelsOf(Overdue), 0);
    EXPECT_GT(done.RightInk(), 0);
    EXPECT_GT(overdue.RightInk(), done.RightInk());

    // Selected, the overdue date takes the selection's text colour.
    Pages()->setCurrentWidget(Sheet("TabSheet1"));
    List1()->SetItemIndex(1);
    QApplication::processEvents();
    const TRowImage selected(List1(), 1);
    EXPECT_GT(selected.RightInk(), 0);
    EXPECT_EQ(selected.RightPixelsOf(Overdue), 0);
}

TEST_F(PanelTest, OnTheSelectionEachPriorityDotHasARingInTheSelectionsTextColour)
{
    Start(QStringLiteral("date"), {{QStringLiteral("do"), 1, 1},
                                   {QStringLiteral("plan"), 1, 2},
                                   {QStringLiteral("delegate"), 1, 3},
                                   {QStringLiteral("drop"), 1, 4}});
    Panel->ToggleShown();
    Pages()->setCurrentWidget(Sheet("TabSheet1"));
    const int height = List1()->ItemHeight();
    const int centreY = (height - 10) / 2 + 5;
    const QColor ring = ScreenColor(clHighlightText);
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <
               48;
    };
    for (int index = 0; index < 4; ++index) {
        List1()->SetItemIndex(index);
        QApplication::processEvents();
        const TRowImage row(List1(), index);
        const QColor dot = ScreenColor(PriorityColor(index + 1));
        EXPECT_EQ(row.At(10, centreY), dot) << index;
        // The left rim of the dot, from x = 5.
        bool ringed = false;
        for (int x = 4; x <= 6; ++x)
            ringed = ringed || near(row.At(x, centreY), ring);
        EXPECT_TRUE(ringed) << index << ": " << row.At(5, centreY).name().toStdString();
    }
}

// A task text far longer than a row: 300 characters in words.
QString LongText()
{
    QString text;
    for (int word = 1; text.size() < 300; ++word)
        text += QStringLiteral("word%1 ").arg(word);
    return text.left(300);
}

TEST_F(PanelTest, ALongTextEndsInAnEllipsisBeforeTheWholeDueDate)
{
    const QString longText = LongText();
    Start(QStringLiteral("date"),
          {{longText, 1, 0, Yesterday}, {QStringLiteral("Short"), 1, 0, Yesterday}, {longText}});
    Panel->ToggleShown();
    QApplication::processEvents();
    TListBox* list = List1();
    const auto* delegate = qobject_cast<const TTaskDelegate*>(list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const auto shown = [&](int row) {
        return delegate->ShownText(list->visualRect(list->model()->index(row, 0)),
                                   list->model()->index(row, 0));
    };

    for (const int row : {0, 2}) {
        const QString text = shown(row);
        EXPECT_TRUE(text.endsWith(QChar(0x2026))) << row << " " << text.toStdString();
        EXPECT_GT(text.size(), 10) << row;
        EXPECT_TRUE(longText.startsWith(text.chopped(1))) << row;
        EXPECT_TRUE(list->TextCut(row)) << row;
    }
    EXPECT_EQ(shown(1), QStringLiteral("Short"));
    EXPECT_FALSE(list->TextCut(1));
    // Without a date the text has more room.
    EXPECT_GT(shown(2).size(), shown(0).size());

    // The date column is drawn whole: from 6 pixels before the date to the
    // row's end, the long row is the same as the short one with that date.
    const TRowImage cut(list, 0);
    const TRowImage whole(list, 1);
    QFont bold = list->font();
    bold.setBold(true);
    const int dateRoom = QFontMetrics(bold).horizontalAdvance(
                             QLocale::system().toString(Yesterday, QLocale::ShortFormat)) +
                         6;
    int same = 0;
    for (int x = cut.Width() - 1; x >= 0; --x, ++same) {
        bool column = true;
        for (int y = 0; y < cut.Height(); ++y)
            column = column && cut.At(x, y) == whole.At(x, y);
        if (!column)
            break;
    }
    EXPECT_GE(same, dateRoom);
    EXPECT_GT(cut.RightPixelsOf(Overdue), 0);
    // The text itself reaches into the right half, up to its room.
    EXPECT_GT(cut.RightInk(), whole.RightInk());
}

TEST_F(PanelTest, UnreadablePictureWarnsAndLeavesThePlainColour)
{
    // A bare file name is looked for in the per-user folder.
    QDir().mkpath(App.UserFolder());
    QFile picture(App.UserFolder() + QStringLiteral("broken.png"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("not a picture");
    picture.close();
    WriteConfig({QStringLiteral("bgmode=image"), QStringLiteral("bgimage=broken.png"),
                 QStringLiteral("backgroundcolor=$00123456")});
    WriteDatabase({});
    // The panel is not placed yet when the box shows: the box is centred on
    // the screen all the same.
    QPoint centre;
    Boxes.Queue("btnOK", [&](QWidget& box) { centre = box.geometry().center(); });
    Open();
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    EXPECT_LE((centre - screenCentre).manhattanLength(), 4)
        << centre.x() << "," << centre.y() << " on a screen centred at " << screenCentre.x() << ","
        << screenCentre.y();

    const std::vector<TModalAnswers::TSeen> seen = Boxes.Take();
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_TRUE(seen[0].Text.startsWith(QStringLiteral("The picture could not be loaded:\r\n") +
                                        App.UserFolder() + QStringLiteral("broken.png\r\n")))
        << seen[0].Text.toStdString();
    const QImage shown = Panel->grab().toImage();
    EXPECT_EQ(shown.pixelColor(150, 2), QColor(0x56, 0x34, 0x12));
    // The border, a darker line along the sides away from the screen edge
    // (the top one here), is painted over the background.
    const QColor border = shown.pixelColor(150, shown.height() - 1);
    EXPECT_LT(border.lightness(), shown.pixelColor(150, 2).lightness());
    EXPECT_EQ(shown.pixelColor(0, shown.height() / 2), border);
    EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() / 2), border);

    // The lists draw on the same background once the panel shows.
    Panel->ShowPanel();
    const QImage list = List1()->viewport()->grab().toImage();
    EXPECT_EQ(list.pixelColor(list.width() / 2, list.height() / 2), QColor(0x56, 0x34, 0x12));
}

// A plain colour and a pattern alike: below the rows each list shows the part
// of the panel's background behind it, and under a row that part washed
// towards the list's own colour.
TEST_F(PanelTest, TheListsShowTheBackgroundBehindThemAndTheRowsItsWash)
{
    const QColor colour(0x56, 0x34, 0x12);
    WriteDatabase({TRow(QStringLiteral("Task"))});
    for (const QString& mode : {QStringLiteral("color"), QStringLiteral("pattern")}) {
        WriteConfig({QStringLiteral("bgmode=") + mode, QStringLiteral("bgpattern=grid"),
                     QStringLiteral("backgroundcolor=$00123456")});
        Open();
        Panel->ShowPanel();
        TListBox* list = List1();
        list->SetItemIndex(-1);
        QImage background = BuildBackground(Panel->width(), Panel->height(), colour.rgb(), mode,
                                            {}, {}, QStringLiteral("grid"))
                                .Image;
        if (background.isNull()) {
            background = QImage(Panel->size(), QImage::Format_RGB32);
            background.fill(colour);
        }
        const QImage washed =
            MakeWash(background, list->palette().color(QPalette::Base).rgb(), 0.6F);
        const QImage shown = list->viewport()->grab().toImage();
        const QPoint offset = list->viewport()->mapTo(Panel.get(), QPoint(0, 0));
        const QRect row = list->visualRect(list->model()->index(0, 0));
        for (int x = 3; x < shown.width(); x += 37) {
            for (int y = row.bottom() + 3; y < shown.height(); y += 41)
                ASSERT_EQ(shown.pixel(x, y), background.pixel(QPoint(x, y) + offset))
                    << mode.toStdString() << " at " << x << "," << y;
        }
        const QPoint rowEnd(shown.width() - 3, row.center().y());
        EXPECT_EQ(shown.pixel(rowEnd), washed.pixel(rowEnd + offset)) << mode.toStdString();
        EXPECT_NE(washed.pixel(rowEnd + offset), background.pixel(rowEnd + offset));
        Panel.reset();
    }
}

TEST_F(PanelTest, TheEntryLineHintReadsInEveryDisplayMode)
{
    WriteDatabase({});
    for (const char* mode : {"System", "BlackWhite", "WhiteBlack"}) {
        Panel.reset();
        WriteConfig({QStringLiteral("textdisplay=") + QString::fromLatin1(mode)});
        Open();
        const QPalette palette = Edit()->palette();
        const QRgb hint = palette.color(QPalette::PlaceholderText).rgb();
        EXPECT_GE(ContrastRatio(hint, palette.color(QPalette::Base).rgb()), 4.5) << mode;
        EXPECT_NE(hint, palette.color(QPalette::Text).rgb()) << mode;
    }
}

} // namespace
