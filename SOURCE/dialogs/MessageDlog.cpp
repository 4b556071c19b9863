// Message and question dialogs over the kit's question seam, with their
// trace lines and the unattended answers.
#include "SOURCE/dialogs/MessageDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "platform/kit/Question.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

DlgData gDlgData;
int gNoMessageDlog = 0;

namespace {

bool IsUnattended()
{
    return gBatchMode != 0 || gUnattendedRun != 0;
}

bool IsBlank(const char* text)
{
    for (; *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
            return false;
    }
    return true;
}

void FormatInto(char (&buf)[4096], const char* format, va_list args)
{
    std::vsnprintf(buf, sizeof buf, format, args);
}

// The question itself, text already formatted and converted.
int AskFinished(const char* btn1, const char* btn2, const char* btn3, const char* btn4, char* text)
{
    CCritSectLock lock(CRIT_SECT_DIALOGS);
    gDlgData.Text = text;
    gDlgData.Btn1 = btn1;
    gDlgData.Btn2 = btn2;
    gDlgData.Btn3 = btn3;
    gDlgData.Btn4 = btn4;
    TraceMessageHeader("Ask4 Dlog", text);
    if (IsUnattended()) {
        const char* label = btn1 ? btn1 : btn2;
        if (!label) {
            AssertFailed("Btn1 ? Btn1 : Btn2", __FILE__, __LINE__);
            return 2;
        }
        TraceMsg(0, "==> Auto Response Button 1: \"%s\"\n", label);
        TraceMessageEnd();
        gDlgData.Result = btn1 ? 1 : 2;
        return gDlgData.Result - 1;
    }
    if (IsBlank(text)) {
        AssertFailed("! StrIsBlank(gDlgData.Text)", __FILE__, __LINE__);
        return 1;
    }
    const std::array<std::string, 4> labels = {MessageKitLabel(btn1), MessageKitLabel(btn2), MessageKitLabel(btn3),
                                               MessageKitLabel(btn4)};
    const std::array<std::string_view, 4> views = {labels[0], labels[1], labels[2], labels[3]};
    int index = kit::Ask(text, views);
    NotifyDialogShown();
    if (index < 0 || index > 3)
        index = 1;
    gDlgData.Result = index + 1;
    const char* chosen[4] = {btn1, btn2, btn3, btn4};
    TraceMsg(0, "==> User Response Button %d: \"%s\"\n", gDlgData.Result, chosen[index] ? chosen[index] : "");
    TraceMessageEnd();
    return index;
}

// The message itself, text already formatted.
void ShowMessageText(const char* given)
{
    CCritSectLock lock(CRIT_SECT_DIALOGS);
    char text[4096];
    std::snprintf(text, sizeof text, "%s", given);
    TraceMessageHeader("MessageDlog", text);
    TraceMessageEnd();
    OemUmlautsToAnsi(text);
    if (IsUnattended() || gNoMessageDlog)
        return;
    if (IsBlank(text)) {
        AssertFailed("! StrIsBlank(tx)", __FILE__, __LINE__);
        return;
    }
    kit::Note(text);
    NotifyDialogShown();
}

// A question on a finished text, converted as the formatted ones are.
int AskText(const char* btn1, const char* btn2, const char* btn3, const char* btn4, const char* given)
{
    char text[4096];
    std::snprintf(text, sizeof text, "%s", given);
    OemUmlautsToAnsi(text);
    return AskFinished(btn1, btn2, btn3, btn4, text);
}

} // namespace

void MessageDlog(const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    FormatInto(text, format, args);
    va_end(args);
    ShowMessageText(text);
}

void MessageDlogTxt(int textNo)
{
    MessageDlog("%s", GetStr1(textNo));
}

int Ask4Dlog(const char* btn1, const char* btn2, const char* btn3, const char* btn4, const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    FormatInto(text, format, args);
    va_end(args);
    OemUmlautsToAnsi(text);
    return AskFinished(btn1, btn2, btn3, btn4, text);
}

int AskDlog(const char* text, int pair)
{
    CCritSectLock lock(CRIT_SECT_DIALOGS);
    char buf[4096];
    std::snprintf(buf, sizeof buf, "%s", text);
    OemUmlautsToAnsi(buf);
    const char* first = pair == 1 ? gButtonTexts.Ok : gButtonTexts.Yes;
    const char* second = pair == 1 ? gButtonTexts.Cancel : gButtonTexts.No;
    if (IsUnattended()) {
        TraceMessageHeader("AskDlog", buf);
        TraceMsg(0, "==> %s Response: \"%s\"\n", "Auto", gButtonTexts.Ok);
        TraceMessageEnd();
        return 1;
    }
    return AskFinished(first, second, nullptr, nullptr, buf) == 0 ? 1 : -1;
}

MessageHooks DialogMessageHooks()
{
    MessageHooks hooks;
    hooks.Message = ShowMessageText;
    hooks.Ask = AskText;
    return hooks;
}
