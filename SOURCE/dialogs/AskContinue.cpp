// The go-on-or-stop warning with its do-not-ask-again button.
#include "SOURCE/dialogs/AskContinue.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/CalcSwitches.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/RunProtocol.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kTxtGoOn = 760;
constexpr int kTxtDontAsk = 2107;

} // namespace

int AskContinue(int* dontAskAgain, const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // Nobody answers while unattended or while the fire-flow jobs run.
    const bool unattended = gBatchMode != 0 || gUnattendedRun != 0 || gFireFlowJobState == 1;
    if (!unattended && (!dontAskAgain || !*dontAskAgain)) {
        const int button = Ask4Dlog(GetStr1(kTxtGoOn), gButtonTexts.Cancel,
                                    dontAskAgain ? GetStr2(kTxtDontAsk) : nullptr, nullptr, "%s", text);
        if (button == 1)
            return 0;
        if (button == 2 && dontAskAgain)
            *dontAskAgain = 1;
    }
    if (dontAskAgain && *dontAskAgain)
        CurLogPrintf(LOG_ERROR, "->\"%s\"->%s\n", text, GetStr1(kTxtGoOn));
    else if (gRunProtocol && dontAskAgain) {
        WriteRunProtocol(text);
        *dontAskAgain = 1;
    }
    return 1;
}
