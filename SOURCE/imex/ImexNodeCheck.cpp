// The node check after an import.
#include "SOURCE/imex/ImexNodeCheck.h"

#include "SOURCE/elements/NodeCheck.h"

#include <utility>

int RunImportNodeCheck(const CImExNodeCheck& config)
{
    if (!config.RunAfterImport)
        return 0;
    const CheckNodes own = std::exchange(gCheckNodes, config.Settings);
    const int result = RunNodeCheck();
    gCheckNodes = own;
    return result;
}
