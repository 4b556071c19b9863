// The preparation of an electrical calculation: the checks and the
// parameter dialog before it, and the exchange file QZVData.csv that hands
// the open network to the electrical program.
#pragma once

#include <memory>

class CZLIMSDFNetWork;

// The SDF exchange network of the electrical program: lines with a
// shut-off element are left out, the element types follow the run options
// in force, and the field list is ExpFields.csv of the program directory;
// null when it cannot be made.
std::unique_ptr<CZLIMSDFNetWork> QzvBuildSdfNet();
// Writes the open network into QZVData.csv of the exchange directory with
// the columns of the field list: 0, or -1 after the error was shown.
int QzvWriteExchangeFile();
// The prepare hook: the transformer check of a short circuit, the
// parameter dialog (not in batch mode), the balancing pre-run of a load
// flow and the exchange file. 0 to go on; -1 when the user cancelled, a
// step failed or an outside calculation is still running (text 1230), and
// then nothing is started.
int QzvPrepareCalc();
