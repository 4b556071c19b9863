// The protocol of the running import or export (see RunProtocol.h). No run
// of the driver opens one yet, so it stays null.
#include "SOURCE/imex/RunProtocol.h"

CLogFile* gRunProtocol = nullptr;
