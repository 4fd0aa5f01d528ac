/*
 * Pins down which hrefs count as items of a task list. Each href in the table is resolved against
 * one list URL and passed to IsListMember, which has to accept what lies directly in the list's
 * folder and refuse the list itself, deeper or neighbouring folders, other origins and URLs with a
 * query. A separate test covers a default port that is written out.
 */
#include "sync/ListMember.h"

#include <gtest/gtest.h>

namespace {

// The closing slash matters to resolved(): it keeps the whole path as the folder, so "b.ics"
// becomes /alice/tasks/b.ics. Without it the last segment would be replaced, giving /alice/b.ics.
const QUrl kList(QStringLiteral("http://127.0.0.1:5232/alice/tasks/"));

struct TMemberCase
{
    const char* Name;
    // As a server writes it in an href, resolved against the list as the
    // multistatus reader does.
    const char* Href;
    bool Member;
};

void PrintTo(const TMemberCase& c, std::ostream* out)
{
    *out << c.Name;
}

class ListMember : public testing::TestWithParam<TMemberCase>
{
};

TEST_P(ListMember, OnlyTheListsOwnItemsAreMembers)
{
    const TMemberCase& c = GetParam();
    EXPECT_EQ(IsListMember(kList.resolved(QUrl(QString::fromUtf8(c.Href))), kList), c.Member)
        << c.Href;
}

// Encoded dots count as steps in the path: /alice/tasks/%2e%2e/z.ics means /alice/z.ics and is
// refused, while /alice/tasks/%2e%2e/tasks/y.ics leads back into the list and is accepted. An
// encoded slash is part of a name, so e%2Ff.ics stays one item of the list.
INSTANTIATE_TEST_SUITE_P(
    Hrefs, ListMember,
    testing::Values(TMemberCase{"AbsolutePath", "/alice/tasks/a.ics", true},
                    TMemberCase{"Relative", "b.ics", true},
                    TMemberCase{"FullUrl", "http://127.0.0.1:5232/alice/tasks/c.ics", true},
                    TMemberCase{"ListPathEncodedOtherwise", "/%61lice/tasks/d.ics", true},
                    TMemberCase{"EncodedSlashInTheName", "/alice/tasks/e%2Ff.ics", true},
                    TMemberCase{"EncodedDotSegmentThatStays", "/alice/tasks/%2e/g.ics", true},
                    TMemberCase{"TheListItself", "/alice/tasks/", false},
                    TMemberCase{"TheListWithoutSlash", "/alice/tasks", false},
                    TMemberCase{"NeighbourList", "../other/x.ics", false},
                    TMemberCase{"EncodedDotsUp", "/alice/tasks/%2e%2e/z.ics", false},
                    TMemberCase{"EncodedDotsUpUpperCase", "/alice/tasks/%2E%2E/%2E%2E/z.ics",
                                false},
                    TMemberCase{"EncodedDotsBackIn", "/alice/tasks/%2e%2e/tasks/y.ics", true},
                    TMemberCase{"DeeperFolder", "/alice/tasks/sub/w.ics", false},
                    TMemberCase{"OtherHost", "http://other.example:5232/alice/tasks/v.ics", false},
                    TMemberCase{"OtherScheme", "https://127.0.0.1:5232/alice/tasks/u.ics", false},
                    TMemberCase{"OtherPort", "http://127.0.0.1:5233/alice/tasks/t.ics", false},
                    TMemberCase{"WithAQuery", "/alice/tasks/s.ics?x=1", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ListMemberPort, TheDefaultPortWrittenOrNotIsTheSame)
{
    // 443 is the default port of https, so a list URL without a port has the same origin as an
    // href that names 443, but not one that names 8443.
    const QUrl list(QStringLiteral("https://dav.example/alice/tasks/"));
    EXPECT_TRUE(
        IsListMember(QUrl(QStringLiteral("https://dav.example:443/alice/tasks/a.ics")), list));
    EXPECT_FALSE(
        IsListMember(QUrl(QStringLiteral("https://dav.example:8443/alice/tasks/a.ics")), list));
}

} // namespace
