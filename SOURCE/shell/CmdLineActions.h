// The batch actions of the command line that go on after an outside
// calculation has ended.
#pragma once

// Lets the batch go on with the command line's next action. The batch
// actions after an outside calculation are not built yet: -1 and a trace
// line.
int ScheduleCmdLineAction();
// Reads the control file named on the command line and runs its jobs:
// not built yet; -1 and a trace line.
int RunControlFileJobs();
