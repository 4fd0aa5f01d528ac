#pragma once

#include "shell/ControlProtocol.h"

#include <QString>

class TfrmList;

// True while a dialog waits for an answer: the panel then takes no command
// from outside, just as it takes no click.
bool DialogWaiting();

// Carries out a request of the command line on the panel: toggle, show and
// hide slide it as a click on the tab would, add works as the entry line,
// restore replaces the tasks and shows the restored ones, import adds the
// new tasks of a file.
// Returns an empty text on success, else the reason.
QString RunPanelRequest(TfrmList& window, const ControlProtocol::TRequest& request);
