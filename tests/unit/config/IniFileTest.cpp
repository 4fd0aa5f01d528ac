/*
 * Drives TIniFile against real files in a temporary folder and compares the bytes on disk as well
 * as the values read back. The usual path is to plant a file with WriteBytes, construct the
 * object, which reads it, then write or delete keys and look at the result through Content. The
 * object answers reads from memory, but a write starts again from the file as it then stands. A
 * failed write must leave memory unchanged. Reading of switches and integers runs as tables over a
 * templated fixture.
 */
#include "config/IniFile.h"

#include "FileBytes.h"
#include "FileMode.h"
#include "QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// gtest builds a new fixture for each test, so each has its own empty folder, removed with its
// contents at the end.
class IniFileTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return FDir.filePath(name); }
    std::string Content(const QString& name) const { return ReadBytes(Path(name)).toStdString(); }

    QTemporaryDir FDir;
};

const QString Section = QStringLiteral("Configuration");

TEST_F(IniFileTest, CreatesTheFolderAndWritesUtf8CrLfLines)
{
    // Neither folder exists yet. The constructor accepts that, and the first write creates both.
    TIniFile ini(Path(QStringLiteral("new/folder/config.ini")));
    ini.WriteString(Section, QStringLiteral("Langue"), QStringLiteral("fr"));
    ini.WriteBool(Section, QStringLiteral("blink"), true);
    ini.WriteString(Section, QStringLiteral("bgimage"), QStringLiteral("/home/zoé/fond.png"));
    ini.WriteInteger(QStringLiteral("Other"), QStringLiteral("n"), -5);
    // Writing a key again replaces the value in the line it already has, so blink stays between
    // Langue and bgimage in the expected text.
    ini.WriteBool(Section, QStringLiteral("blink"), false);

    EXPECT_EQ(Content(QStringLiteral("new/folder/config.ini")),
              "[Configuration]\r\nLangue=fr\r\nblink=false\r\nbgimage=/home/zo\xC3\xA9/fond.png\r\n"
              "\r\n[Other]\r\nn=-5\r\n");
}

// Other local users cannot read the settings: a new file is 0600, and a
// file that an older version left readable by them is tightened.
TEST_F(IniFileTest, TheWrittenFileIsTheOwnersAlone)
{
    const QString fresh = Path(QStringLiteral("fresh.ini"));
    // The object is a temporary and gone after this statement, so the file has to be complete on
    // disk by then.
    TIniFile(fresh).WriteString(Section, QStringLiteral("Langue"), QStringLiteral("fr"));
    EXPECT_EQ(FileMode(fresh), 0600);

    const QString old = Path(QStringLiteral("old.ini"));
    WriteBytes(old, "[Configuration]\r\n");
    // The mode is set explicitly, because the one WriteBytes leaves depends on the process's
    // umask.
    ASSERT_TRUE(SetFileMode(old, 0664));
    TIniFile(old).WriteString(Section, QStringLiteral("Langue"), QStringLiteral("fr"));
    EXPECT_EQ(FileMode(old), 0600);
    EXPECT_EQ(Content(QStringLiteral("old.ini")), "[Configuration]\r\nLangue=fr\r\n");
}

TEST_F(IniFileTest, KeepsEverythingItDoesNotChangeInPlace)
{
    const QString path = Path(QStringLiteral("config.ini"));
    // The lines end in LF only, the target section is in capitals between two others, and its keys
    // have odd spellings. This tells an edit in place from a file written anew in the object's own
    // form.
    WriteBytes(path, "; notes\n"
                     "[Other]\n"
                     "alpha = 1\n"
                     "\n"
                     "[CONFIGURATION]\n"
                     "Unknown=keep me\n"
                     "BLINK = false\n"
                     "\n"
                     "[Later]\n"
                     "zeta=2\n");
    TIniFile ini(path);
    // The lookup ignores case. The line it finds keeps its own name, BLINK, but loses the blanks
    // round the equals sign, because it is formed anew.
    ini.WriteString(QStringLiteral("configuration"), QStringLiteral("blink"),
                    QStringLiteral("true"));
    // A key that is not there yet goes after the last key of its section, ahead of the empty line
    // before [Later].
    ini.WriteString(Section, QStringLiteral("sortby"), QStringLiteral("due"));

    // A write turns every line end into CR LF, while the text of untouched lines stays, such as
    // the blanks in "alpha = 1".
    EXPECT_EQ(Content(QStringLiteral("config.ini")), "; notes\r\n"
                                                     "[Other]\r\n"
                                                     "alpha = 1\r\n"
                                                     "\r\n"
                                                     "[CONFIGURATION]\r\n"
                                                     "Unknown=keep me\r\n"
                                                     "BLINK=true\r\n"
                                                     "sortby=due\r\n"
                                                     "\r\n"
                                                     "[Later]\r\n"
                                                     "zeta=2\r\n");
}

TEST_F(IniFileTest, DeletesKeysOfTheSectionOnlyAndKeepsTheRest)
{
    const QString path = Path(QStringLiteral("config.ini"));
    // syncurl stands twice in the target section and once in [Other], and syncuser also in
    // [Later]. Just the three lines inside [Configuration] may go.
    WriteBytes(path, "[Other]\n"
                     "syncurl=other section\n"
                     "[Configuration]\n"
                     "SyncUrl = https://dav.example/\n"
                     "sortby=due\n"
                     "syncuser=alice\n"
                     "syncurl=twice\n"
                     "\n"
                     "[Later]\n"
                     "syncuser=stays\n");
    TIniFile ini(path);
    // synclist is not in the file; an absent key is passed over without an error.
    ini.DeleteKeys(Section, {QStringLiteral("syncurl"), QStringLiteral("syncuser"),
                             QStringLiteral("synclist")});
    const std::string expected = "[Other]\r\n"
                                 "syncurl=other section\r\n"
                                 "[Configuration]\r\n"
                                 "sortby=due\r\n"
                                 "\r\n"
                                 "[Later]\r\n"
                                 "syncuser=stays\r\n";
    EXPECT_EQ(Content(QStringLiteral("config.ini")), expected);
    // Asked of the same object, so the deletion must have reached its memory too. A surviving
    // duplicate would show here as "twice".
    EXPECT_EQ(ini.ReadString(Section, QStringLiteral("syncurl"), QStringLiteral("none")),
              QStringLiteral("none"));
    EXPECT_EQ(TIniFile(path).ReadString(Section, QStringLiteral("sortby"), {}),
              QStringLiteral("due"));

    // Nothing left to delete, or no such section: the file stays as it is.
    ini.DeleteKeys(Section, {QStringLiteral("syncurl")});
    // sortby does exist, but in another section, so a missing section must not let the key match
    // elsewhere.
    ini.DeleteKeys(QStringLiteral("Missing"), {QStringLiteral("sortby")});
    EXPECT_EQ(Content(QStringLiteral("config.ini")), expected);
}

TEST_F(IniFileTest, ByteOrderMarkAndBytesThatAreNotUtf8StayAsTheyWere)
{
    const QString path = Path(QStringLiteral("config.ini"));
    // E9 is Latin-1 text and C3 is followed by "(", so neither is valid UTF-8. Decoding and
    // encoding the whole file would replace these bytes, hence lines that do not change have to be
    // kept as bytes.
    WriteBytes(path,
               "\xEF\xBB\xBF; r\xe9sum\xe9\r\n[Configuration]\r\nname=\xc3(\r\nblink=false\r\n");
    TIniFile ini(path);
    ini.WriteBool(Section, QStringLiteral("blink"), true);
    EXPECT_EQ(Content(QStringLiteral("config.ini")),
              "\xEF\xBB\xBF; r\xe9sum\xe9\r\n[Configuration]\r\nname=\xc3(\r\nblink=true\r\n");
}

TEST_F(IniFileTest, OnlyTheFilesFirstByteOrderMarkIsAMark)
{
    // A mark at the start of a later line belongs to its key.
    const QString path = Path(QStringLiteral("config.ini"));
    // The first mark belongs to the file and must not hide the section header behind it; the
    // second is part of the key's name.
    WriteBytes(path, "\xEF\xBB\xBF[Configuration]\r\n\xEF\xBB\xBFname=marked\r\n");
    const QString marked = QChar(0xFEFF) + QStringLiteral("name");
    EXPECT_EQ(TIniFile(path).ReadString(Section, marked, QString()), QStringLiteral("marked"));
    // Without the mark this is a different key, so the empty default comes back and not "marked".
    EXPECT_EQ(TIniFile(path).ReadString(Section, QStringLiteral("name"), QString()), QString());
    // This name starts with two marks. If writing or reading dropped one of them, it would turn
    // into the key above.
    TIniFile(path).WriteString(Section, QChar(0xFEFF) + marked, QStringLiteral("twice"));
    EXPECT_EQ(TIniFile(path).ReadString(Section, QChar(0xFEFF) + marked, QString()),
              QStringLiteral("twice"));
}

TEST_F(IniFileTest, ReadsBySectionAndKeyWithoutRegardToCase)
{
    const QString path = Path(QStringLiteral("config.ini"));
    // orphan stands before the first section header, the header has blanks inside its brackets,
    // and SortBy has them round both name and value.
    WriteBytes(path, "\xEF\xBB\xBF"
                     "orphan=0\r\n"
                     "[ Configuration ]\r\n"
                     "  SortBy =  due  \r\n"
                     "; blink=false\r\n"
                     "empty=\r\n"
                     "[other]\r\n"
                     "blink=false\r\n");
    const TIniFile ini(path);
    const QString absent = QStringLiteral("absent");

    EXPECT_EQ(ini.ReadString(QStringLiteral("CONFIGURATION"), QStringLiteral("sortby"), absent),
              QStringLiteral("due"));
    // A key without a value reads as the empty text; the default is for absent keys.
    EXPECT_EQ(ini.ReadString(Section, QStringLiteral("empty"), absent), QString());
    // Neither the commented line in this section nor the real blink under [other] may answer.
    EXPECT_EQ(ini.ReadString(Section, QStringLiteral("blink"), absent), absent);
    // A key ahead of the first header belongs to no section, so this one does not find it.
    EXPECT_EQ(ini.ReadString(Section, QStringLiteral("orphan"), absent), absent);
    EXPECT_EQ(ini.ReadString(QStringLiteral("OTHER"), QStringLiteral("Blink"), absent),
              QStringLiteral("false"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("missing"), QStringLiteral("blink"), absent), absent);
}

TEST_F(IniFileTest, AMissingFileReadsAsEmpty)
{
    const TIniFile ini(Path(QStringLiteral("none/config.ini")));
    EXPECT_EQ(ini.ReadString(Section, QStringLiteral("Langue"), QStringLiteral("x")),
              QStringLiteral("x"));
    // Reading leaves the disk alone; the folder is only made by a write.
    EXPECT_FALSE(QDir(Path(QStringLiteral("none"))).exists());
}

// A stored text (nullptr: key absent), the default asked for, the result.
template <typename T> struct TReadCase
{
    // A null pointer and an empty text are different cases: the first plants no line, the second
    // plants "value=".
    const char* Stored;
    T Default;
    T Expected;
};

// Streaming a null const char* is undefined behaviour, so a word stands in for the absent text.
template <typename T> std::ostream& operator<<(std::ostream& out, const TReadCase<T>& c)
{
    return out << (c.Stored ? c.Stored : "(absent)") << " / default " << c.Default;
}

// One fixture serves both value types. The aliases below give TEST_P, which pastes the name into
// identifiers, a name without template brackets.
template <typename T> class IniReadTest : public ::testing::TestWithParam<TReadCase<T>>
{
protected:
    TIniFile FileWithValue()
    {
        const QString path = FDir.filePath(QStringLiteral("config.ini"));
        // The section and another key are present in each case, so nullptr tests a missing key and
        // not a missing section or file.
        QByteArray bytes = "[Configuration]\r\nother=1\r\n";
        // GetParam comes from a base that depends on T, so the compiler finds it only through
        // this->.
        if (const char* stored = this->GetParam().Stored)
            bytes += QByteArray("value=") + stored + "\r\n";
        WriteBytes(path, bytes);
        return TIniFile(path);
    }

    QTemporaryDir FDir;
};

using IniReadBool = IniReadTest<bool>;

TEST_P(IniReadBool, AcceptsSwitchWordsAndNumbers)
{
    EXPECT_EQ(FileWithValue().ReadBool(Section, QStringLiteral("value"), GetParam().Default),
              GetParam().Expected);
}

// Words ignore case, and a number is true unless it is 0; $10 is hex. "no" and "yes" are not
// switch words and give the default: "no" with default true reads as true, "yes" with default
// false as false.
INSTANTIATE_TEST_SUITE_P(
    Texts, IniReadBool,
    ::testing::Values(TReadCase<bool>{"true", false, true}, TReadCase<bool>{"TRUE", false, true},
                      TReadCase<bool>{"False", true, false}, TReadCase<bool>{"0", true, false},
                      TReadCase<bool>{"1", false, true}, TReadCase<bool>{"-3", false, true},
                      TReadCase<bool>{"$10", false, true}, TReadCase<bool>{"no", true, true},
                      TReadCase<bool>{"no", false, false}, TReadCase<bool>{"yes", false, false},
                      TReadCase<bool>{"", true, true}, TReadCase<bool>{nullptr, true, true},
                      TReadCase<bool>{nullptr, false, false}));

using IniReadInteger = IniReadTest<int>;

TEST_P(IniReadInteger, AcceptsOnly32BitNumbers)
{
    EXPECT_EQ(FileWithValue().ReadInteger(Section, QStringLiteral("value"), GetParam().Default),
              GetParam().Expected);
}

// The whole text must be a number that fits 32 bits: 2147483648 is one past the maximum and gives
// the default 30, as do "12abc" and "1.5". $1F is 16 + 15 = 31. The minimum is spelled -2147483647
// - 1 because the literal 2147483648 does not fit an int before the minus is applied.
INSTANTIATE_TEST_SUITE_P(
    Texts, IniReadInteger,
    ::testing::Values(TReadCase<int>{"42", 30, 42}, TReadCase<int>{"-5", 30, -5},
                      TReadCase<int>{"+10", 30, 10}, TReadCase<int>{"+", 30, 30},
                      TReadCase<int>{" 7 ", 30, 7}, TReadCase<int>{"$1F", 30, 31},
                      TReadCase<int>{"-2147483648", 30, -2147483647 - 1},
                      TReadCase<int>{"2147483648", 30, 30}, TReadCase<int>{"abc", 30, 30},
                      TReadCase<int>{"12abc", 30, 30}, TReadCase<int>{"1.5", 30, 30},
                      TReadCase<int>{"", 30, 30}, TReadCase<int>{nullptr, 30, 30}));

TEST_F(IniFileTest, OneObjectWritesManyKeysOntoWhatTheFileHolds)
{
    const QString path = Path(QStringLiteral("config.ini"));
    // Kept for the whole test, so that its memory can fall behind the file.
    TIniFile ini(path);
    ini.WriteString(Section, QStringLiteral("a"), QStringLiteral("1"));
    ini.WriteString(Section, QStringLiteral("b"), QStringLiteral("2"));
    EXPECT_EQ(ini.ReadString(Section, QStringLiteral("a"), QString()), QStringLiteral("1"));

    // Keys another program wrote behind the object's back stay at its next
    // write and deletion.
    WriteBytes(path, "[Configuration]\r\na=1\r\nb=2\r\nsyncurl=https://example.org/\r\n");
    ini.WriteString(Section, QStringLiteral("a"), QStringLiteral("3"));
    EXPECT_EQ(Content(QStringLiteral("config.ini")),
              "[Configuration]\r\na=3\r\nb=2\r\nsyncurl=https://example.org/\r\n");
    // The write also took the foreign key into the object's memory.
    EXPECT_EQ(ini.ReadString(Section, QStringLiteral("syncurl"), QString()),
              QStringLiteral("https://example.org/"));
    WriteBytes(path, "[Configuration]\r\na=3\r\nb=2\r\nhand=edit\r\n");
    // Deletion starts from the disk too: hand is kept though the object has not seen it, and
    // syncurl, which the file no longer holds, must not return from memory.
    ini.DeleteKeys(Section, {QStringLiteral("b")});
    EXPECT_EQ(Content(QStringLiteral("config.ini")), "[Configuration]\r\na=3\r\nhand=edit\r\n");
}

TEST_F(IniFileTest, ReplacesTheFileByRenamingACompleteCopy)
{
    const QString path = Path(QStringLiteral("config.ini"));
    const QString link = Path(QStringLiteral("old.ini"));
    WriteBytes(path, "[Configuration]\r\nblink=true\r\n");
    // A second name for the old file: an in-place rewrite would change it too.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);

    TIniFile(path).WriteBool(Section, QStringLiteral("blink"), false);

    EXPECT_EQ(Content(QStringLiteral("config.ini")), "[Configuration]\r\nblink=false\r\n");
    // The second name still leads to the old text, so config.ini now names a different file.
    EXPECT_EQ(Content(QStringLiteral("old.ini")), "[Configuration]\r\nblink=true\r\n");
    // Hidden entries are listed as well, so a temporary copy left behind would be found whatever
    // its name.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("config.ini"), QStringLiteral("old.ini")}));
}

TEST_F(IniFileTest, AFailedWriteRaisesWithThePathAndKeepsTheContent)
{
    // The folder of the file is taken by a plain file: the folder cannot be made.
    WriteBytes(Path(QStringLiteral("taken")), "x");
    const QString blockedPath = Path(QStringLiteral("taken/config.ini"));
    // The constructor does not raise here: a path below a plain file reads like a missing file,
    // and the trouble first shows at the write.
    TIniFile blocked(blockedPath);
    try {
        blocked.WriteString(Section, QStringLiteral("a"), QStringLiteral("1"));
        FAIL() << "no error";
    } catch (const EIniFileError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(blockedPath)) << error.what();
    }
    // The refused value must not stay in memory, or readers would see a setting that did not reach
    // the disk.
    EXPECT_EQ(blocked.ReadString(Section, QStringLiteral("a"), QStringLiteral("none")),
              QStringLiteral("none"));

    // The file itself was replaced by a folder after it was read.
    const QString path = Path(QStringLiteral("config.ini"));
    WriteBytes(path, "[Configuration]\r\na=1\r\n");
    TIniFile ini(path);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_THROW(ini.WriteString(Section, QStringLiteral("a"), QStringLiteral("2")), EIniFileError);
    // The object still answers with what it read at construction, not with the refused 2.
    EXPECT_EQ(ini.ReadString(Section, QStringLiteral("a"), QString()), QStringLiteral("1"));
}

TEST_F(IniFileTest, AFileThatCannotBeReadRaises)
{
    // A folder of that name exists but cannot be read as a file. Unlike a missing file it raises
    // in the constructor and does not pass for empty settings.
    ASSERT_TRUE(QDir().mkdir(Path(QStringLiteral("config.ini"))));
    EXPECT_THROW(TIniFile(Path(QStringLiteral("config.ini"))), EIniFileError);
}

TEST_F(IniFileTest, RefusesTextsThatWouldBreakTheLineStructure)
{
    const QString path = Path(QStringLiteral("config.ini"));
    WriteBytes(path, "[Configuration]\r\na=1\r\n");
    TIniFile ini(path);
    // Written as it is, this value would end its own line and plant a second one, "sortby=due".
    EXPECT_THROW(ini.WriteString(Section, QStringLiteral("a"), QStringLiteral("x\r\nsortby=due")),
                 EIniFileError);
    // In the line "b=c=1" the end of the key could no longer be told.
    EXPECT_THROW(ini.WriteString(Section, QStringLiteral("b=c"), QStringLiteral("1")),
                 EIniFileError);
    // Put between brackets, this name would become two header lines, [a] and [b].
    EXPECT_THROW(
        ini.WriteString(QStringLiteral("a]\n[b"), QStringLiteral("k"), QStringLiteral("1")),
        EIniFileError);
    // Several keys go in together or not at all.
    EXPECT_THROW(ini.WriteStrings(Section, {{QStringLiteral("a"), QStringLiteral("2")},
                                            {QStringLiteral("b"), QStringLiteral("x\ny")}}),
                 EIniFileError);
    // The new value for a was valid by itself. That 1 is still there, in memory and in the file,
    // shows that it was held back when b was refused.
    EXPECT_EQ(ini.ReadString(Section, QStringLiteral("a"), QString()), QStringLiteral("1"));
    EXPECT_EQ(Content(QStringLiteral("config.ini")), "[Configuration]\r\na=1\r\n");
}

} // namespace
