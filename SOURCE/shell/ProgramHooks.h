// Installs the program's answers to the hooks of the lower layers: the
// message and question, internal-error, network, status, window, drawing,
// settings and network-name hooks of the base services. Called once at start-up, before the first window or
// worker thread exists.
#pragma once

void InstallProgramHooks();
