// The overwrite question over Ask4Dlog.
#include "SOURCE/dialogs/AskOverwrite.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/ApplGlobals.h"

#include <filesystem>
#include <system_error>

int AskOverwriteFile(const char* path, int* overwriteAll, int withSkip)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || (overwriteAll && *overwriteAll))
        return 1;
    switch (Ask4Dlog(gButtonTexts.Ok, gButtonTexts.Cancel, overwriteAll ? GetStr2(2255) : nullptr,
                     withSkip ? GetStr3(2254) : nullptr, GetStr1(2256), path)) {
    case 0:
        return 1;
    case 2:
        *overwriteAll = 1;
        return 1;
    case 3:
        return 0;
    default:
        return -1;
    }
}
