#pragma once

// Loads the catalogues of the user's language for a command-line call: the
// one of config.ini, else the locale's.
void LoadCommandLanguage();
