// The overwrite question with its skip and all buttons. The program
// installs it as the base services' overwrite hook, so copies made there
// ask the same question.
#include "SOURCE/dialogs/AskOverwrite.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/MessageDlog.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr int kTxtSkip = 2254;
constexpr int kTxtAll = 2255;
constexpr int kTxtOverwrite = 2256;

// Without a user the first button answers: overwrite. Every such answer
// is kept where a batch run's results are looked at.
void TraceAutoOverwrite(const char* path)
{
    TraceMsg(0, "AskOverwriteFile: unattended run overwrites \"%s\"\n", path);
    CurLogPrintf(LOG_ERROR, "-> \"%s\": %s\n", path, gButtonTexts.Ok);
}

} // namespace

int AskOverwriteFile(const char* path, int* overwriteAll, int withSkip)
{
    std::error_code ec;
    if ((overwriteAll && *overwriteAll) || !std::filesystem::exists(path, ec))
        return 1;
    const int answer = Ask4Dlog(gButtonTexts.Ok, gButtonTexts.Cancel, withSkip ? GetStr2(kTxtSkip) : nullptr,
                                overwriteAll ? GetStr3(kTxtAll) : nullptr, GetStr1(kTxtOverwrite), path);
    if (answer == 0 && (gBatchMode != 0 || gUnattendedRun != 0))
        TraceAutoOverwrite(path);
    if (answer < 0 || answer > 3)
        InternalError("Case Invalid", answer, __FILE__, __LINE__);
    return OverwriteAnswer(answer, overwriteAll);
}
