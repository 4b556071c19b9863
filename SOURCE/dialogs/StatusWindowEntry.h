// One classified message of the persistent status window.
#pragma once

#include <string>

// A click on the message opens the log of LogType at LogPos, where its
// details start.
struct CExtStatusEntry {
    int Class = 0;    // 0x20000 information, 0x40000 warning, 0x80000 error
    int LogType = 0;  // 0: none
    long LogPos = 0;  // byte offset the open log had reached; 0: not open
    std::string Text;
};
