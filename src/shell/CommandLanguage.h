#pragma once

// Loads the catalogues for a command's messages in the user's language: the
// one set in config.ini, else the locale's.
void LoadCommandLanguage();
