// Status e-mails: subject and body of the mails about runs, internal
// errors and log entries, handed to the shell's mail function. Every body
// starts with the computer name and the time and ends with the program's
// closing text; every attempt leaves a trace line with its result. The
// address and subjects are checked by the mail function itself, which
// refuses line breaks and a leading "-" and starts its program by argument
// vector.
#include "SOURCE/dialogs/StatusEmail.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MemoryStatus.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/MapiMail.h"
#include "SOURCE/shell/OptionVarsTool.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

constexpr int kTxtRunEnded = 3414;
constexpr int kTxtStatusSubject = 3415;
constexpr int kTxtStatusTitle = 3417;
constexpr int kTxtStatusClose = 3418;
constexpr int kTxtRunResult = 3423;
constexpr int kTxtMailFailed = 3424;
constexpr int kTxtMailEnd = 3426;
constexpr int kMaxMailMessage = 4096;

bool MailConfigured()
{
    return gOptnTool.SendStatusEmail != 0 && !IsBlankStr(gOptnTool.EmailAdress);
}

std::string MailHeader()
{
    char Buffer[256] = {};
    return GetComputerDateHeader(Buffer, sizeof Buffer);
}

// A menu-like text without its "~" marks and "...".
std::string WithoutMenuMarks(const char* Given)
{
    std::string Text = Given ? Given : "";
    for (size_t At; (At = Text.find("...")) != std::string::npos;)
        Text.erase(At, 3);
    for (size_t At; (At = Text.find('~')) != std::string::npos;)
        Text.erase(At, 1);
    return Text;
}

// The message formatted into at most 4096 characters.
std::string FormatMailMessage(const char* format, va_list Args)
{
    char Message[kMaxMailMessage + 1] = {};
    if (format)
        std::vsnprintf(Message, sizeof Message, format, Args);
    return Message;
}

// The text in the display code page.
std::string AnsiText(std::string Text)
{
    OemUmlautsToAnsi(Text.data());
    return Text;
}

// The subject of a run mail: the text of the run kind in text FrameTxt.
std::string RunSubject(int FrameTxt, int RunKindTxt)
{
    char Subject[kMaxMailMessage + 1] = {};
    std::snprintf(Subject, sizeof Subject, GetStr2(FrameTxt), GetStr3(RunKindTxt));
    return WithoutMenuMarks(Subject);
}

int SendStatusMailText(const std::string& Subject, const std::string& Body, const char* Attachment)
{
    const int Result = SendMapiMail(gOptnTool.EmailAdress, Subject.c_str(), Body.c_str(), Attachment);
    TraceMsg(0, "\n\n#### StatusEmail versenden an \"%s\" result:%d\n%s\n\n", gOptnTool.EmailAdress, Result,
             Body.c_str());
    return Result;
}

int SendStatusMail(const char* Extra, int Framing, const char* Attachment, const std::string& Message)
{
    if (gApplState.WatchFolderRunning == 0)
        MessageDlog("%s", Message.c_str());
    if (!MailConfigured())
        return 0;
    const std::string ExtraText = WithoutMenuMarks(Extra);
    std::string Body = MailHeader();
    if (Framing)
        Body += GetStr1(kTxtStatusTitle);
    if (Extra)
        Body += ExtraText + "\n";
    Body.append("\n").append(AnsiText(Message)).append("\n\n");
    if (Framing)
        Body += GetStr1(kTxtStatusClose);
    Body += GetStr1(kTxtMailEnd);
    const std::string Subject = GetStr1(Framing ? kTxtStatusTitle : kTxtStatusSubject) + ExtraText;
    return SendStatusMailText(Subject, Body, Attachment);
}

} // namespace

int SendStatusEmail(const char* Extra, int Framing, const char* Attachment, const char* format, ...)
{
    va_list Args;
    va_start(Args, format);
    const std::string Message = FormatMailMessage(format, Args);
    va_end(Args);
    return SendStatusMail(Extra, Framing, Attachment, Message);
}

void SendLogStatusEmail(int LogType, const char* format, ...)
{
    va_list Args;
    va_start(Args, format);
    const std::string Message = AnsiText(FormatMailMessage(format, Args));
    va_end(Args);
    const LogTypeDef* Type = LogType > 0 && LogType <= MAXLOGTYPES ? gLogTypes[size_t(LogType)].get() : nullptr;
    (void)SendStatusMail(Type ? Type->Caption() : "", 1, nullptr, Message);
}

int SendInternalErrorEmail(const char* format, ...)
{
    if (!MailConfigured())
        return 0;
    va_list Args;
    va_start(Args, format);
    const std::string Message = AnsiText(FormatMailMessage(format, Args));
    va_end(Args);
    return SendStatusMailText("ZOLVEX: Internal Error", MailHeader() + "\n" + Message + GetStr1(kTxtMailEnd), nullptr);
}

int SendRunResultEmail(int RunKindTxt, const char* Detail)
{
    if (!MailConfigured())
        return 0;
    const std::string Subject = RunSubject(kTxtRunResult, RunKindTxt);
    std::string Body = MailHeader() + "\n" + Subject;
    if (Detail)
        Body.append("\n\n").append(AnsiText(Detail)).append("\n");
    Body += GetStr1(kTxtMailEnd);
    const int Result = SendStatusMailText(Subject, Body, nullptr);
    // MessageDlog shows the failure to a user at the screen; in unattended
    // runs it only logs it and writes it to the run protocol.
    if (Result != 0)
        MessageDlog(GetStr1(kTxtMailFailed), Result);
    return Result;
}

int SendRunEndEmail(int RunKindTxt, const char* Attachment, const char* format, ...)
{
    if (!MailConfigured())
        return 0;
    gOptnTool.SendStatusEmail = 0;
    va_list Args;
    va_start(Args, format);
    const std::string Message = AnsiText(FormatMailMessage(format, Args));
    va_end(Args);
    const std::string Subject = RunSubject(kTxtRunEnded, RunKindTxt);
    const std::string Body = MailHeader() + "\n" + (Message.empty() ? Subject : Message) + GetStr1(kTxtMailEnd);
    return SendStatusMailText(Subject, Body, Attachment);
}
