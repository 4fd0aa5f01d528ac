// The switch "Start with the session": its only state is the session's
// start-up entry, which these operations read, write and remove.

#include "platform/Autostart.h"
#include "platform/ExecutablePath.h"
#include "texts/UserTexts.h"
#include "ui/common/MessageBox.h"
#include "ui/params/FrmParams.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QSignalBlocker>

bool TFrmParams::DemarrageWindosActif() const
{
    return Platform::AutostartEnabled();
}

bool TFrmParams::ActiverDemarrageWindows()
{
    return Platform::EnableAutostart(Platform::ExecutablePath());
}

bool TFrmParams::DesactiverDemarrageWindows()
{
    return Platform::DisableAutostart();
}

void TFrmParams::chkDemarrageClick()
{
    const bool wanted = chkDemarrage->isChecked();
    if (wanted ? ActiverDemarrageWindows() : DesactiverDemarrageWindows())
        return;
    {
        // Shows the entry's unchanged state again, without acting on it.
        const QSignalBlocker quiet(chkDemarrage);
        chkDemarrage->setChecked(!wanted);
    }
    MessageBox::ShowError(QGuiApplication::applicationName(),
                          wanted ? urec::tradstartupenablefailed.Text()
                                 : urec::tradstartupdisablefailed.Text());
}
