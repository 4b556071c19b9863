// The node check after an import: an import/export configuration keeps
// its own node-check settings and a switch that runs the check after the
// import with them.
#pragma once

#include "SOURCE/shell/OptionVars.h"

struct CImExNodeCheck {
    int32_t RunAfterImport = 0; // run the node check after the import
    CheckNodes Settings;        // the configuration's own settings
};

// When the configuration asks for it, runs the node check with the
// configuration's settings; the user's settings are back afterwards. The
// check's result (the error count, or -1 when its marks were not written),
// or 0 when the configuration does not ask for it.
int RunImportNodeCheck(const CImExNodeCheck& config);
