#include "ui/common/ProgramIcon.h"

#include "PanelFixture.h"

#include <QDialog>
#include <QPixmap>

namespace {

QList<int> Edges(const QIcon& icon)
{
    QList<int> edges;
    for (const QSize& size : icon.availableSizes())
        edges.append(size.width());
    return edges;
}

TEST(ProgramIcon, OffersEveryRenderedSize)
{
    EXPECT_EQ(Edges(ProgramIcon()), QList<int>({16, 24, 32, 48, 64, 128, 256}));
}

TEST(ProgramIcon, GivesTheSizeAskedFromTheNearestLargerFileAndNeverMore)
{
    struct TCase
    {
        int Asked;
        int Given;
    };
    // A size between two files is the larger file made smaller; beyond the
    // largest file the largest one comes as it is.
    for (const TCase& c : {TCase{16, 16}, TCase{20, 20}, TCase{128, 128}, TCase{300, 256}}) {
        const QPixmap pixmap = ProgramIcon().pixmap(QSize(c.Asked, c.Asked));
        EXPECT_EQ(pixmap.size(), QSize(c.Given, c.Given)) << "asked " << c.Asked;
        // The drawing's middle is opaque at every size.
        EXPECT_EQ(qAlpha(pixmap.toImage().pixel(c.Given / 2, c.Given / 2)), 255)
            << "asked " << c.Asked;
    }
}

// The tab carries the small sizes; the panel, whose dialogs take its icon,
// carries every size.
TEST_F(PanelTest, TheTabCarriesTheSmallSizesOfTheIconAndThePanelsDialogsEvery)
{
    QApplication::setWindowIcon(ProgramIcon());
    Start(QStringLiteral("date"), {});
    EXPECT_EQ(Edges(Tab()->windowIcon()), QList<int>({16, 24, 32, 48, 64}));
    EXPECT_EQ(Tab()->windowIcon().pixmap(QSize(256, 256)).size(), QSize(64, 64));
    EXPECT_EQ(Tab()->windowIcon().pixmap(QSize(300, 300)).size(), QSize(64, 64));
    QDialog dialog(Panel.get());
    EXPECT_EQ(Edges(dialog.windowIcon()), Edges(ProgramIcon()));
    QApplication::setWindowIcon(QIcon());
}

} // namespace
