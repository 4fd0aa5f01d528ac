#pragma once

#include "shell/ControlServer.h"

#include <QString>

class TfrmList;

// True while a dialog waits for an answer: the panel then takes no command
// from outside, just as it takes no click.
bool DialogWaiting();

// Carries out a request of the command line on the panel: toggle, show and
// hide slide it as a click on the tab would, add works as the entry line,
// restore replaces the tasks and shows the restored ones, import adds the
// new tasks of a file, sync runs a round and answers what it did once it is
// over. Answers an empty error on success, else the reason.
void RunPanelRequest(TfrmList& window, const ControlProtocol::TRequest& request,
                     const TControlServer::TReply& reply);
