#include "shell/StartUp.h"

#include "config/LanguageSetting.h"
#include "config/Settings.h"
#include "platform/ExecutablePath.h"
#include "platform/FontWarmUp.h"
#include "platform/FreedMemory.h"
#include "platform/SessionEnd.h"
#include "platform/SingleInstance.h"
#include "platform/UserLocale.h"
#include "services/ExceptionText.h"
#include "services/Journal.h"
#include "services/Paths.h"
#include "services/Provisioning.h"
#include "shell/CommandLine.h"
#include "shell/ControlClient.h"
#include "shell/ControlServer.h"
#include "shell/ExceptionJournal.h"
#include "shell/ForegroundGuard.h"
#include "shell/Hotkey.h"
#include "shell/NotavoApplication.h"
#include "shell/PanelCommands.h"
#include "shell/TaskCommand.h"
#include "texts/Translations.h"
#include "ui/common/MessageBox.h"
#include "ui/panel/MainWindow.h"
#include "ui/params/FrmParams.h"
#include "update/FilMiseAJour.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// A Wayland client cannot place its own windows at a screen edge nor keep them
// above others, so the program runs through XWayland unless the user chose.
void PreferX11OnWayland()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// The language code of config.ini, detected from the user's locale and
// stored there on the first start.
QString SettleLanguage()
{
    const QString iniPath = UserDataPath(QStringLiteral("config.ini"));
    QString code = ReadLanguage(iniPath);
    if (code.isEmpty()) {
        code = Platform::UserLanguageCode();
        WriteLanguage(iniPath, code);
    }
    return code;
}

void LoadCatalogues(const QString& code)
{
    const QStringList refused =
        Translations::LoadCatalogues(ProgramPath(QStringLiteral("languages")), code);
    for (const QString& path : refused)
        WriteJournal(QStringLiteral("Langue : catalogue trop grand, ignoré : ") + path);
    // Qt's own texts (standard dialogs), where the system ships them.
    auto* qtTranslator = new QTranslator(qApp);
    if (qtTranslator->load(QStringLiteral("qtbase_") + code,
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);
}

// A failure that ends the start: journalled, and shown in a box when the
// application object exists, so that a user who started the program from a
// menu learns why nothing happened.
int EndWithFatalError(const std::exception& error, bool canShow)
{
    WriteJournal(QStringLiteral("ERREUR FATALE ") + ExceptionClassName(error) +
                 QStringLiteral(" : ") + ExceptionMessage(error));
    std::fprintf(stderr, "Notavo: fatal error: %s\n", error.what());
    if (canShow)
        MessageBox::ShowError(QApplication::applicationName(), ExceptionMessage(error));
    return 1;
}

int RunWindows(TNotavoApplication& application, Platform::TFontWarmUp& fonts,
               Platform::TControlListener* controlSocket, bool showPanel)
{
    TPremierPlan::Install();
    // The request ends every loop that runs, a box's included. One that comes
    // while a box of the start is open is kept, so that the main loop is not
    // entered afterwards.
    static bool endRequested = false;
    Platform::InstallSessionEndHandler([] {
        endRequested = true;
        QCoreApplication::exit(0);
    });
    ProvisionUserData();
    const QString code = SettleLanguage();
    LoadCatalogues(code);
    WriteJournal(QStringLiteral("Langue : ") + code);

    // The panel measures text from its first control on.
    fonts.Wait();
    TfrmList mainWindow(&TJournalExceptions::HandleException);
    // Without its settings dialog (config.ini unreadable) the program still
    // runs; Alt+P then does nothing.
    std::unique_ptr<TFrmParams> settings;
    try {
        settings = std::make_unique<TFrmParams>(&mainWindow, &mainWindow);
    } catch (const std::exception& error) {
        TJournalExceptions::HandleException(error);
    }
    std::optional<TControlServer> controlServer;
    if (controlSocket)
        controlServer.emplace(*controlSocket,
                              [&mainWindow](const ControlProtocol::TRequest& request,
                                            const TControlServer::TReply& reply) {
                                  RunPanelRequest(mainWindow, request, reply);
                              });
    THotkey hotkey(mainWindow);
    hotkey.Install(Params.Hotkey);
    if (settings)
        settings->SetHotkeyChanger([&hotkey](const QString& text) { return hotkey.Change(text); });
    if (showPanel)
        mainWindow.ShowPanel();
    WriteJournal(QStringLiteral("Fenêtres créées, lancement"));
    // What reading the catalogues and the tasks needed only for a while.
    Platform::ReturnFreedMemory();
    const int result = endRequested ? 0 : application.exec();
    WriteJournal(QStringLiteral("Fin normale"));
    return result;
}

int RunApplication(int argc, char** argv, Platform::TControlListener* controlSocket, bool showPanel)
{
    // Read while the application connects to the display.
    Platform::TFontWarmUp fonts;
    TNotavoApplication application(argc, argv);
    try {
        return RunWindows(application, fonts, controlSocket, showPanel);
    } catch (const std::exception& error) {
        return EndWithFatalError(error, true);
    }
}

// The program's run from the journal's start line on. The lock is taken here
// unless the caller already holds it.
int StartNotavo(int argc, char** argv, std::unique_ptr<Platform::TSingleInstance> instance,
                bool showPanel)
{
    WriteJournal(QStringLiteral("--- Démarrage : ") + Platform::ExecutablePath() +
                 QStringLiteral(" | dossier courant : ") + QDir::currentPath());

    if (!instance)
        instance = std::make_unique<Platform::TSingleInstance>(
            QLatin1StringView(ControlProtocol::kInstanceName), UserDataPath());
    if (!instance->Refused().isEmpty())
        WriteJournal(QStringLiteral("Verrou refusé (pas à l'utilisateur seul) : ") +
                     instance->Refused() + QStringLiteral(" ; verrou dans ") + instance->Folder());
    if (!instance->Acquired()) {
        WriteJournal(QStringLiteral("Autre instance déjà en cours (code ") +
                     QString::number(instance->ErrorCode()) + QStringLiteral(") : arrêt"));
        // Started again from a menu or a launcher, the user wants to see it.
        if (instance->ErrorCode() == Platform::kAlreadyRunning)
            ForwardRequest({ControlProtocol::TVerb::Show, {}, ControlProtocol::NewRequestId()},
                           [](auto) { return 0; });
        return 0;
    }
    // Listening at once, so that a command given while the program starts
    // waits for its answer instead of finding nobody.
    std::unique_ptr<Platform::TControlListener> controlSocket =
        OpenControlSocket(instance->Folder());
    try {
        const int result = RunApplication(argc, argv, controlSocket.get(), showPanel);
        // An update check still on the network is abandoned, not waited for:
        // the process ends before the libraries' clean-up could run under it.
        if (TFilMiseAJour::Running() > 0) {
            controlSocket.reset();
            instance.reset();
            std::fflush(nullptr);
            std::_Exit(result);
        }
        return result;
    } catch (const std::exception& error) {
        return EndWithFatalError(error, false);
    }
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int RunNotavo(int argc, char** argv)
{
    PreferX11OnWayland();
    const TCommand command = ParseCommandLine(ArgumentsOf(argc, argv));
    switch (command.Kind) {
    case TCommandKind::Start:
        return StartNotavo(argc, argv, nullptr, false);
    case TCommandKind::Help:
    case TCommandKind::Version:
        std::fputs(command.Text.toLocal8Bit().constData(), stdout);
        return 0;
    case TCommandKind::Invalid:
        std::fprintf(stderr, "notavo: %s\nTry 'notavo --help'.\n",
                     command.Text.toLocal8Bit().constData());
        return 1;
    default:
        return RunTaskCommand(command, [argc, argv](auto lock) mutable {
            return StartNotavo(argc, argv, std::move(lock), true);
        });
    }
}
