// Message and question dialogs over the kit's question seam, with their
// trace lines and the unattended answers.
#include "SOURCE/dialogs/MessageDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/AskOverwrite.h"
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

const char* const kSeparator = "============================================================================\n";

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

// A kit label: the mnemonic sign "~" becomes "&".
std::string KitLabel(const char* label)
{
    std::string s = label ? label : "";
    for (char& c : s) {
        if (c == '~')
            c = '&';
    }
    return s;
}

void TraceHeader(const char* kind, const char* text)
{
    TraceMsg(0, "\n");
    TraceMsg(0, "%s", kSeparator);
    TraceMsg(-1, "==>> %s: \"%s\"\n", kind, text);
}

// The question itself, text already formatted and converted.
int AskFinished(const char* btn1, const char* btn2, const char* btn3, const char* btn4, char* text)
{
    CCritSectLock lock(CRIT_SECT_DIALOGS);
    gDlgData = {text, btn1, btn2, btn3, btn4, gDlgData.Result};
    TraceHeader("Ask4 Dlog", text);
    if (IsUnattended()) {
        const char* label = btn1 ? btn1 : btn2;
        if (!label) {
            AssertFailed("Btn1 ? Btn1 : Btn2", __FILE__, __LINE__);
            return 2;
        }
        TraceMsg(0, "==> Auto Response Button 1: \"%s\"\n", label);
        TraceMsg(0, "%s", kSeparator);
        gDlgData.Result = btn1 ? 1 : 2;
        return gDlgData.Result - 1;
    }
    if (IsBlank(text)) {
        AssertFailed("! StrIsBlank(gDlgData.Text)", __FILE__, __LINE__);
        return 1;
    }
    const std::array<std::string, 4> labels = {KitLabel(btn1), KitLabel(btn2), KitLabel(btn3), KitLabel(btn4)};
    const std::array<std::string_view, 4> views = {labels[0], labels[1], labels[2], labels[3]};
    int index = kit::Ask(text, views);
    NotifyDialogShown();
    if (index < 0 || index > 3)
        index = 1;
    gDlgData.Result = index + 1;
    const char* chosen[4] = {btn1, btn2, btn3, btn4};
    TraceMsg(0, "==> User Response Button %d: \"%s\"\n", gDlgData.Result, chosen[index] ? chosen[index] : "");
    TraceMsg(0, "%s", kSeparator);
    return index;
}

// The message itself, text already formatted.
void ShowMessageText(const char* given)
{
    CCritSectLock lock(CRIT_SECT_DIALOGS);
    char text[4096];
    std::snprintf(text, sizeof text, "%s", given);
    TraceHeader("MessageDlog", text);
    TraceMsg(0, "%s", kSeparator);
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
        TraceHeader("AskDlog", buf);
        TraceMsg(0, "==> %s Response: \"%s\"\n", "Auto", gButtonTexts.Ok);
        TraceMsg(0, "%s", kSeparator);
        return 1;
    }
    return AskFinished(first, second, nullptr, nullptr, buf) == 0 ? 1 : -1;
}

MessageHooks DialogMessageHooks()
{
    MessageHooks hooks;
    hooks.Message = ShowMessageText;
    hooks.Ask = AskText;
    hooks.AskOverwrite = AskOverwriteFile;
    return hooks;
}
