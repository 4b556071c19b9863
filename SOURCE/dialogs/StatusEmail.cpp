// Status e-mails: when the option is on and an address is set, the text of
// an internal error or the summary of a log goes to that address through
// the shell's mail function, headed by the computer name and the time and
// ended by the program's closing text. Every attempt leaves a trace line
// with its result; the address itself is private and not traced.
#include "SOURCE/dialogs/StatusEmail.h"

#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MemoryStatus.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/MapiMail.h"
#include "SOURCE/shell/OptionVarsTool.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

constexpr int kTxtStatusTitle = 3417;
constexpr int kTxtStatusClose = 3418;
constexpr int kTxtMailEnd = 3426;
constexpr int kMaxMessage = 4096;

bool MailConfigured()
{
    return gOptnTool.SendStatusEmail != 0 && !IsBlankStr(gOptnTool.EmailAdress);
}

std::string Header()
{
    char Buffer[256] = {};
    return GetComputerDateHeader(Buffer, sizeof Buffer);
}

// A menu-like text without its "~" marks and "...".
std::string WithoutMenuMarks(std::string Text)
{
    for (size_t At; (At = Text.find("...")) != std::string::npos;)
        Text.erase(At, 3);
    for (size_t At; (At = Text.find('~')) != std::string::npos;)
        Text.erase(At, 1);
    return Text;
}

// The message in the display code page, at most 4096 characters.
std::string Converted(const char* Text)
{
    std::string Out(Text ? Text : "");
    if (Out.size() > size_t(kMaxMessage))
        Out.resize(size_t(kMaxMessage));
    OemUmlautsToAnsi(Out.data());
    return Out;
}

int Send(const std::string& Subject, const std::string& Body)
{
    const int Result = SendMapiMail(gOptnTool.EmailAdress, Subject.c_str(), Body.c_str(), nullptr);
    TraceMsg(0, "\n\n#### StatusEmail versenden an \"%s\" result:%d\n%s\n\n", "***", Result, Body.c_str());
    return Result;
}

} // namespace

int SendInternalErrorEmail(const char* format, ...)
{
    if (!MailConfigured())
        return 0;
    char Message[kMaxMessage + 1];
    va_list Args;
    va_start(Args, format);
    std::vsnprintf(Message, sizeof Message, format, Args);
    va_end(Args);
    return Send("ZOLVEX: Internal Error", Header() + "\n" + Converted(Message) + GetStr1(kTxtMailEnd));
}

int SendLogStatusEmail(int logType, const char* text)
{
    if (!MailConfigured()) {
        TraceMsg(1, "SendLogStatusEmail: no status e-mail configured (log %d)\n", logType);
        return 0;
    }
    const LogTypeDef* Type = logType > 0 && logType <= MAXLOGTYPES ? gLogTypes[size_t(logType)].get() : nullptr;
    const std::string Extra = WithoutMenuMarks(Type ? Type->Caption() : "");
    const std::string Title = GetStr1(kTxtStatusTitle);
    std::string Body = Header() + Title;
    if (!Extra.empty())
        Body += Extra + "\n";
    Body += "\n" + Converted(text) + "\n\n" + GetStr2(kTxtStatusClose) + GetStr3(kTxtMailEnd);
    return Send(Title + Extra, Body);
}
