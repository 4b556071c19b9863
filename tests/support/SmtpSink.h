// A local SMTP server (python3-aiosmtpd, tests/shell/smtp_sink.py) that
// keeps the mails it receives, msmtp pointed at it as the mail program,
// and Python's email parser reading a received mail back: the outside
// check of every mail the program sends.
#pragma once

#include "platform/os/Process.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace zlxtest {

// Waits up to ten seconds for a file to appear.
inline bool WaitForFile(const std::filesystem::path& File)
{
    using namespace std::chrono_literals;
    for (int i = 0; i < 1000 && !std::filesystem::exists(File); ++i)
        std::this_thread::sleep_for(10ms);
    return std::filesystem::exists(File);
}

inline bool HavePythonModule(const char* Module)
{
    std::string Out;
    return RunCapture({kPython, "-c", std::string("import ") + Module}, Out) == 0;
}

// The server, kept for one test: message n is Dir/n.eml with its envelope
// recipients in Dir/n.rcpt.
class SmtpSink {
public:
    explicit SmtpSink(const std::filesystem::path& Dir) : mDir(Dir)
    {
        std::filesystem::create_directories(Dir);
        const std::string Script = (SourceDir() / "tests/shell/smtp_sink.py").string();
        mPid = os::StartProcess({kPython, Script, Dir.string()}, {});
        if (mPid > 0 && WaitForFile(Dir / "port"))
            mPort = ScratchDir::read(Dir / "port");
    }
    // The server ends when it sees the stop file (or its folder goes).
    ~SmtpSink()
    {
        if (mPid > 0)
            std::ofstream(mDir / "stop").put('\n');
    }
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    const std::string& Port() const { return mPort; }
    const std::filesystem::path& Dir() const { return mDir; }

    // The mail program line of msmtp sending to this server, with an empty
    // configuration file of its own (Conf) so that nothing of the
    // machine's or the user's settings takes part.
    std::string MsmtpLine(const std::filesystem::path& Conf) const
    {
        std::ofstream(Conf).flush();
        std::filesystem::permissions(Conf, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        return "msmtp -C \"" + Conf.string() + "\" --host=127.0.0.1 --port=" + mPort +
               " --from=zolvex@localhost --auth=off --tls=off";
    }

private:
    std::filesystem::path mDir;
    int mPid = -1;
    std::string mPort;
};

// Python's reading of a received mail: envelope recipients, the To
// header's name and address, the subject, and per leaf part its type,
// file name and content (text, or the bytes in hex), and the parser's
// complaints.
inline constexpr const char* kParseMail = R"PY(
import email, email.policy, sys
raw = open(sys.argv[1], 'rb').read()
m = email.message_from_bytes(raw, policy=email.policy.default)
print('rcpt=' + open(sys.argv[2]).read().strip())
to = m['to'].addresses
print('to=%d|%s|%s' % (len(to), to[0].display_name, to[0].addr_spec))
print('subject=' + str(m['subject']))
print('multipart=%d' % m.is_multipart())
for p in m.walk():
    if p.is_multipart():
        continue
    c = p.get_content()
    if isinstance(c, str):
        c = c.replace('\r\n', '\n')
    print('part=%s|%s|%s' % (p.get_content_type(), p.get_filename(), c.hex() if isinstance(c, bytes) else repr(c)))
print('defects=%d' % sum(len(p.defects) for p in m.walk()))
)PY";

// Message No of the server in Dir as Python reads it; "no mail received"
// when it does not come within ten seconds.
inline std::string ParseReceived(const std::filesystem::path& Dir, int No)
{
    const std::filesystem::path Eml = Dir / (std::to_string(No) + ".eml");
    if (!WaitForFile(Eml))
        return "no mail received";
    std::string Out;
    const int Status =
        RunCapture({kPython, "-c", kParseMail, Eml.string(), (Dir / (std::to_string(No) + ".rcpt")).string()}, Out);
    return Status == 0 ? Out : "parser failed: " + Out;
}

} // namespace zlxtest

// Skips the test (or fails it under CI) when msmtp or python3-aiosmtpd is
// missing.
#define ZLX_REQUIRE_SMTP_SINK()                                                   \
    do {                                                                          \
        ZLX_REQUIRE_ORACLE("msmtp");                                              \
        if (!::zlxtest::HavePythonModule("aiosmtpd")) {                           \
            if (::zlxtest::InCI())                                                \
                FAIL() << "python3-aiosmtpd is missing; run scripts/setup";       \
            GTEST_SKIP() << "python3-aiosmtpd is not installed";                  \
        }                                                                         \
    } while (0)
