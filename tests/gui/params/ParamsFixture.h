#pragma once

#include "PanelFixture.h"
#include "services/Paths.h"
#include "ui/params/FrmParams.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTextStream>

// The real panel over its own per-user folder and the settings dialog made
// after it, as at start-up. The languages folder beside the test program
// holds the catalogue files a test asks for.
class ParamsTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        Languages({QStringLiteral("fr"), QStringLiteral("de")});
    }
    void TearDown() override
    {
        Dialog.reset();
        QDir(LanguagesFolder()).removeRecursively();
        PanelTest::TearDown();
    }

    static QString LanguagesFolder() { return ProgramPath(QStringLiteral("languages")); }

    // Empty catalogue files "Notavo.<code>.po"; an empty list removes the folder.
    static void Languages(const QStringList& codes)
    {
        QDir(LanguagesFolder()).removeRecursively();
        if (codes.isEmpty())
            return;
        QDir().mkpath(LanguagesFolder());
        for (const QString& code : codes) {
            QFile file(LanguagesFolder() + QStringLiteral("/Notavo.") + code +
                       QStringLiteral(".po"));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // The panel (with these settings lines and tasks), then the dialog.
    void OpenBoth(const QStringList& config, const std::vector<TRow>& rows = {})
    {
        WriteConfig(config);
        WriteDatabase(rows);
        Open();
        OpenDialog();
    }
    void OpenDialog() { Dialog = std::make_unique<TFrmParams>(Panel.get(), Panel.get()); }

    template <typename TWidget> TWidget* Control(const char* name) const
    {
        auto* widget = Dialog->findChild<TWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QComboBox* Combo(const char* name) const { return Control<QComboBox>(name); }

    static QStringList Items(const QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    // The value of a key of config.ini as the file holds it; "<none>" when absent.
    QString Stored(const QString& key) const
    {
        QFile file(App.UserFolder() + QStringLiteral("config.ini"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<no file>");
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.section(QLatin1Char('='), 0, 0).compare(key, Qt::CaseInsensitive) == 0)
                return line.section(QLatin1Char('='), 1);
        }
        return QStringLiteral("<none>");
    }
    QString Stored(const char* key) const { return Stored(QString::fromLatin1(key)); }

    QString AutostartEntry() const
    {
        return App.ConfigFolder() + QStringLiteral("autostart/notavo.desktop");
    }

    std::unique_ptr<TFrmParams> Dialog;
};
