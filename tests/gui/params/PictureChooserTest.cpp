/*
 * Drives the picture button, the background type and the layout lists of the settings dialog, and
 * checks what reaches the configuration, the live parameters, the disk and the caption. A real
 * QFileDialog opens in each chooser test, and a callback queued in Boxes picks a file in it or
 * cancels it. The callback has to be queued before the click or the list change, since the results
 * are checked as soon as that call returns. Pictures come either from a temporary folder outside
 * the user folder or from its backgrounds folder, which decides whether a copy is expected.
 */
#include "FileMode.h"
#include "ParamsFixture.h"
#include "config/Settings.h"

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class PictureChooserTest : public ParamsTest
{
protected:
    // A small picture file at path.
    static QString Picture(const QString& path)
    {
        // QImage::save() makes no folders, so the picture's folder has to exist first.
        QDir().mkpath(QFileInfo(path).path());
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // The next file dialog chooses path.
    void Choose(const QString& path)
    {
        // The path is captured by value because the callback runs later, when the dialog is open.
        Boxes.Queue([path](QWidget& window) {
            auto& dialog = dynamic_cast<QFileDialog&>(window);
            EXPECT_EQ(dialog.objectName(), QStringLiteral("dlgBgImage"));
            EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
            EXPECT_TRUE(dialog.nameFilters().constFirst().startsWith(u"Images (*.png *.jpg"_s));
            dialog.selectFile(path);
            // QFileDialog declares accept() protected while QDialog has it public. The call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog&>(dialog).accept();
        });
    }
    QString Label() const { return Control<QLabel>("lblBgImage")->text(); }

    QTemporaryDir Outside;
};

TEST_F(PictureChooserTest, APictureFromElsewhereIsCopiedAndStoredRelative)
{
    // Starting in picture mode leaves the button as the one thing that opens a chooser; changing
    // the type without a picture would open one too.
    OpenBoth({QStringLiteral("bgmode=image")});
    const QString chosen = Picture(Outside.filePath(u"sky & sea.png"_s));
    Choose(chosen);
    Control<QPushButton>("btnBgImage")->click();
    EXPECT_EQ(Stored("bgimage"), QStringLiteral("backgrounds/sky & sea.png"));
    EXPECT_EQ(Params.BgImage, QStringLiteral("backgrounds/sky & sea.png"));
    EXPECT_TRUE(QFile::exists(App.UserFolder() + u"backgrounds/sky & sea.png"_s));
    // The copy and its folder are the user's alone.
    EXPECT_EQ(FileMode(App.UserFolder() + u"backgrounds/sky & sea.png"_s), 0600);
    EXPECT_EQ(FileMode(App.UserFolder() + u"backgrounds"_s), 0700);
    // "&" is shown as it is.
    EXPECT_EQ(Label(), QStringLiteral("sky & sea.png"));
    // The panel shows the picture.
    EXPECT_EQ(QColor(Panel->grab().toImage().pixel(Panel->width() / 2, 36)), QColor(Qt::darkCyan));
}

TEST_F(PictureChooserTest, APictureAlreadyInTheBackgroundsFolderIsNotCopied)
{
    OpenBoth({QStringLiteral("bgmode=image")});
    const QString inside = Picture(App.UserFolder() + u"backgrounds/linen.png"_s);
    // Taken before the click, so that writing the file again would show as a newer time.
    const QDateTime written = QFileInfo(inside).lastModified();
    Choose(inside);
    Control<QPushButton>("btnBgImage")->click();
    EXPECT_EQ(Stored("bgimage"), QStringLiteral("backgrounds/linen.png"));
    EXPECT_EQ(QFileInfo(inside).lastModified(), written);
    // A single file also rules out a second copy under another name.
    EXPECT_EQ(QDir(App.UserFolder() + u"backgrounds"_s).entryList(QDir::Files),
              QStringList{u"linen.png"_s});
}

TEST_F(PictureChooserTest, ACopyThatFailsStoresThePicturesOwnPath)
{
    OpenBoth({QStringLiteral("bgmode=image")});
    // A plain file where the backgrounds folder belongs: nothing can be copied there.
    QDir(App.UserFolder() + u"backgrounds"_s).removeRecursively();
    QFile blocker(App.UserFolder() + u"backgrounds"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString chosen = Picture(Outside.filePath(u"dunes.png"_s));
    Choose(chosen);
    Control<QPushButton>("btnBgImage")->click();
    // The whole path is stored here, not one relative to the user folder, so the picture stays
    // usable from where it is.
    EXPECT_EQ(Stored("bgimage"), chosen);
    EXPECT_EQ(Label(), QStringLiteral("dunes.png"));
}

TEST_F(PictureChooserTest, ChoosingPictureWithoutOneOpensTheChooser)
{
    OpenBoth({});
    // Cancelled: the type is stored, no picture.
    Boxes.Queue([](QWidget& window) { dynamic_cast<QFileDialog&>(window).reject(); });
    Combo("cmbxBgMode")->setCurrentIndex(1);
    // Exactly one window opened. Taking the record here also keeps it out of later checks.
    EXPECT_EQ(Boxes.Take().size(), 1u);
    EXPECT_EQ(Stored("bgmode"), QStringLiteral("image"));
    EXPECT_EQ(Stored("bgimage"), QStringLiteral("<none>"));
    EXPECT_EQ(Label(), QStringLiteral("(no picture)"));
    EXPECT_TRUE(Control<QPushButton>("btnBgImage")->isEnabled());

    // Back to a plain colour and to a picture again: still none, so the chooser opens.
    Combo("cmbxBgMode")->setCurrentIndex(0);
    Choose(Picture(Outside.filePath(u"a.png"_s)));
    Combo("cmbxBgMode")->setCurrentIndex(1);
    EXPECT_EQ(Stored("bgimage"), QStringLiteral("backgrounds/a.png"));
    EXPECT_EQ(Label(), QStringLiteral("a.png"));
}

TEST_F(PictureChooserTest, TheLayoutIsStoredAndApplied)
{
    OpenBoth({QStringLiteral("bgmode=image")});
    Combo("cmbxImageMode")->setCurrentIndex(0);
    EXPECT_EQ(Stored("bgimagemode"), QStringLiteral("tile"));
    EXPECT_EQ(Params.BgImageMode, QStringLiteral("tile"));
    // The stored word follows from the position in the list: 0 gives "tile" and 2 gives "center".
    // Reordering the entries would change what is stored.
    Combo("cmbxImageMode")->setCurrentIndex(2);
    EXPECT_EQ(Stored("bgimagemode"), QStringLiteral("center"));
}

} // namespace
