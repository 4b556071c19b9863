// The check of the picture files after a network is opened: every picture
// whose file is missing (after the automatic relocation) is counted, and
// the user hears how many there are.
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/TypedArrays.h"

namespace {

constexpr int kTxtPicturesMissing = 2696;

} // namespace

int CPicArr::CheckPictureFiles()
{
    ClearInvalidDirList(); // the checks below find the unreachable directories anew
    int missing = 0;
    for (int32_t i = 1; i <= mCount; ++i) {
        auto* pic = dynamic_cast<CPicCoreObj*>(GetObj(i));
        if (!pic || pic->IsDeleted())
            continue;
        if (!pic->CheckPictureFile(1) || pic->ExtraCheck(0) != 0)
            ++missing;
    }
    if (missing == 0)
        return 1;
    TraceMsg(1, "CheckPictureFiles: %d pictures not found\n", missing);
    MessageDlog(GetStr1(kTxtPicturesMissing), missing);
    return 0;
}
