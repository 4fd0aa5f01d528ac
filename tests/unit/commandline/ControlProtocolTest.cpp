/*
 * Checks the line format that carries requests and answers over the control socket. Requests are
 * encoded and decoded again and must come back unchanged, while malformed lines must decode to
 * nothing. Answers are checked in both directions, because encoding deliberately alters them to
 * fit one line of limited length. In both cases the encoder appends the newline and the tests cut
 * it off before decoding.
 */
#include "shell/ControlProtocol.h"

#include <gtest/gtest.h>

namespace {

using namespace ControlProtocol;

TEST(ControlProtocol, EveryRequestComesBackAsSent)
{
    // Add with no text must still differ from the bare word "add", which is refused further down.
    // The text "#1 add x" looks like a request with an id, but the decoder must take only the
    // leading "0f-A9" as one.
    for (const TRequest& sent :
         {TRequest{TVerb::Toggle, {}}, TRequest{TVerb::Show, {}}, TRequest{TVerb::Hide, {}},
          TRequest{TVerb::Add, QStringLiteral("Grüße an Zoë  ")}, TRequest{TVerb::Add, {}},
          TRequest{TVerb::Add, QStringLiteral("#1 add x"), "0f-A9"},
          TRequest{TVerb::QuickAdd, QStringLiteral("Pay rent friday !1"), "1"},
          TRequest{TVerb::Import, QStringLiteral("ics /home/zoë/my tasks.ics"), "7"},
          TRequest{TVerb::Show, {}, NewRequestId()}, TRequest{TVerb::Sync, {}, NewRequestId()},
          TRequest{TVerb::Restore,
                   QStringLiteral("/home/zoë/backups/2026-12-14_093012_purge.db")}}) {
        QByteArray line = EncodeRequest(sent);
        ASSERT_TRUE(line.endsWith('\n'));
        line.chop(1);
        const auto received = DecodeRequest(line);
        ASSERT_TRUE(received.has_value()) << line.toStdString();
        EXPECT_EQ(received->Verb, sent.Verb);
        EXPECT_EQ(received->Text, sent.Text);
        EXPECT_EQ(received->Id, sent.Id);
    }
}

TEST(ControlProtocol, EachRequestIdIsNew)
{
    const QByteArray first = NewRequestId();
    EXPECT_NE(first, NewRequestId());
    EXPECT_TRUE(DecodeRequest(QByteArray("#" + first + " hide")).has_value());
}

TEST(ControlProtocol, AnythingElseIsNoRequest)
{
    // The explicit length keeps the zero byte in "show\0", and \xff\xfe is not valid UTF-8. The id
    // of kMaxId + 1 characters is just one too long.
    for (const QByteArray& line :
         {QByteArray(), QByteArray("TOGGLE"), QByteArray("toggle "), QByteArray("add"),
          QByteArray("quickadd"), QByteArray("addx"), QByteArray("quit"), QByteArray("show\0", 5),
          QByteArray("add \xff\xfe"), QByteArray(" hide"), QByteArray("#"), QByteArray("# show"),
          QByteArray("#abc"), QByteArray("#abc "), QByteArray("#abc  show"),
          QByteArray("#a_b show"), QByteArray("#a\xc3\xa9 show"), QByteArray("#abc quit"),
          QByteArray("#" + QByteArray(kMaxId + 1, 'a') + " show"), QByteArray("show #abc")})
        EXPECT_FALSE(DecodeRequest(line).has_value()) << line.toStdString();
}

TEST(ControlProtocol, AnswersStayOneBoundedLine)
{
    // Each line break character becomes one space, so "\r\n" leaves two. An answer with an error
    // drops its output, which is why Received can differ from Sent.
    const struct
    {
        TAnswer Sent;
        QByteArray Line;
        TAnswer Received;
    } cases[] = {
        {{}, "ok\n", {}},
        {{{}, QStringLiteral("Sync: 2 received,\n1 sent")},
         "ok Sync: 2 received, 1 sent\n",
         {{}, QStringLiteral("Sync: 2 received, 1 sent")}},
        {{QStringLiteral("disk full\r\nretry")},
         "error disk full  retry\n",
         {QStringLiteral("disk full  retry")}},
        // A failure says nothing else.
        {{QStringLiteral("refused"), QStringLiteral("output")},
         "error refused\n",
         {QStringLiteral("refused")}},
    };
    for (const auto& answer : cases) {
        const QByteArray line = EncodeAnswer(answer.Sent);
        EXPECT_EQ(line, answer.Line);
        EXPECT_EQ(DecodeAnswer(line.chopped(1)), answer.Received) << line.toStdString();
    }
    // Starting with "ok" is not enough: an unknown answer is read as a failure.
    EXPECT_FALSE(DecodeAnswer("okay").Error.isEmpty());
    // The limit includes the newline, so the text is cut to leave room for it.
    const QByteArray long_ = EncodeAnswer({QString(10000, QLatin1Char('x'))});
    EXPECT_EQ(long_.size(), kMaxAnswer);
    EXPECT_TRUE(long_.endsWith('\n'));
}

TEST(ControlProtocol, TheSocketLivesInItsOwnFolderBesideTheLock)
{
    EXPECT_EQ(SocketPath(QStringLiteral("/run/user/1000")),
              QStringLiteral("/run/user/1000/corvande.notavo.d/control"));
}

} // namespace
