#include "ui/drawing/WindowShape.h"

#include <array>
#include <gtest/gtest.h>

namespace {

// Leading pixels of each row (from the outer corner) that lie less than half
// inside the arc, for the panel's radius 14 and the tab's radius 8.
constexpr std::array<int, 14> PanelCut{10, 8, 6, 5, 4, 3, 2, 2, 1, 1, 0, 0, 0, 0};
constexpr std::array<int, 8> TabCut{5, 3, 2, 1, 1, 0, 0, 0};

TEST(WindowShape, CornerMaskRoundsTheCornersAwayFromTheEdge)
{
    EXPECT_EQ(CornerMask(weTop), 12);
    EXPECT_EQ(CornerMask(weBottom), 3);
    EXPECT_EQ(CornerMask(weLeft), 10);
    EXPECT_EQ(CornerMask(weRight), 5);
    EXPECT_EQ(CornerMask(static_cast<TWindowEdge>(7)), 5);
}

TEST(WindowShape, CornerCoverageCountsSamplesInsideAndWellInsideTheArc)
{
    const TCornerCoverage outer = CornerCoverage(14, 0, 0);
    EXPECT_EQ(outer.Coverage, 0.0f);
    EXPECT_EQ(outer.Inner, 0.0f);
    const TCornerCoverage centre = CornerCoverage(14, 13, 13);
    EXPECT_EQ(centre.Coverage, 1.0f);
    EXPECT_EQ(centre.Inner, 1.0f);
    // Cut away: a quarter inside, nothing well inside.
    const TCornerCoverage outside = CornerCoverage(14, 9, 0);
    EXPECT_EQ(outside.Coverage, 0.25f);
    EXPECT_EQ(outside.Inner, 0.0f);
    // On the arc: all inside, half well inside; the same across the diagonal.
    for (const TCornerCoverage rim : {CornerCoverage(14, 11, 1), CornerCoverage(14, 1, 11)}) {
        EXPECT_EQ(rim.Coverage, 1.0f);
        EXPECT_EQ(rim.Inner, 0.5f);
    }
}

TEST(WindowShape, CornerPixelMirrorsIntoEachCorner)
{
    EXPECT_EQ(CornerPixel(0, 300, 550, 2, 5), QPoint(2, 5));
    EXPECT_EQ(CornerPixel(1, 300, 550, 2, 5), QPoint(297, 5));
    EXPECT_EQ(CornerPixel(2, 300, 550, 2, 5), QPoint(2, 544));
    EXPECT_EQ(CornerPixel(3, 300, 550, 2, 5), QPoint(297, 544));
}

// Whether the pixel at (x, y) of a corner square, counted from the outer
// corner, is cut away.
template <std::size_t N> bool IsCut(const std::array<int, N>& cut, int x, int y)
{
    return x < cut[y];
}

template <std::size_t N>
void ExpectShape(TWindowEdge edge, const std::array<int, N>& cut, int W, int H)
{
    const int R = static_cast<int>(N);
    const QRegion region = WindowShapeRegion(W, H, edge, R);
    const int mask = CornerMask(edge);
    int cutTotal = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const bool rounded = mask & (1 << corner);
        for (int y = 0; y < R; ++y) {
            for (int x = 0; x < R; ++x) {
                const QPoint p = CornerPixel(corner, W, H, x, y);
                const bool cutHere = rounded && IsCut(cut, x, y);
                EXPECT_EQ(region.contains(p), !cutHere)
                    << "edge " << edge << " corner " << corner << " at " << p.x() << "," << p.y();
                cutTotal += cutHere;
            }
        }
    }
    long long area = 0;
    for (const QRect& r : region)
        area += static_cast<long long>(r.width()) * r.height();
    EXPECT_EQ(area, static_cast<long long>(W) * H - cutTotal) << "edge " << edge;
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, W, H));
}

TEST(WindowShape, PanelRegionCutsTheRoundedCornersRowByRow)
{
    for (TWindowEdge edge : {weTop, weBottom, weLeft, weRight})
        ExpectShape(edge, PanelCut, 300, 550);
}

TEST(WindowShape, TabRegionUsesTheSmallerRadius)
{
    ExpectShape(weLeft, TabCut, 16, 72);
    ExpectShape(weTop, TabCut, 72, 16);
}

TEST(WindowShape, WindowsBelowTwiceTheRadiusKeepTheirRegion)
{
    EXPECT_TRUE(WindowShapeRegion(27, 550, weRight, 14).isEmpty());
    EXPECT_TRUE(WindowShapeRegion(300, 27, weRight, 14).isEmpty());
    EXPECT_TRUE(WindowShapeRegion(15, 72, weLeft, 8).isEmpty());
    EXPECT_FALSE(WindowShapeRegion(28, 28, weRight, 14).isEmpty());
}

} // namespace
