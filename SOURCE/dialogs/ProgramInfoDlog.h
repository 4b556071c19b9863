// Program information (dialog 505): versions, memory, directories and the
// open network; the trace level chosen there; and the start of the
// support-report tool, which collects what support needs.
#pragma once

// The modal program-information dialog, with the network's handles
// locked while it is open.
void ShowProgramInfo();
// Asks (text 3253), closes the network with its windows, writes the
// configuration and starts the support-report tool "Trebux5.exe" of the
// program directory in that directory, without waiting for it. 0 when
// started, 1 when the user said no, -1 when the tool could not be started
// (reported with text 3098).
int StartSupportReport();
