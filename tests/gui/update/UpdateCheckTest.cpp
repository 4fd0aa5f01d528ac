// The whole update check: the worker against a local HTTPS server, the result
// on the GUI thread, the journal, the per-user memory and the panel's offer.

#include "update/UpdateCheck.h"

#include "../panel/PanelFixture.h"
#include "VersionServer.h"
#include "platform/OpenDocument.h"
#include "update/FilMiseAJour.h"
#include "update/UpdateStore.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QSettings>
#include <QTimer>
#include <iostream>

namespace {

// Network and file failures share this one line, so a test cannot tell from the journal which of
// them happened.
const QString kFailed = QStringLiteral("Mise à jour : vérification impossible (réseau ou fichier)");

// Builds a version file of key=value lines with CRLF endings. The default page is an https address
// under .invalid, a domain reserved so that it does not resolve.
QByteArray VersionFile(const char* version, const char* page = "https://notavo.invalid/download")
{
    return QByteArray("version=") + version + "\r\npage=" + page + "\r\nproduit=notavo\r\n";
}

// The expected line of a successful check. The installed version is fixed at 1.0.0 here and in
// Offer, so both depend on the program under test reporting that version.
QString Online(const char* version)
{
    return QStringLiteral("Mise à jour : en ligne ") + QString::fromUtf8(version) +
           QStringLiteral(", installée 1.0.0");
}

// The title and text of the offer as the answering helper records them. The comparison is exact,
// line breaks included, and expects the English texts.
TModalAnswers::TSeen Offer(const char* version)
{
    return {QApplication::applicationName(),
            QStringLiteral("Notavo ") + QString::fromUtf8(version) +
                QStringLiteral(" is available (you have version 1.0.0).\r\n\r\n"
                               "Open the Notavo page to download it?")};
}

// One HTTPS server serves the whole suite, while each test sets up its panel, settings folder and
// check anew. A test queues its answers, runs a check, and then compares the journal, the boxes,
// the opened pages and the stored values. The result travels from the check to the callback given
// in Start, and from there to the panel, which shows the offer.
class UpdateCheckTest : public PanelTest
{
protected:
    static void SetUpTestSuite()
    {
        Server = std::make_unique<TVersionServer>();
        // Each file is named after the version it announces, so /200/1.1.0 serves version=1.1.0.
        for (const char* version : {"1.1.0", "1.2.0", "1.0.0.5"})
            Server->WriteFile(QString::fromLatin1(version), VersionFile(version));
        Server->WriteFile(QStringLiteral("http-page"),
                          VersionFile("1.1.0", "http://notavo.invalid"));
        // The filler and its line break take 20481 bytes, so the valid keys start only after them.
        Server->WriteFile(QStringLiteral("late"),
                          QByteArray(20480, '#') + '\n' + VersionFile("1.1.0"));
    }
    static void TearDownTestSuite() { Server.reset(); }

    void SetUp() override
    {
        PanelTest::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(Server->Ready()) << Server->Failure().toStdString();
        // The local server directly; anything else to a proxy where nothing listens.
        qputenv("https_proxy", "http://127.0.0.1:9");
        qputenv("no_proxy", "localhost,127.0.0.1");
        // Puts the per-user values below the test's own folder, so that stored dates and declined
        // versions neither come from the user's settings nor end up in them.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           App.Root() + QStringLiteral("/settings"));
        // Pages are recorded instead of opened. The function captures this fixture, so TearDown
        // has to take it out again.
        Platform::SetDocumentOpenerForTests([this](const QString& opened) { Opened << opened; });
        WriteConfig({});
        WriteDatabase({});
        Open();
        // The test drives the checks; the panel's own timer stays still.
        Child<QTimer>("FUpdateTimer")->stop();
    }
    void TearDown() override
    {
        // The check's callback uses the panel, so the check ends before the base class tears down.
        Check.reset();
        Platform::SetDocumentOpenerForTests({});
        PanelTest::TearDown();
    }

    // Starts a check of the address as a timer tick would, the panel's offer
    // as its callback; true when a check started.
    bool Start(const QString& url, const QString& caFile = Server->CaFile())
    {
        // A finished check is replaced, so what carries over between runs is what was stored. A
        // running one is kept: the new address and authority file are then ignored, and the result
        // is still true.
        if (!Check || Check->CheckRunning() == false)
            Check = std::make_unique<TUpdateCheck>(TUpdateSource{url, caFile});
        Check->StartUpdateCheck([this](const QString& version, const QString& page) {
            Panel->UpdateAvailable(version, page);
        });
        return Check->CheckRunning();
    }
    // Waits until the running check has reported.
    void WaitForReport(int timeoutMs = 20000)
    {
        // The report is delivered on this thread, so the wait has to process events; a plain sleep
        // would hold it back. An offer also runs its modal box from inside this loop.
        const QDeadlineTimer deadline(timeoutMs);
        while (Check->CheckRunning() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_FALSE(Check->CheckRunning()) << "the check never reported";
    }
    void Run(const QString& url, const QString& caFile = Server->CaFile())
    {
        // A failed assertion leaves only this helper, not the calling test, whose own expectations
        // still run.
        ASSERT_TRUE(Start(url, caFile));
        WaitForReport();
    }

    // The update check's journal lines since the last call, without time stamps.
    QStringList TakeJournal()
    {
        // The file is read afresh at each call; if it cannot be opened, the result is empty.
        QFile file(App.UserFolder() + QStringLiteral("Notavo.log"));
        QStringList lines;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                const QString text = QString::fromUtf8(line.trimmed());
                // Cutting from these words drops the time stamp, and lines without them belong to
                // other parts of the program.
                const qsizetype at = text.indexOf(QStringLiteral("Mise à jour"));
                if (at >= 0)
                    lines << text.mid(at);
            }
        }
        // The mark counts matching lines, not bytes: with one seen and three in the file, the
        // second and third are returned.
        const QStringList fresh = lines.mid(FJournalSeen);
        FJournalSeen = lines.size();
        return fresh;
    }
    static QString Stored(QLatin1StringView name) { return ReadUpdateValue(name); }
    // Moves the date the check takes as today. The tests start on 2024-05-10, so seven days lead
    // to 2024-05-17.
    void MoveToday(int days) { Now = Now.addDays(days); }

    static inline std::unique_ptr<TVersionServer> Server;
    std::unique_ptr<TUpdateCheck> Check;
    QStringList Opened;
    qsizetype FJournalSeen = 0;
};

TEST_F(UpdateCheckTest, NewerVersionIsOfferedAndYesOpensThePage)
{
    // Queued before the run, because the box opens while Run is still waiting and blocks until it
    // is answered.
    Boxes.Queue("btnYes");
    Run(Server->Https(QStringLiteral("/200/1.1.0")));
    EXPECT_EQ(TakeJournal(), QStringList{Online("1.1.0")});
    EXPECT_EQ(Boxes.Take(), std::vector<TModalAnswers::TSeen>{Offer("1.1.0")});
    EXPECT_EQ(Opened, QStringList{QStringLiteral("https://notavo.invalid/download")});
    EXPECT_EQ(Stored(UpdateValue::DerniereVerification), QStringLiteral("2024-05-10"));
    // Accepting the offer does not mark the version as declined.
    EXPECT_EQ(Stored(UpdateValue::VersionIgnoree), QString());
}

// Each failure: one journal line, no box, no date stored, and the next tick tries again.
TEST_F(UpdateCheckTest, EveryFailureJournalsOneLineAndStoresNothing)
{
    // The cases share one set of stored values. Run requires that a check starts, so a date stored
    // by one failure would make the next case fail as well.
    const struct
    {
        const char* Name;
        QString Url;
        QString CaFile;
    } failures[] = {
        {"status 404 with a valid body", Server->Https(QStringLiteral("/404/1.1.0")),
         Server->CaFile()},
        {"authority the system does not trust", Server->Https(QStringLiteral("/200/1.1.0")),
         QString()},
        {"name not in the certificate", Server->HttpsByAddress(QStringLiteral("/200/1.1.0")),
         Server->CaFile()},
        {"redirect to http", Server->Https(QStringLiteral("/redirect-http/1.1.0")),
         Server->CaFile()},
        {"plain http", Server->Http(QStringLiteral("/200/1.1.0")), Server->CaFile()},
        {"closed mid-body", Server->Https(QStringLiteral("/cut/1.1.0")), Server->CaFile()},
        {"page not https", Server->Https(QStringLiteral("/200/http-page")), Server->CaFile()},
        {"keys beyond what is read", Server->Https(QStringLiteral("/200/late")), Server->CaFile()},
        {"no such file", Server->Https(QStringLiteral("/200/none")), Server->CaFile()},
    };
    for (const auto& failure : failures) {
        // Adds the case's name to any failure reported in this pass.
        SCOPED_TRACE(failure.Name);
        Run(failure.Url, failure.CaFile);
        EXPECT_EQ(TakeJournal(), QStringList{kFailed});
        EXPECT_EQ(Boxes.Take(), std::vector<TModalAnswers::TSeen>{});
        EXPECT_EQ(Stored(UpdateValue::DerniereVerification), QString());
    }
}

TEST_F(UpdateCheckTest, SameVersionInItsFirstThreePartsIsJournalledWithoutOffer)
{
    Run(Server->Https(QStringLiteral("/200/1.0.0.5")));
    EXPECT_EQ(TakeJournal(), QStringList{Online("1.0.0.5")});
    EXPECT_EQ(Boxes.Take(), std::vector<TModalAnswers::TSeen>{});
    EXPECT_EQ(Stored(UpdateValue::DerniereVerification), QStringLiteral("2024-05-10"));
}

TEST_F(UpdateCheckTest, DeclinedVersionIsNotOfferedAgainButALaterOneIs)
{
    Boxes.Queue("btnNo");
    Run(Server->Https(QStringLiteral("/200/1.1.0")));
    EXPECT_EQ(Boxes.Take(), std::vector<TModalAnswers::TSeen>{Offer("1.1.0")});
    EXPECT_EQ(Stored(UpdateValue::VersionIgnoree), QStringLiteral("1.1.0"));

    // A full week has to pass or the check would not start. The missing box is then due to the
    // declined version, not to the date.
    MoveToday(7);
    Run(Server->Https(QStringLiteral("/200/1.1.0")));
    EXPECT_EQ(Boxes.Take(), std::vector<TModalAnswers::TSeen>{});

    // Closing the box without a button declines too.
    MoveToday(7);
    // 1.2.0 differs from the declined 1.1.0, so it is offered, and it then replaces 1.1.0 as the
    // stored version.
    Boxes.Queue([](QWidget& box) { box.close(); });
    Run(Server->Https(QStringLiteral("/200/1.2.0")));
    EXPECT_EQ(Boxes.Take(), std::vector<TModalAnswers::TSeen>{Offer("1.2.0")});
    EXPECT_EQ(Stored(UpdateValue::VersionIgnoree), QStringLiteral("1.2.0"));
    // The middle check is journalled too, although it made no offer.
    EXPECT_EQ(TakeJournal(), (QStringList{Online("1.1.0"), Online("1.1.0"), Online("1.2.0")}));
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(UpdateCheckTest, ChecksAgainSevenDaysAfterTheLastSuccessOrAfterAFutureDate)
{
    Run(Server->Https(QStringLiteral("/200/1.0.0.5")));
    // The success was on 2024-05-10: on the 16th, six days later, no check is due, and on the 17th
    // one is.
    MoveToday(6);
    EXPECT_FALSE(Start(Server->Https(QStringLiteral("/200/1.0.0.5"))));
    MoveToday(1);
    Run(Server->Https(QStringLiteral("/200/1.0.0.5")));
    EXPECT_EQ(Stored(UpdateValue::DerniereVerification), QStringLiteral("2024-05-17"));

    // Today is still 2024-05-17. Counting a week from this future date would block checks until
    // 2024-06-08; instead one runs at once and puts today's date back.
    WriteUpdateValue(UpdateValue::DerniereVerification, QStringLiteral("2024-06-01"));
    Run(Server->Https(QStringLiteral("/200/1.0.0.5")));
    EXPECT_EQ(Stored(UpdateValue::DerniereVerification), QStringLiteral("2024-05-17"));
    // Three runs wrote one line each; the refused start wrote none.
    EXPECT_EQ(TakeJournal().size(), 3);
}

TEST_F(UpdateCheckTest, CheckUpdatesSwitchIsReadAtEachTick)
{
    // Of these lines only "false" and "0" switch the check off. Upper case TRUE, an unknown word
    // and an absent key all leave it on.
    const struct
    {
        const char* Line;
        bool Enabled;
    } cases[] = {{"checkupdates=false", false}, {"checkupdates=0", false},
                 {"checkupdates=TRUE", true},   {"checkupdates=1", true},
                 {"checkupdates=maybe", true},  {"sortby=date", true}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Line);
        // Rewritten while the panel stays open, so the value has to be read from the file again
        // for each case.
        WriteConfig({QString::fromLatin1(item.Line)});
        EXPECT_EQ(UpdateCheckEnabled(), item.Enabled);
        EXPECT_EQ(Start(Server->Https(QStringLiteral("/200/1.0.0.5"))), item.Enabled);
        if (item.Enabled) {
            WaitForReport();
            // Clears the date just stored; otherwise the next enabled case would not be due and
            // Start would give false.
            WriteUpdateValue(UpdateValue::DerniereVerification, QString());
        }
    }
    // One line for each of the four enabled cases.
    EXPECT_EQ(TakeJournal().size(), 4);
}

// The settings dialog (or any modal window) is open when the result comes:
// no offer, nothing declined, and the check counts as done for the week.
TEST_F(UpdateCheckTest, NoOfferWhileAModalWindowIsOpen)
{
    ASSERT_TRUE(Start(Server->Https(QStringLiteral("/200/1.1.0"))));
    // Runs inside the dialog's modal loop, so the result is certain to arrive while that window is
    // open.
    Boxes.Queue([this](QWidget&) { WaitForReport(); });
    QDialog dialog(Panel.get());
    dialog.exec();
    // The one entry is the dialog itself; an offer would have made it two.
    EXPECT_EQ(Boxes.Take().size(), 1U) << "a box came over the modal window";
    EXPECT_EQ(TakeJournal(), QStringList{Online("1.1.0")});
    EXPECT_EQ(Stored(UpdateValue::VersionIgnoree), QString());
    // The date was stored although no offer was shown, so the next check waits the full week. It
    // then offers 1.1.0, since that version was not declined.
    MoveToday(6);
    EXPECT_FALSE(Start(Server->Https(QStringLiteral("/200/1.1.0"))));
    MoveToday(1);
    Boxes.Queue("btnNo");
    Run(Server->Https(QStringLiteral("/200/1.1.0")));
    EXPECT_EQ(Boxes.Take(), std::vector<TModalAnswers::TSeen>{Offer("1.1.0")});
}

// A tick while a check runs starts nothing; ending the check's owner
// abandons the transfer at once and reports nothing.
TEST_F(UpdateCheckTest, RunningCheckIsNotStartedTwiceAndIsAbandonedAtOnce)
{
    ASSERT_TRUE(Start(Server->Https(QStringLiteral("/drip"))));
    // The request has reached the server, so the transfer is under way when the second tick comes.
    ASSERT_FALSE(Server->WaitForEvent(QStringLiteral("request https /drip"), 20000).isEmpty());
    // True here means that the first check is still running; the single request in the server's
    // events shows that no second one began.
    EXPECT_TRUE(Start(Server->Https(QStringLiteral("/drip"))));
    EXPECT_EQ(Server->Events().filter(QStringLiteral("request https /drip")).size(), 1);

    QElapsedTimer clock;
    clock.start();
    // Destroying the owner must not wait for the transfer, which would hold up the GUI thread.
    Check.reset();
    EXPECT_LT(clock.elapsed(), 1000);
    // The transfer stops within a second or so, well before its own limits
    // (10 s without data never comes with a drip; 60 s in all).
    const QDeadlineTimer deadline(8000);
    // The worker may outlive its owner for a moment, so the count of running workers is watched
    // down to zero.
    while (TFilMiseAJour::Running() > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(TFilMiseAJour::Running(), 0);
    EXPECT_FALSE(Server->WaitForEvent(QStringLiteral("sent /drip"), 15000).isEmpty());
    // Gives a late report the chance to arrive before the journal is expected to be empty.
    QCoreApplication::processEvents();
    EXPECT_EQ(TakeJournal(), QStringList{});
}

TEST_F(UpdateCheckTest, PanelTimerFirstTicksAfterFiveSecondsThenHourly)
{
    // SetUp stopped the timer, but its interval can still be read. Emitting timeout by hand stands
    // for the first tick without waiting five seconds.
    auto* timer = Child<QTimer>("FUpdateTimer");
    EXPECT_EQ(timer->interval(), 5000);
    // The panel's own check goes to the vendor's host, here through a proxy
    // where nothing listens: it fails at once.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    // The first tick changes the interval to one hour in milliseconds.
    EXPECT_EQ(timer->interval(), 3600000);
    const QDeadlineTimer deadline(20000);
    QStringList journal;
    // This check belongs to the panel and not to the fixture, so WaitForReport cannot follow it
    // and the journal is polled. TakeJournal hands out each line once, hence the kept result.
    while (journal.isEmpty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        journal = TakeJournal();
    }
    EXPECT_EQ(journal, QStringList{kFailed});
}

// The slow servers, each a ctest entry of its own: the whole check ends by
// itself with one failure line and reports how long it took.
class UpdateCheckSlow : public UpdateCheckTest
{
protected:
    // Runs one check that has to fail by its own time limit and gives its duration in seconds.
    // Expectations are used instead of assertions because a fatal assertion needs a function
    // returning void.
    double TimedFailure(const QString& url)
    {
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(Start(url));
        // Longer than the 60 seconds allowed for a whole transfer, so the check's limit ends the
        // run and not this wait.
        WaitForReport(90000);
        const double seconds = clock.elapsed() / 1000.0;
        EXPECT_EQ(TakeJournal(), QStringList{kFailed});
        EXPECT_EQ(Boxes.Take(), std::vector<TModalAnswers::TSeen>{});
        EXPECT_EQ(Stored(UpdateValue::DerniereVerification), QString());
        return seconds;
    }
};

TEST_F(UpdateCheckSlow, SilentServer)
{
    const double seconds = TimedFailure(Server->Silent());
    // The limit is 10 seconds without data; the range leaves room for timer tolerance below and
    // for connecting and reporting above.
    EXPECT_GE(seconds, 9.0);
    EXPECT_LE(seconds, 25.0);
    std::cout << "[ measured ] server that accepts and never answers: 0 bytes read, " << seconds
              << " s\n";
}

TEST_F(UpdateCheckSlow, MuteAfterHandshake)
{
    // The connection and the handshake succeed here, so the limit has to cover the wait for the
    // response as well.
    const double seconds = TimedFailure(Server->Mute());
    EXPECT_GE(seconds, 9.0);
    EXPECT_LE(seconds, 25.0);
    std::cout << "[ measured ] server silent after the TLS handshake: 0 bytes read, " << seconds
              << " s\n";
}

TEST_F(UpdateCheckSlow, SlowDrip)
{
    const double seconds = TimedFailure(Server->Https(QStringLiteral("/drip")));
    // Data keeps coming every few seconds: only the 60-second bound ends it.
    EXPECT_GE(seconds, 55.0);
    // The range lies around the 60-second bound. An end near 10 seconds would mean that the drip
    // was taken for silence.
    EXPECT_LE(seconds, 70.0);
    // The byte count is the third word of the event: "sent /drip 40" would give 40.
    const QString sent = Server->WaitForEvent(QStringLiteral("sent /drip"), 10000);
    std::cout << "[ measured ] slow drip: " << sent.section(QLatin1Char(' '), 2, 2).toStdString()
              << " bytes sent and read, " << seconds << " s\n";
}

} // namespace
