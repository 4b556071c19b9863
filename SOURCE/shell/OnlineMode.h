// The online-simulation variant of the program: unattended and coupled to
// the dynamic simulation. Fixed for the run.
#pragma once

// 1 while the program runs as the online-simulation variant.
int IsOnlineMode();
// Set at start-up (and by tests).
void SetOnlineMode(int online);
