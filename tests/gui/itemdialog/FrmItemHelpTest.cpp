#include "FrmItemFixture.h"
#include "ModalAnswers.h"
#include "platform/OpenDocument.h"

#include <QTest>

namespace {

// F1 in the dialog, with the page that opens. No help folder lies beside the
// test program, so the topic shows up in the not-found box; a page that is
// found would go to the document opener instead.
class FrmItemHelpTest : public FrmItemTest
{
protected:
    void SetUp() override
    {
        FrmItemTest::SetUp();
        Platform::SetDocumentOpenerForTests([this](const QString& path) { Opened << path; });
        // Due on a day, so that the date edit can take the focus.
        TItem item;
        item.DueDate = DateTimeFromQDate(QDate(2024, 6, 1));
        Form.LoadFromItem(item);
        Form.show();
    }
    void TearDown() override
    {
        Platform::SetDocumentOpenerForTests(nullptr);
        FrmItemTest::TearDown();
    }

    // The help files asked for by pressing key with modifiers in the named control.
    QStringList PressIn(const char* name, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* widget = Child<QWidget>(Form, name);
        widget->setFocus();
        TModalAnswers boxes(TModalAnswers::OkEveryBox);
        QTest::keyClick(widget, Qt::Key_F1, modifiers);
        QStringList asked = Opened;
        for (const TModalAnswers::TSeen& seen : boxes.Take())
            asked << seen.Text.section(QStringLiteral("\r\n"), 1);
        return asked;
    }

    TFrmItem Form;
    QStringList Opened;
};

struct THelpCase
{
    const char* Control;
    const char* Page;
};

TEST_F(FrmItemHelpTest, F1OpensTheTopicOfTheFocusedControlOrOfItsParents)
{
    const THelpCase cases[] = {
        {"edtText", "detail-texte.html"},
        {"memNote", "detail-note.html"},
        // The radio items carry no keyword: the group's is used.
        {"rbPriority2", "detail-priorite.html"},
        {"chkDone", "detail-statut.html"},
        {"chkDue", "detail-echeance.html"},
        // The inner field of the date edit: the date edit's keyword.
        {"edtDate", "detail-echeance.html"},
        // The buttons have none: the dialog's own.
        {"btnOK", "fenetre-detail.html"},
        {"btnCancel", "fenetre-detail.html"},
    };
    for (const THelpCase& c : cases) {
        Opened.clear();
        const QStringList asked = PressIn(c.Control);
        ASSERT_EQ(asked.size(), 1) << c.Control;
        EXPECT_TRUE(asked.first().endsWith(QLatin1Char('/') + QString::fromLatin1(c.Page)))
            << c.Control << ": " << asked.first().toStdString();
    }
}

TEST_F(FrmItemHelpTest, F1WithShiftCtrlOrAltOpensNothingAndTheDialogStays)
{
    for (const auto modifiers : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        EXPECT_TRUE(PressIn("memNote", modifiers).isEmpty()) << modifiers;
        EXPECT_TRUE(Form.isVisible());
    }
}

} // namespace
