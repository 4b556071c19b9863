// The text exchange network of the exchange with the electrical program.
#pragma once

#include <memory>

class CTEXTNetWork;

// The exchange network with the column list of ExpFields.csv in the
// electrical program's directory (QZVWIN below the program directory);
// null when that file cannot be read (traced). The caller sets its file
// name.
std::unique_ptr<CTEXTNetWork> NewQZVExchangeNet();
