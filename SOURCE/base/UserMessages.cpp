// The message and question hooks and their defaults: the text goes to the
// trace file in the dialogs' own lines and then to the kit's question
// seam, except in batch mode and unattended runs, where messages are only
// logged and questions take their first button.
#include "SOURCE/base/UserMessages.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/HookSlot.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/SystemReports.h"
#include "SOURCE/base/Trace.h"
#include "platform/kit/Question.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

const char* const kSeparator = "============================================================================\n";

bool IsUnattended()
{
    return gBatchMode != 0 || gUnattendedRun != 0;
}

// The text as shown: OEM umlauts converted while the German library is in use.
std::string Shown(const char* text)
{
    std::string shown = text;
    OemUmlautsToAnsi(shown.data());
    return shown;
}

void LogAndNote(const char* text)
{
    TraceMessageHeader("MessageDlog", text);
    TraceMessageEnd();
    if (!IsUnattended())
        kit::Note(Shown(text));
}

int LogAndAsk(const char* btn1, const char* btn2, const char* btn3, const char* btn4, const char* given)
{
    const std::string text = Shown(given);
    TraceMessageHeader("Ask4 Dlog", text.c_str());
    const char* chosen[4] = {btn1, btn2, btn3, btn4};
    int index = 0;
    if (IsUnattended()) {
        index = btn1 ? 0 : 1;
        TraceMsg(0, "==> Auto Response Button 1: \"%s\"\n", chosen[index] ? chosen[index] : "");
    } else {
        const std::array<std::string, 4> labels = {MessageKitLabel(btn1), MessageKitLabel(btn2),
                                                   MessageKitLabel(btn3), MessageKitLabel(btn4)};
        const std::array<std::string_view, 4> views = {labels[0], labels[1], labels[2], labels[3]};
        index = kit::Ask(text, views);
        if (index < 0 || index > 3)
            index = 1;
        TraceMsg(0, "==> User Response Button %d: \"%s\"\n", index + 1, chosen[index] ? chosen[index] : "");
    }
    TraceMessageEnd();
    return index;
}

int AskOverwriteDefault(const char* path, int* overwriteAll, int withSkip)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || (overwriteAll && *overwriteAll))
        return 1;
    char text[4096];
    std::snprintf(text, sizeof text, GetStr1(2256), path);
    return OverwriteAnswer(CurMessageHooks().Ask(gButtonTexts.Ok, gButtonTexts.Cancel,
                                                 withSkip ? GetStr3(2254) : nullptr,
                                                 overwriteAll ? GetStr2(2255) : nullptr, text),
                           overwriteAll);
}

constexpr MessageHooks kDefaults{LogAndNote, LogAndAsk, AskOverwriteDefault};

constinit MessageHooks sHooks = kDefaults;

} // namespace

int OverwriteAnswer(int button, int* overwriteAll)
{
    switch (button) {
    case 0:
        return 1;
    case 2:
        return 0;
    case 3:
        if (overwriteAll)
            *overwriteAll = 1;
        return 1;
    default:
        return -1;
    }
}

std::string MessageKitLabel(const char* label)
{
    std::string s = label ? label : "";
    for (char& c : s) {
        if (c == '~')
            c = '&';
    }
    return s;
}

void TraceMessageHeader(const char* kind, const char* text)
{
    TraceMsg(0, "\n");
    TraceMessageEnd();
    TraceMsg(-1, "==>> %s: \"%s\"\n", kind, text);
}

void TraceMessageEnd()
{
    TraceMsg(0, "%s", kSeparator);
}

MessageHooks SetMessageHooks(const MessageHooks& hooks)
{
    const MessageHooks before = sHooks;
    TakeHook(sHooks.Message, hooks.Message, kDefaults.Message);
    TakeHook(sHooks.Ask, hooks.Ask, kDefaults.Ask);
    TakeHook(sHooks.AskOverwrite, hooks.AskOverwrite, kDefaults.AskOverwrite);
    return before;
}

const MessageHooks& CurMessageHooks()
{
    return sHooks;
}

void BaseMessage(const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    sHooks.Message(text);
}

void BaseMessageTxt(int textNo)
{
    BaseMessage("%s", GetStr1(textNo));
}

int BaseAsk(const char* btn1, const char* btn2, const char* btn3, const char* btn4, const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return sHooks.Ask(btn1, btn2, btn3, btn4, text);
}

int BaseAskOverwriteFile(const char* path, int* overwriteAll, int withSkip)
{
    return sHooks.AskOverwrite(path, overwriteAll, withSkip);
}

int MessageDlogLastError(const char* format, ...)
{
    char reason[256];
    int err = GetLastErrorText(reason, sizeof reason);
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (err != 0)
        BaseMessage("%s (%s)", text, reason);
    else
        BaseMessage("%s", text);
    return err;
}
