#pragma once

#include <QDialog>
#include <QTimer>
#include <QUrl>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TNetworkJob;
class TSyncDriver;

// The sync dialog: the CalDAV account (server address, user, password), the
// task lists found there to choose from, the last round's time and result,
// and a button that turns sync off. Finding the lists, checking and keeping
// the account and turning sync off run on a worker thread; the dialog stays
// answering meanwhile, its buttons off. The credentials go to the address
// given, and to another https server only when the user says yes to it when
// the lists turn out to be there. The status wraps in full: the dialog grows
// to show it.
class TFrmSync final : public QDialog
{
    Q_OBJECT

public:
    // sync may be null (no task database): the account is still kept, for
    // the next start.
    TFrmSync(TSyncDriver* sync, QString configPath, QString databasePath,
             QWidget* parent = nullptr);
    ~TFrmSync() override;

private:
    void CreateControls();
    void ShowStatus();
    // The account's fields are complete and the address may be used;
    // otherwise the status line says what is missing.
    bool AccountGiven();
    void btnFindClick();
    void btnSaveClick();
    void btnOffClick();
    // Runs work off the GUI thread; done, back on it, gets the error (empty
    // on success).
    void RunJob(std::function<QString()> work, std::function<void(const QString&)> done);
    void SetBusy(bool busy);

    TSyncDriver* FSync;
    QString FConfigPath;
    QString FDatabasePath;
    std::unique_ptr<TNetworkJob> FJob;
    // The status follows the background rounds while the dialog is open.
    QTimer FStatusTimer;
    // A message of the dialog's own (a failure), shown instead of the status.
    QString FMessage;
    // The other server the user accepted, and the address given it was
    // accepted for.
    QUrl FAcceptedServer;
    QUrl FAcceptedFor;

    QLineEdit* edtUrl = nullptr;
    QLineEdit* edtUser = nullptr;
    QLineEdit* edtPassword = nullptr;
    QPushButton* btnFind = nullptr;
    QComboBox* cmbxList = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnOff = nullptr;
    QPushButton* btnClose = nullptr;
};
