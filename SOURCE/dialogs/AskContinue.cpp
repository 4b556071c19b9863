// The continue-or-cancel warning with its do-not-warn-again button.
#include "SOURCE/dialogs/AskContinue.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kTxtContinue = 215;
constexpr int kTxtCancel = 214;
constexpr int kTxtDontWarn = 3220;

} // namespace

int AskContinue(int* dontAskAgain, const char* format, ...)
{
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (dontAskAgain && *dontAskAgain) {
        CurLogPrintf(LOG_ERROR, "%s\n", text);
        return 1;
    }
    const int button = Ask4Dlog(GetStr1(kTxtContinue), GetStr1(kTxtCancel), dontAskAgain ? GetStr1(kTxtDontWarn) : nullptr,
                                nullptr, "%s", text);
    if (button == 1)
        return 0;
    if (button == 2 && dontAskAgain)
        *dontAskAgain = 1;
    return 1;
}
