/*
 * Checks that the startup check box and the autostart entry on disk agree, both when the dialog
 * opens and when the box is clicked. The entry file alone holds this setting, so the tests prepare
 * it before opening the dialog and compare its bytes afterwards. Failures are provoked with files,
 * folders and links that stand in the way, and then the switch must show the real state and one
 * message must appear. The answer to that message is queued before the step that raises it.
 */
#include "ParamsFixture.h"
#include "platform/ExecutablePath.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;

namespace {

class StartupSwitchTest : public ParamsTest
{
protected:
    QByteArray Entry() const
    {
        QFile file(AutostartEntry());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    void WriteEntry(const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(AutostartEntry()).path());
        QFile file(AutostartEntry());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QCheckBox* Switch() const { return Control<QCheckBox>("chkDemarrage"); }
    // The exact bytes expected for the running program, with the path in quotes so that spaces in
    // it do no harm.
    static QByteArray RunningEntry()
    {
        return "[Desktop Entry]\nType=Application\nName=Notavo\nExec=\"" +
               Platform::ExecutablePath().toUtf8() + "\"\n";
    }
    static TModalAnswers::TSeen Failure(const QString& text)
    {
        return {QApplication::applicationName(), text};
    }
};

TEST_F(StartupSwitchTest, TickingWritesTheEntryAndUntickingRemovesIt)
{
    OpenBoth({});
    EXPECT_EQ(Switch()->text(), u"Start with the session"_s);
    EXPECT_FALSE(Switch()->isChecked());
    Switch()->click();
    EXPECT_TRUE(Switch()->isChecked());
    EXPECT_EQ(Entry(), RunningEntry());
    Switch()->click();
    EXPECT_FALSE(Switch()->isChecked());
    EXPECT_FALSE(QFile::exists(AutostartEntry()));
    EXPECT_TRUE(Boxes.Take().empty());
    // Nothing of it in config.ini.
    EXPECT_EQ(Stored("chkDemarrage"), u"<none>"_s);
}

TEST_F(StartupSwitchTest, AtStartAnEntryForAnotherCopyIsPointedAtThisOne)
{
    WriteEntry("[Desktop Entry]\nType=Application\nName=Notavo\nExec=\"/old/place/Notavo\"\n");
    OpenBoth({});
    EXPECT_TRUE(Switch()->isChecked());
    EXPECT_EQ(Entry(), RunningEntry());
    // Removed by another tool meanwhile: unticking still succeeds quietly.
    QFile::remove(AutostartEntry());
    Switch()->click();
    EXPECT_FALSE(Switch()->isChecked());
    EXPECT_TRUE(Boxes.Take().empty());
}

TEST_F(StartupSwitchTest, AHiddenEntryShowsTheSwitchOffAndIsLeftAlone)
{
    // In the desktop entry format Hidden=true means the entry counts as deleted. It is therefore
    // off, and unlike an entry with an old path it is not rewritten.
    const QByteArray hidden = "[Desktop Entry]\nType=Application\nName=Notavo\nHidden=true\n";
    WriteEntry(hidden);
    OpenBoth({});
    EXPECT_FALSE(Switch()->isChecked());
    EXPECT_EQ(Entry(), hidden);
}

TEST_F(StartupSwitchTest, AnEntryThatCannotBeWrittenPutsTheSwitchBackAndSaysSo)
{
    OpenBoth({});
    // The autostart folder cannot be made: its parent is a plain file.
    QDir(App.ConfigFolder()).removeRecursively();
    // The folder name ends in a slash, which a plain file's name cannot have, so the last
    // character is cut off.
    QFile blocker(App.ConfigFolder().chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Boxes.Queue("btnOK");
    Switch()->click();
    EXPECT_EQ(Boxes.Take(), std::vector{Failure(u"Unable to enable automatic startup."_s)});
    EXPECT_FALSE(Switch()->isChecked());
}

TEST_F(StartupSwitchTest, AFailedRewriteAtStartShowsTheSwitchOffWithTheMessage)
{
    // An entry that can be read but not replaced: a link to a file of a
    // folder where nothing can be created.
    QDir().mkpath(QFileInfo(AutostartEntry()).path());
    ASSERT_TRUE(QFile::link(u"/proc/version"_s, AutostartEntry()));
    WriteConfig({});
    WriteDatabase({});
    Open();
    // The message comes up while the dialog is opening, so its answer has to be queued between
    // Open() and OpenDialog().
    Boxes.Queue("btnOK");
    OpenDialog();
    EXPECT_EQ(Boxes.Take(), std::vector{Failure(u"Unable to enable automatic startup."_s)});
    EXPECT_FALSE(Switch()->isChecked());
}

TEST_F(StartupSwitchTest, AnEntryThatCannotBeRemovedKeepsTheSwitchOnAndSaysSo)
{
    OpenBoth({});
    Switch()->click();
    ASSERT_TRUE(Switch()->isChecked());
    // A folder in the entry's place cannot be removed as a file.
    QFile::remove(AutostartEntry());
    // The folder inside makes the entry's place a folder that is not empty, which cannot be
    // removed as an empty one either.
    ASSERT_TRUE(QDir().mkpath(AutostartEntry() + u"/inside"_s));
    Boxes.Queue("btnOK");
    Switch()->click();
    EXPECT_EQ(Boxes.Take(), std::vector{Failure(u"Unable to disable automatic startup."_s)});
    EXPECT_TRUE(Switch()->isChecked());
}

} // namespace
