// The built-in SDF exchange's commands ("$ZolvexSDF", "$ZolvexCSV").
#pragma once

// One run of the built-in SDF exchange with the run options of its
// command: an import (drawing objects and table types included) or an
// export in fixed columns or, with Delimited, as CSV. The files come from
// the command line; the run's result.
int RunSdfCommand(int IsImport, int Delimited);
