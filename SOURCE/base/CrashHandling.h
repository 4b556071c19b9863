// Crash handling: the call-stack dump in the trace file (for faults and
// for every internal error), the fault handler that writes the crash report
// and ends the process, and the handler of the GUI kit's error messages.
//
// A fault is never continued: the handler writes INSTERR.BIN and the
// report with async-signal-safe writes only, then ends the process with
// the fault's signal. The question what to do is left to the next start,
// which finds the marker and rescues the trace file.
#pragma once

#include "platform/kit/KitError.h"

#include <cstdint>

// Set while the fatal dialog is shown; hint windows stay closed meanwhile.
extern int gModalBoxShown;
// Kit errors of severity 2 since start.
extern int gXvtErrorCount;

// The name of an exception code ("ACCESS VIOLATION"), "(unknown)" for
// codes outside the table.
const char* ExceptionName(uint32_t code);

// Writes the call stack into the trace file. A fault address marks where
// the extended list starts; 0 dumps from the current frame.
void DumpCallStack(uintptr_t faultAddress);
void DumpCallStackNow();

// Installs the fault handler for this process (called once by the program
// entry; again after TEMPDir changed, to refresh the marker's path).
// False when the signals cannot be set up.
bool TopLevelExceptionFilter();

// The kit's error callback (attribute 706): logs and shows a kit error;
// gives 1 (handled). From the 24th error of severity 2 on, it raises a
// fatal kit error, whose path in the kit ends the program.
long XvtErrorHandler(XVT_ERRMSG err, long context);
