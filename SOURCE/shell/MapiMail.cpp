// Sending one e-mail through the configured mail program: configuration,
// checks, the attached file, the message on the program's standard input
// and the program's answer turned into the mail result.
#include "SOURCE/shell/MapiMail.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/MailMessage.h"
#include "platform/os/Process.h"
#include "platform/os/ProcessInput.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Time the mail program gets to take one message.
constexpr auto kMailTimeout = 60s;

std::string_view Trimmed(std::string_view Text)
{
    const size_t First = Text.find_first_not_of(" \t");
    if (First == std::string_view::npos)
        return {};
    return Text.substr(First, Text.find_last_not_of(" \t") - First + 1);
}

// The configured program with its options and "-i -t" when they are not
// among them; empty when none is configured.
std::vector<std::string> MailProgram()
{
    const char* Line = std::getenv(kMailProgramVar);
    std::vector<std::string> Argv = os::SplitCommandLine(Line ? Line : "");
    if (Argv.empty())
        return Argv;
    for (const char* Option : {"-i", "-t"})
        if (std::find(Argv.begin() + 1, Argv.end(), Option) == Argv.end())
            Argv.emplace_back(Option);
    return Argv;
}

bool ReadAttachment(const char* Path, MailAttachment& Out)
{
    std::error_code Error;
    if (!std::filesystem::is_regular_file(Path, Error))
        return false;
    std::ifstream In(Path, std::ios::binary);
    if (!In)
        return false;
    Out.Bytes.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    Out.Name = std::filesystem::path(Path).filename().string();
    return !In.bad() && !Out.Name.empty();
}

// A boundary that differs between messages of one run.
std::string NewBoundary()
{
    static std::atomic<unsigned> Serial{0};
    return "=_zolvex_" + std::to_string(std::time(nullptr)) + "_" + std::to_string(++Serial);
}

int Refused(const char* Why)
{
    TraceMsg(0, "SendMapiMail: %s; nothing is sent\n", Why);
    return MAPIMAIL_SEND_FAILED;
}

} // namespace

int SendMapiMail(const char* Recipient, const char* Subject, const char* Note, const char* Attachment)
{
    const std::vector<std::string> Program = MailProgram();
    if (Program.empty())
        return MAPIMAIL_NOT_ENABLED;
    const std::string_view To = Trimmed(Recipient ? Recipient : "");
    if (!IsSafeMailAddress(To))
        return Refused("the recipient is no single mail address");
    if (!IsSafeMailSubject(Subject ? Subject : ""))
        return Refused("the subject holds a line break");
    MailAttachment File;
    const bool WithFile = Attachment && *Attachment;
    if (WithFile && !ReadAttachment(Attachment, File)) {
        TraceMsg(0, "SendMapiMail: the attachment \"%s\" cannot be read; nothing is sent\n", Attachment);
        return MAPIMAIL_SEND_FAILED;
    }
    const std::string Message =
        BuildMailMessage(To, Subject ? Subject : "", Note ? Note : "", WithFile ? &File : nullptr, NewBoundary());
    const os::FedProcessResult Run = os::RunProcessWithInput(Program, {}, Message, kMailTimeout);
    if (!Run.run.started) {
        TraceMsg(0, "SendMapiMail: %s\n", Run.run.error.c_str());
        return MAPIMAIL_NO_PROGRAM;
    }
    if (Run.run.exitCode == 0 && Run.inputWritten)
        return MAPIMAIL_SENT;
    TraceMsg(0, "SendMapiMail: %s failed (exit %d, signal %d%s%s)\n%s\n", Program.front().c_str(),
             Run.run.exitCode, Run.run.signal, Run.inputWritten ? "" : ", the message was not read whole",
             Run.run.timedOut ? ", stopped after the time limit" : "", Run.output.c_str());
    return MAPIMAIL_SEND_FAILED;
}
