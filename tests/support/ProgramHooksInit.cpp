// Installs the program's hooks into the lower layers before any test runs,
// as the program's start-up does: tests of the program see the real
// network, status, window, drawing and settings answers.
#include "SOURCE/shell/ProgramHooks.h"

namespace {

struct ProgramHooksInit {
    ProgramHooksInit() { InstallProgramHooks(); }
};

const ProgramHooksInit sProgramHooksInit;

} // namespace
