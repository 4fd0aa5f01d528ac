/*
 * Checks the journal by its bytes: JournalLine builds one stamped line, and WriteJournal appends
 * such a line to Notavo.log in the per-user folder. Tests that write make a TempAppData first, so
 * that the log lands in a temporary folder of their own.
 */
#include "services/Journal.h"

#include "FileMode.h"
#include "TempAppData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A missing file reads as empty, so a log that was not made fails the check of its content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}

} // namespace

TEST(Journal, LineIsStampTwoSpacesTextCrLfInUtf8)
{
    const QByteArray line = JournalLine(QStringLiteral("Fenêtres créées, lancement"));
    // The separators within the time may be any one character that is not a digit; the date's
    // hyphens and the two spaces are fixed.
    const QRegularExpression shape(QStringLiteral(
        "^\\d{4}-\\d{2}-\\d{2} \\d{2}\\D\\d{2}\\D\\d{2}  Fenêtres créées, lancement\r\n$"));
    EXPECT_TRUE(shape.match(QString::fromUtf8(line)).hasMatch()) << line.constData();
    // Looks at the undecoded bytes. The literal is split because "e" is a hex digit and would
    // otherwise be read as part of the escape before it.
    EXPECT_TRUE(line.contains("Fen\xc3\xaatres cr\xc3\xa9\xc3\xa9"
                              "es"));
}

TEST(Journal, FirstLineCreatesTheFileInThePerUserFolder)
{
    TempAppData appData;
    // TempAppData makes the root but not the Notavo folder below it, so this call has to create
    // both folder and file.
    WriteJournal(QStringLiteral("Fin normale"));
    const QByteArray content = ReadAll(appData.UserFolder() + QStringLiteral("Notavo.log"));
    EXPECT_EQ(content.count("\r\n"), 1);
    EXPECT_TRUE(content.endsWith("  Fin normale\r\n"));
    // The file must not begin with a UTF-8 byte order mark.
    EXPECT_FALSE(content.startsWith("\xef\xbb\xbf"));
    EXPECT_EQ(FileMode(appData.UserFolder() + QStringLiteral("Notavo.log")), 0600);
    EXPECT_EQ(FileMode(appData.UserFolder()), 0700);
}

TEST(Journal, AppendsLinesInOrder)
{
    TempAppData appData;
    WriteJournal(QStringLiteral("one"));
    WriteJournal(QStringLiteral("two"));
    const QList<QByteArray> lines =
        ReadAll(appData.UserFolder() + QStringLiteral("Notavo.log")).split('\n');
    // Two ended lines split into three parts, the last one empty; the CR stays on the text.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith("  one\r"));
    EXPECT_TRUE(lines[1].endsWith("  two\r"));
}

TEST(Journal, SizeLimitEmptiesOnlyALargerFile)
{
    struct TCase
    {
        qint64 Size;
        bool Emptied;
    };
    // The two sides of the limit: a file of exactly that size is kept and grows past it by one
    // line, while one byte more empties it before the line is written.
    for (const TCase& test :
         {TCase{kJournalSizeLimit, false}, TCase{kJournalSizeLimit + 1, true}}) {
        TempAppData appData;
        ASSERT_TRUE(QDir().mkpath(appData.UserFolder()));
        const QString path = appData.UserFolder() + QStringLiteral("Notavo.log");
        WriteBytes(path, test.Size);
        WriteJournal(QStringLiteral("next"));
        const QByteArray content = ReadAll(path);
        // The stamp has a fixed width, so a line built now is as long as the one written a moment
        // ago.
        const qint64 lineSize = JournalLine(QStringLiteral("next")).size();
        EXPECT_EQ(content.size(), test.Emptied ? lineSize : test.Size + lineSize) << test.Size;
        EXPECT_TRUE(content.endsWith("  next\r\n"));
    }
}

TEST(Journal, UnwritableJournalIsDroppedSilently)
{
    TempAppData appData;
    // A folder where the file should be: the line cannot be written.
    ASSERT_TRUE(QDir().mkpath(appData.UserFolder() + QStringLiteral("Notavo.log")));
    EXPECT_NO_THROW(WriteJournal(QStringLiteral("lost")));
    // The failed write must not have replaced the folder with a file.
    EXPECT_TRUE(QFileInfo(appData.UserFolder() + QStringLiteral("Notavo.log")).isDir());
}
