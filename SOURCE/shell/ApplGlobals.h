// The application shell's global records and flags: the records and
// switches the base services read (set-up and state records, version
// texts, batch and unattended switches, language library, button labels),
// and the shell's own flags.
#pragma once

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"

// The current medium letter, set when a network is opened or created; 0
// while none is.
extern char gCurMedium;
// The medium letter of the next new network (importers preset it in batch
// mode) and the medium of the network created last.
extern char gNewNetMedium;
extern char gLastNewNetMedium;
// The time-zone option: times in central European summer time (1) or in
// UTC (0).
extern int gUseMESZ;
// Set while an interactive import or export runs; the program takes no
// other command meanwhile (IsApplBusy).
extern int gImexBusy;
