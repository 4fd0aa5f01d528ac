/*
 * Checks what happens when an event handler throws: the error is written to the journal and shown
 * in a box, and the answer decides whether the program goes on. The tests send an event to an
 * object that throws, with the answer queued beforehand because the box opens inside sendEvent().
 * Cases that may end the process run as death tests, where the exit code tells which way was
 * taken.
 */
#include "shell/ExceptionJournal.h"

#include "ModalAnswers.h"
#include "TempAppData.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A type of its own, because the journal line names the class of the exception.
class EBrokenThing final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An object whose event handler fails.
class TThrowingObject final : public QObject
{
public:
    bool event(QEvent* event) override
    {
        // Only the user event fails; the others are handled as usual.
        if (event->type() == QEvent::User)
            throw EBrokenThing("The thing broke");
        return QObject::event(event);
    }
};

QByteArray Journal(const TempAppData& appData)
{
    QFile file(appData.UserFolder() + QStringLiteral("Notavo.log"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ExceptionJournal, BoxTextAddsAFullStopUnlessEmpty)
{
    const QString sentences = QStringLiteral(
        "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");
    EXPECT_EQ(TJournalExceptions::ErrorBoxText(QStringLiteral("Disk full")),
              QStringLiteral("Disk full.") + sentences);
    EXPECT_EQ(TJournalExceptions::ErrorBoxText(QStringLiteral("Disk full.")),
              QStringLiteral("Disk full.") + sentences);
    // An empty message gets no full stop, so the text begins with the blank line.
    EXPECT_EQ(TJournalExceptions::ErrorBoxText(QString()), sentences);
}

TEST(ExceptionJournal, EventHandlerErrorIsJournalledShownAndTheProgramGoesOn)
{
    TempAppData appData;
    TThrowingObject object;
    TModalAnswers answers;
    answers.Queue("btnOK");
    QEvent failing(QEvent::User);
    QCoreApplication::sendEvent(&object, &failing);

    const auto seen = answers.Take();
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].Caption, QStringLiteral("Notavo"));
    EXPECT_TRUE(seen[0].Text.startsWith(QStringLiteral("The thing broke.\n\nPress OK")));
    // The journal keeps the message as thrown; the full stop is added for the box alone.
    EXPECT_TRUE(Journal(appData).contains("  ERREUR EBrokenThing : The thing broke\r\n"));

    // Still running: the next event is handled normally.
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(ExceptionJournalDeathTest, EscapeOrClosingTheBoxGoesBackToTheProgram)
{
    // The threadsafe style starts the test program afresh for the child instead of only forking
    // it, which matters where threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Only surviving both boxes reaches the exit with 3.
    EXPECT_EXIT(
        {
            TThrowingObject object;
            TModalAnswers answers;
            answers.Queue([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); });
            answers.Queue([](QWidget& box) { box.close(); });
            for (int round = 0; round < 2; ++round) {
                // Round one is answered with Escape, round two by closing the box. An answer left
                // unused would give exit code 4.
                QEvent failing(QEvent::User);
                QCoreApplication::sendEvent(&object, &failing);
            }
            std::exit(answers.AllUsed() ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
}

// Exit code 3 would mean that sendEvent() returned after Abort; 0 shows that the process ended
// inside it.
TEST(ExceptionJournalDeathTest, AbortEndsTheProcessWithCodeZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TThrowingObject object;
            TModalAnswers answers;
            answers.Queue("btnAbort");
            QEvent failing(QEvent::User);
            QCoreApplication::sendEvent(&object, &failing);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}
