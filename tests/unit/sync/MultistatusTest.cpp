/*
 * Feeds literal WebDAV replies to ReadMultistatus and checks the responses, properties and sync
 * token it returns. The replies follow the stages of a sync: finding the principal and home,
 * listing the collections, then reading changes and deletions. Further tests cover the empty
 * reply, documents that must end in EMultistatusError, and StatusOfLine, which reads the code out
 * of a status line.
 */
#include "sync/Multistatus.h"

#include <gtest/gtest.h>

namespace {

const QUrl kRequest(QStringLiteral("https://dav.example/calendars/alice/"));

// The text is taken up to its first NUL byte, so a reply that is to contain a NUL has to write it
// as a character reference.
TMultistatus Read(const char* xml)
{
    return ReadMultistatus(QByteArray(xml), kRequest);
}

TEST(Multistatus, PrincipalAndHomeHrefsResolveAgainstTheRequest)
{
    // From /calendars/alice/ the principal's "../../" climbs to the root, which gives
    // /principals/alice/. The home set holds two hrefs and the first is the one kept, although it
    // names another host.
    const TMultistatus reply = Read(R"(<?xml version="1.0" encoding="utf-8"?>
<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
 <d:response><d:href>/calendars/alice/</d:href>
  <d:propstat><d:prop>
    <d:current-user-principal><d:href>../../principals/alice/</d:href></d:current-user-principal>
    <c:calendar-home-set><d:href>https://other.example/home/alice/</d:href><d:href>/second/</d:href></c:calendar-home-set>
  </d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>
 </d:response>
</d:multistatus>)");
    // An ASSERT, because Responses[0] below would be out of range if the reply had been read as
    // empty.
    ASSERT_EQ(reply.Responses.size(), 1);
    const TDavResponse& response = reply.Responses[0];
    EXPECT_EQ(response.Href, QUrl(QStringLiteral("https://dav.example/calendars/alice/")));
    // 0 stands for a response without a status of its own; the 200 belongs to the propstat and is
    // not carried over.
    EXPECT_EQ(response.Status, 0);
    EXPECT_EQ(response.Properties.CurrentUserPrincipal,
              QUrl(QStringLiteral("https://dav.example/principals/alice/")));
    EXPECT_EQ(response.Properties.CalendarHomeSet,
              QUrl(QStringLiteral("https://other.example/home/alice/")));
}

TEST(Multistatus, HomeListingKeepsOnlyPropertiesOfSuccessfulPropstats)
{
    // Other prefixes, a default namespace, and unknown elements at every level.
    const TMultistatus reply =
        Read(R"(<multistatus xmlns="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav"
        xmlns:CS="http://calendarserver.org/ns/" xmlns:x="urn:other">
 <response><href>/calendars/alice/tasks/</href><x:unknown><href>/nowhere/</href></x:unknown>
  <propstat><prop>
    <resourcetype><collection/><C:calendar/><x:shared/></resourcetype>
    <displayname> Tasks &amp; chores </displayname>
    <C:supported-calendar-component-set><C:comp name="VTODO"/><C:comp name="vjournal"/></C:supported-calendar-component-set>
    <CS:getctag>"ctag-1"</CS:getctag><sync-token>http://radicale.org/ns/sync/abc</sync-token>
    <x:color>#ff0000</x:color>
  </prop><status>HTTP/1.1 200 OK</status></propstat>
 </response>
 <response><href>plain/</href>
  <propstat><status>HTTP/1.1 404 Not Found</status><prop>
    <C:supported-calendar-component-set><C:comp name="VEVENT"/></C:supported-calendar-component-set>
    <displayname>Hidden</displayname></prop></propstat>
  <propstat><prop><resourcetype><collection/></resourcetype></prop><status>HTTP/1.1 200 OK</status></propstat>
 </response>
</multistatus>)");
    ASSERT_EQ(reply.Responses.size(), 2);
    // The href inside the unknown element must not replace the response's own, and the unknown
    // elements among the properties are passed over without upsetting their neighbours.
    const TDavProperties& tasks = reply.Responses[0].Properties;
    EXPECT_TRUE(tasks.IsCollection);
    EXPECT_TRUE(tasks.IsCalendar);
    // The blanks around the name are trimmed and &amp; is decoded.
    EXPECT_EQ(tasks.DisplayName, QStringLiteral("Tasks & chores"));
    // Component names come out in upper case: the reply says "vjournal".
    EXPECT_EQ(tasks.Components, (QStringList{QStringLiteral("VTODO"), QStringLiteral("VJOURNAL")}));
    // The quotes are part of the tag's value and are kept.
    EXPECT_EQ(tasks.CTag, QStringLiteral("\"ctag-1\""));
    EXPECT_EQ(tasks.SyncToken, QStringLiteral("http://radicale.org/ns/sync/abc"));
    EXPECT_FALSE(tasks.ETag);

    // This response has two propstats. The first is a 404, so its name and components must stay
    // unset; the second is a 200, so its resourcetype counts. The 404 stands before its prop while
    // the other statuses follow theirs, so the result may not depend on that order.
    const TDavResponse& plain = reply.Responses[1];
    EXPECT_EQ(plain.Href, QUrl(QStringLiteral("https://dav.example/calendars/alice/plain/")));
    EXPECT_TRUE(plain.Properties.IsCollection);
    EXPECT_FALSE(plain.Properties.IsCalendar);
    EXPECT_FALSE(plain.Properties.Components);
    EXPECT_FALSE(plain.Properties.DisplayName);
}

TEST(Multistatus, SyncCollectionGivesChangesDeletionsAndTheNewToken)
{
    const TMultistatus reply = Read(R"(<?xml version="1.0"?>
<D:multistatus xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
 <D:response><D:href>/calendars/alice/tasks/new%20one.ics</D:href>
  <D:propstat><D:prop><D:getetag>"e1"</D:getetag>
   <C:calendar-data><![CDATA[BEGIN:VCALENDAR
SUMMARY:a <b> & c
END:VCALENDAR
]]></C:calendar-data></D:prop>
  <D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>
 <D:response><D:href>/calendars/alice/tasks/gone.ics</D:href><D:status>HTTP/1.1 404 Not Found</D:status></D:response>
 <D:sync-token>http://radicale.org/ns/sync/2</D:sync-token>
</D:multistatus>)");
    ASSERT_EQ(reply.Responses.size(), 2);
    EXPECT_EQ(reply.SyncToken, QStringLiteral("http://radicale.org/ns/sync/2"));
    const TDavResponse& changed = reply.Responses[0];
    // path() returns the decoded form, so %20 in the href is a blank here.
    EXPECT_EQ(changed.Href.path(), QStringLiteral("/calendars/alice/tasks/new one.ics"));
    EXPECT_EQ(changed.Properties.ETag, QStringLiteral("\"e1\""));
    // Inside CDATA the characters < and & are plain text, and the line breaks survive, the last
    // one included.
    EXPECT_EQ(changed.Properties.CalendarData,
              QStringLiteral("BEGIN:VCALENDAR\nSUMMARY:a <b> & c\nEND:VCALENDAR\n"));
    // A deletion is a response that carries its own status instead of a propstat, so the 404
    // appears in Status and no property is set.
    EXPECT_EQ(reply.Responses[1].Status, 404);
    EXPECT_FALSE(reply.Responses[1].Properties.ETag);
}

TEST(Multistatus, EmptyMultistatusHasNoResponse)
{
    const TMultistatus reply = Read(R"(<d:multistatus xmlns:d="DAV:"/>)");
    EXPECT_TRUE(reply.Responses.isEmpty());
    EXPECT_TRUE(reply.SyncToken.isEmpty());
}

TEST(Multistatus, RefusesWhatIsNoPlainMultistatus)
{
    // Besides the commented cases: an undeclared entity, a missing end tag, a wrongly nested one,
    // a response without an href, a second root element, elements outside the DAV: namespace, a
    // DAV: error as the root, an empty text and one that is not XML. Each has to throw, so a
    // caller never gets a half-read list of responses.
    const char* refused[] = {
        // Entities come only with a document type declaration: refused at once.
        R"(<?xml version="1.0"?><!DOCTYPE m [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;">]>
           <d:multistatus xmlns:d="DAV:"><d:response><d:href>&b;</d:href></d:response></d:multistatus>)",
        R"(<!DOCTYPE d:multistatus SYSTEM "file:///etc/passwd"><d:multistatus xmlns:d="DAV:"/>)",
        R"(<d:multistatus xmlns:d="DAV:"><d:response><d:href>&undeclared;</d:href></d:response></d:multistatus>)",
        R"(<d:multistatus xmlns:d="DAV:"><d:response><d:href>/a</d:href></d:response>)",
        R"(<d:multistatus xmlns:d="DAV:"><d:response><d:href>/a</d:response></d:multistatus>)",
        R"(<d:multistatus xmlns:d="DAV:"><d:response><d:status>HTTP/1.1 200 OK</d:status></d:response></d:multistatus>)",
        R"(<d:multistatus xmlns:d="DAV:"/><d:multistatus xmlns:d="DAV:"/>)",
        R"(<multistatus><response><href>/a</href></response></multistatus>)",
        R"(<d:error xmlns:d="DAV:"><d:valid-sync-token/></d:error>)",
        // No XML text holds a NUL, so no item's text comes with one.
        R"(<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:response>
           <d:href>/a</d:href><d:propstat><d:prop><c:calendar-data>SUMMARY:a&#0;b</c:calendar-data>
           </d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response></d:multistatus>)",
        "",
        "not xml",
    };
    for (const char* xml : refused)
        EXPECT_THROW(Read(xml), EMultistatusError) << xml;
}

TEST(Multistatus, StatusLines)
{
    // A code counts when it follows an HTTP version and has exactly three digits; extra blanks and
    // a missing reason are accepted. Otherwise the result is 0: "HTTP/1.1 2000 OK" is not read as
    // 200.
    const struct
    {
        const char* Line;
        int Status;
    } cases[] = {{"HTTP/1.1 200 OK", 200},
                 {"  HTTP/1.1   404   Not Found ", 404},
                 {"HTTP/2 507", 507},
                 {"HTTP/1.1 2000 OK", 0},
                 {"HTTP/1.1 OK", 0},
                 {"200 OK", 0},
                 {"", 0}};
    for (const auto& test : cases)
        EXPECT_EQ(StatusOfLine(QString::fromUtf8(test.Line)), test.Status) << test.Line;
}

} // namespace
