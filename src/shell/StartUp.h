#pragma once

// The program's whole life: journal, single instance, provisioning, language,
// windows, message loop. Returns the process exit code.
int RunNotavo(int argc, char** argv);
