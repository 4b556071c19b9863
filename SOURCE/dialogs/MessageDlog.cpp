// Messages and questions: their trace and protocol lines, the unattended
// answers, the show-object button and the copy into the run protocol.
// Dialog 504 shows them (AskDlg504.h).
#include "SOURCE/dialogs/MessageDlog.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/AskDlg504.h"
#include "SOURCE/dialogs/AskOverwrite.h"
#include "SOURCE/imex/RunProtocol.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/Digitizer.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/ObjRefInText.h"
#include "res/Bundle.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

DlgData gDlgData;
int gNoMessageDlog = 0;
int gShowObjButton = 1;

namespace {

// Message classes of the current protocol.
constexpr int LOG_TEXT = 0x20000;
constexpr int LOG_HEADER = 0x30000;
constexpr int LOG_MESSAGE = 0x80000;
constexpr int LOG_ANSWER = 0x90000;

using TextBuf = char[4096];

bool IsUnattended()
{
    return gBatchMode != 0 || gUnattendedRun != 0;
}

bool IsAutoTest()
{
    return gAutoTestRunning != 0 || gAutoTest != nullptr;
}

bool IsBlank(const char* text)
{
    for (; *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
            return false;
    }
    return true;
}

// The label of the show-object button when the text names a network
// object and the button may be offered; else false.
bool ShowObjButtonFor(const char* text, char (&label)[256])
{
    char ref[OBJREF_BUFSIZE] = {};
    if (!ShowObjButtonAllowed() || !FindObjRefInText(text, 0, 0, ref))
        return false;
    ShowObjLabel(ref, label, sizeof label);
    return true;
}

void TraceAnswer(int result, const char* label)
{
    CCritSectLock lock(CRIT_SECT_DIALOGS);
    gDlgData.Result = result;
    TraceMsg(0, "==> User Response Button %d: \"%s\"\n", result, label ? label : "");
    TraceMessageEnd();
    CurLogPrintf(LOG_ANSWER, "-> \"%s\"\n", label ? label : "");
}

// The digitizer's display repeats messages while the tablet is in use.
void EchoToDigitizer(const char* text)
{
    if (gOptnDigi.Active && gDigiInput)
        DigiSend(text);
}

// A question on a finished, converted text.
int AskFinished(const char* btn1, const char* btn2, const char* btn3, const char* btn4, const char* text)
{
    {
        CCritSectLock lock(CRIT_SECT_DIALOGS);
        gDlgData.Text = text;
        gDlgData.Btn1 = btn1;
        gDlgData.Btn2 = btn2;
        gDlgData.Btn3 = btn3;
        gDlgData.Btn4 = btn4;
        TraceMessageHeader("Ask4 Dlog", text);
        CurLogPrintf(LOG_MESSAGE, "\n\"%s\"\n", text);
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
    }
    if (IsBlank(text)) {
        AssertFailed("! StrIsBlank(gDlgData.Text)", __FILE__, __LINE__);
        return 1;
    }
    Ask4Request request;
    request.Text = text;
    request.Btn = {btn1, btn2, btn3, btn4};
    const int result = RunAsk4Dialog(request);
    TraceAnswer(result, request.Btn[size_t(result - 1)]);
    NotifyDialogShown();
    return result - 1;
}

// Shows a message: the OK button, and the show-object button when the
// text names a network object. False when nothing further may follow
// (the show-object dialog and the message box without a library end the
// call).
bool ShowMessage(const char* text)
{
    char label[256];
    Ask4Request request;
    request.Text = text;
    request.Message = true;
    request.Btn[0] = gButtonTexts.Ok;
    const bool showObj = ShowObjButtonFor(text, label);
    if (showObj)
        request.Btn[2] = label;
    const int result = RunAsk4Dialog(request);
    CCritSectLock lock(CRIT_SECT_DIALOGS);
    gDlgData.Result = result;
    return !showObj && gResourceLib != nullptr;
}

// The message itself, text already formatted.
void ShowMessageText(const char* given)
{
    TextBuf text;
    std::snprintf(text, sizeof text, "%s", given);
    {
        CCritSectLock lock(CRIT_SECT_DIALOGS);
        TraceMessageHeader("MessageDlog", text);
        TraceMessageEnd();
        CurLogPrintf(LOG_MESSAGE, "\n%s\n", text);
    }
    OemUmlautsToAnsi(text);
    if (!IsUnattended() && !IsAutoTest() && !gNoMessageDlog) {
        if (IsBlank(text)) {
            AssertFailed("! StrIsBlank(tx)", __FILE__, __LINE__);
            return;
        }
        if (!ShowMessage(text))
            return;
    }
    WriteRunProtocol(text);
    NotifyDialogShown();
    EchoToDigitizer(text);
}

// A question on a finished text, converted as the formatted ones are.
int AskText(const char* btn1, const char* btn2, const char* btn3, const char* btn4, const char* given)
{
    TextBuf text;
    std::snprintf(text, sizeof text, "%s", given);
    OemUmlautsToAnsi(text);
    return AskFinished(btn1, btn2, btn3, btn4, text);
}

} // namespace

void MessageDlog(const char* format, ...)
{
    TextBuf text;
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ShowMessageText(text);
}

void MessageDlogTxt(int textNo)
{
    ShowMessageText(GetStr1(textNo));
}

void NotAvailableNote(const char* what, int no)
{
    constexpr int kTxtNotAvailable = 1373;
    MessageDlog(GetStr1(kTxtNotAvailable), what ? what : "", no);
}

int Ask4Dlog(const char* btn1, const char* btn2, const char* btn3, const char* btn4, const char* format, ...)
{
    TextBuf text;
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    OemUmlautsToAnsi(text);
    return AskFinished(btn1, btn2, btn3, btn4, text);
}

int AskDlog(const char* given, int pair)
{
    TextBuf text;
    std::snprintf(text, sizeof text, "%s", given ? given : "");
    OemUmlautsToAnsi(text);
    {
        CCritSectLock lock(CRIT_SECT_DIALOGS);
        TraceMessageHeader("AskDlog", text);
        CurLogPrintf(LOG_HEADER, "\n\"%s\"\n", text);
    }
    if (IsUnattended() || IsAutoTest()) {
        WriteRunProtocol(text);
        CCritSectLock lock(CRIT_SECT_DIALOGS);
        TraceMsg(0, "==> %s Response: \"%s\"\n", IsUnattended() ? "Auto" : "User", gButtonTexts.Ok);
        TraceMessageEnd();
        CurLogPrintf(LOG_HEADER, "-> \"%s\"\n", gButtonTexts.Ok);
        return 1;
    }
    const char* first = pair == 1 ? gButtonTexts.Ok : gButtonTexts.Yes;
    const char* second = pair == 1 ? gButtonTexts.Cancel : gButtonTexts.No;
    char label[256];
    const char* third = ShowObjButtonFor(text, label) ? label : nullptr;
    return AskFinished(first, second, third, nullptr, text) == 0 ? 1 : -1;
}

void WriteRunProtocol(const char* text)
{
    if (!gRunProtocol)
        return;
    char date[256];
    GetLocalDateStr(date);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char time[16];
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    gRunProtocol->Printf(LOG_HEADER, "%s %s:\n", date, time);
    gRunProtocol->Printf(LOG_TEXT, "%s", text);
    gRunProtocol->Printf(LOG_HEADER, "\n\n");
}

MessageHooks DialogMessageHooks()
{
    MessageHooks hooks;
    hooks.Message = ShowMessageText;
    hooks.Ask = AskText;
    hooks.AskOverwrite = AskOverwriteFile;
    return hooks;
}
