/*
 * Checks that the four window edges and their names convert both ways, with case ignored on
 * reading.
 */
#include "config/WindowEdge.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowEdge, NamesReadBackWithoutRegardToCase)
{
    const struct
    {
        TWindowEdge Edge;
        const char* Name;
    } edges[] = {
        {weTop, "weTop"}, {weBottom, "weBottom"}, {weLeft, "weLeft"}, {weRight, "weRight"}};
    for (const auto& e : edges) {
        const QString name = QString::fromLatin1(e.Name);
        EXPECT_EQ(WindowEdgeName(e.Edge), name);
        EXPECT_EQ(WindowEdgeFromName(name), e.Edge);
        EXPECT_EQ(WindowEdgeFromName(name.toUpper()), e.Edge);
        EXPECT_EQ(WindowEdgeFromName(name.toLower()), e.Edge);
    }
}

TEST(WindowEdge, AnUnknownNameGivesTheTopEdge)
{
    // Empty text, a missing prefix, stray characters and a bare digit all fall back to weTop
    // instead of failing.
    for (const char* name : {"", "left", "we Left", "weLeftx", "2"})
        EXPECT_EQ(WindowEdgeFromName(QString::fromLatin1(name)), weTop) << name;
}

} // namespace
