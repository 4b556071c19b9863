// Telling the other running copies of the main program about a change
// (message number and a text, e.g. the configuration directory).
#pragma once

// No channel to other copies exists yet: logged, nothing sent, -1.
int NotifyOtherInstances(int MsgNo, const char* Text);
