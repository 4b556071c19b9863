// E-mail through the configured mail program: nothing without a
// configuration, a missing program, refused recipients and subjects that
// never reach the program, a failing program, and real mails sent by
// msmtp to a local SMTP server (aiosmtpd) and read back with python's
// email parser.
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/MapiMail.h"
#include "platform/os/Process.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"
#include "tests/support/SmtpSink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// Sets the mail program for one test and puts the previous setting back.
class MailProgramSetting {
public:
    MailProgramSetting()
    {
        if (const char* Old = std::getenv(kMailProgramVar))
            mOld = Old;
        unsetenv(kMailProgramVar);
    }
    ~MailProgramSetting()
    {
        if (mOld)
            setenv(kMailProgramVar, mOld->c_str(), 1);
        else
            unsetenv(kMailProgramVar);
    }
    void Set(const std::string& Line) { setenv(kMailProgramVar, Line.c_str(), 1); }

private:
    std::optional<std::string> mOld;
};

class MapiMail : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
    }
    // A mail program that only leaves a marker file when it runs.
    std::string MarkerProgram() const
    {
        return std::string("\"") + zlxtest::kPython + "\" -c \"import sys; sys.stdin.read(); open(r'" + Marker().string() +
               "', 'w').write('ran')\"";
    }
    fs::path Marker() const { return mScratch / "mailer-ran"; }

    MailProgramSetting mSetting;
};

TEST_F(MapiMail, WithoutConfiguredProgramNothingIsSent)
{
    EXPECT_EQ(SendMapiMail("a@b.de", "Betreff", "Text", nullptr), MAPIMAIL_NOT_ENABLED);
    mSetting.Set("   ");
    EXPECT_EQ(SendMapiMail("a@b.de", "Betreff", "Text", nullptr), MAPIMAIL_NOT_ENABLED);
}

TEST_F(MapiMail, MissingProgramGivesTwo)
{
    mSetting.Set("\"" + (mScratch / "no such" / "msmtp").string() + "\" -a work");
    EXPECT_EQ(SendMapiMail("a@b.de", "Betreff", "Text", nullptr), MAPIMAIL_NO_PROGRAM);
    EXPECT_NE(TraceText().find("no such"), std::string::npos) << TraceText();
}

TEST_F(MapiMail, UnsafeRecipientOrSubjectIsRefusedBeforeAnythingRuns)
{
    mSetting.Set(MarkerProgram());
    struct Case {
        const char* Recipient;
        const char* Subject;
    };
    const Case Cases[] = {
        {"a@b.de\r\nBcc: c@d.de", "Betreff"},
        {"a@b.de\nBcc: c@d.de", "Betreff"},
        {"-oQ/tmp/x@b.de", "Betreff"},
        {"a@b.de, c@d.de", "Betreff"},
        {"a@b.de>\"x\" <c@d.de", "Betreff"},
        {"", "Betreff"},
        {"a@b.de", "Betreff\r\nBcc: c@d.de"},
        {"a@b.de", "Betreff\rX"},
        {"a@b.de", "Betreff\nX"},
    };
    for (const Case& c : Cases) {
        EXPECT_EQ(SendMapiMail(c.Recipient, c.Subject, "Text", nullptr), MAPIMAIL_SEND_FAILED) << c.Recipient;
        EXPECT_FALSE(fs::exists(Marker())) << c.Recipient << " / " << c.Subject;
    }
    // The same program runs for a proper mail, with blanks around the
    // address taken away.
    EXPECT_EQ(SendMapiMail("  a@b.de ", "Betreff", "Text", nullptr), MAPIMAIL_SENT);
    EXPECT_TRUE(fs::exists(Marker()));
}

TEST_F(MapiMail, FailingProgramOrUnreadableAttachmentGivesFour)
{
    mSetting.Set(std::string("\"") + zlxtest::kPython + "\" -c \"import sys; sys.stdin.read(); print('kaputt'); sys.exit(3)\"");
    EXPECT_EQ(SendMapiMail("a@b.de", "Betreff", "Text", nullptr), MAPIMAIL_SEND_FAILED);
    EXPECT_NE(TraceText().find("kaputt"), std::string::npos) << TraceText();

    mSetting.Set(MarkerProgram());
    EXPECT_EQ(SendMapiMail("a@b.de", "Betreff", "Text", (mScratch / "fehlt.txt").c_str()), MAPIMAIL_SEND_FAILED);
    EXPECT_EQ(SendMapiMail("a@b.de", "Betreff", "Text", mScratch.path().c_str()), MAPIMAIL_SEND_FAILED);
    EXPECT_FALSE(fs::exists(Marker()));
}

size_t Count(const std::string& Text, const std::string& Part)
{
    size_t n = 0;
    for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
        ++n;
    return n;
}

TEST_F(MapiMail, MsmtpDeliversRecipientSubjectTextAndOneAttachment)
{
    ZLX_REQUIRE_SMTP_SINK();
    const fs::path Dir = mScratch / "smtp";
    zlxtest::SmtpSink Sink(Dir);
    ASSERT_FALSE(Sink.Port().empty()) << "the SMTP server did not start";
    const fs::path Conf = mScratch / "msmtprc";
    mSetting.Set(Sink.MsmtpLine(Conf));

    // Code page 1252 texts, a line of one dot, a line starting "From ",
    // blanks at a line's end, a long line, CR LF line ends.
    const std::string Note = "Lauf beendet: \xe4\xf6\xfc\xdf \x80\r\n.\r\nFrom der Zentrale \n" +
                             std::string(150, 'x') + "=\nEnde";
    const std::string Bytes("PK\x03\x04\0\xff\r\n. \n", 11);
    const fs::path File = mScratch.write("Protokoll \xe4.bin", Bytes);
    ASSERT_EQ(SendMapiMail("leitstelle@example.org", "Import \xe4 fertig", Note.c_str(), File.c_str()), MAPIMAIL_SENT)
        << TraceText();
    const std::string First = zlxtest::ParseReceived(Dir, 1);
    EXPECT_NE(First.find("rcpt=leitstelle@example.org\n"), std::string::npos) << First;
    EXPECT_NE(First.find("to=1|leitstelle@example.org|leitstelle@example.org\n"), std::string::npos) << First;
    EXPECT_NE(First.find("subject=Import \xc3\xa4 fertig\n"), std::string::npos) << First;
    EXPECT_NE(First.find("multipart=1\n"), std::string::npos) << First;
    EXPECT_NE(First.find("part=text/plain|None|'Lauf beendet: \xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f \xe2\x82\xac\\n.\\n"
                         "From der Zentrale \\n" + std::string(150, 'x') + "=\\nEnde\\n'\n"),
              std::string::npos)
        << First;
    EXPECT_NE(First.find("part=application/octet-stream|Protokoll \xc3\xa4.bin|504b030400ff0d0a2e200a\n"),
              std::string::npos)
        << First;
    EXPECT_EQ(Count(First, "\npart="), 2u) << First;
    EXPECT_NE(First.find("defects=0\n"), std::string::npos) << First;

    // Without an attachment the mail is the text alone.
    ASSERT_EQ(SendMapiMail("leitstelle@example.org", "Kurz", "", nullptr), MAPIMAIL_SENT) << TraceText();
    const std::string Second = zlxtest::ParseReceived(Dir, 2);
    EXPECT_NE(Second.find("multipart=0\npart=text/plain|None|"), std::string::npos) << Second;
    EXPECT_EQ(Count(Second, "\npart="), 1u) << Second;

    // msmtp that cannot reach its server fails the send.
    mSetting.Set("msmtp -C \"" + Conf.string() + "\" --host=127.0.0.1 --port=1 --from=zolvex@localhost --auth=off "
                 "--tls=off");
    EXPECT_EQ(SendMapiMail("leitstelle@example.org", "Kurz", "", nullptr), MAPIMAIL_SEND_FAILED);
}

} // namespace
