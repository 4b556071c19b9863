// Status e-mails: nothing without the option or an address (the message is
// still shown), the mail function's result in the trace line, the mails a
// real SMTP server receives through msmtp (recipient, subject, body,
// attachment, read back by Python's email parser), the option switched off
// by the end-of-run mail, refused addresses and subjects, and a failed
// result mail shown only to a user who can answer.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/dialogs/StatusEmail.h"
#include "SOURCE/imex/RunProtocol.h"
#include "SOURCE/shell/MapiMail.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "platform/kit/Question.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"
#include "tests/support/SmtpSink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr int kTxtRunKind = 20003; // "~Info..."
constexpr int kRunLog = 9;         // the import protocol stands for a run's protocol

class StatusEmail : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        InitLogTypes();
        mKeptOption = gOptnTool.SendStatusEmail;
        std::snprintf(mKeptAddress, sizeof mKeptAddress, "%s", gOptnTool.EmailAdress);
        if (const char* Old = std::getenv(kMailProgramVar))
            mKeptProgram = Old;
        unsetenv(kMailProgramVar);
        kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        gOptnTool.SendStatusEmail = mKeptOption;
        std::snprintf(gOptnTool.EmailAdress, sizeof gOptnTool.EmailAdress, "%s", mKeptAddress);
        if (mKeptProgram)
            setenv(kMailProgramVar, mKeptProgram->c_str(), 1);
        else
            unsetenv(kMailProgramVar);
        gApplState.WatchFolderRunning = 0;
        gRunProtocol = nullptr;
        gBatchMode = mKeptBatch;
        gUnattendedRun = 0;
        kit::TakeQuestionLog();
        FreeLogTypes();
        BaseFixture::TearDown();
    }
    void Configure(int On, const char* Address)
    {
        gOptnTool.SendStatusEmail = On;
        std::snprintf(gOptnTool.EmailAdress, sizeof gOptnTool.EmailAdress, "%s", Address);
    }
    // A mail program that keeps the message it reads in a file.
    void KeepMails()
    {
        const std::string Line = std::string("\"") + zlxtest::kPython + "\" -c \"import sys; open(r'" +
                                 Mail().string() + "', 'wb').write(sys.stdin.buffer.read())\"";
        setenv(kMailProgramVar, Line.c_str(), 1);
    }
    std::filesystem::path Mail() const { return mScratch / "mail.eml"; }
    static size_t Parts(const std::string& Parsed)
    {
        size_t n = 0;
        for (size_t at = Parsed.find("\npart="); at != std::string::npos; at = Parsed.find("\npart=", at + 1))
            ++n;
        return n;
    }
    size_t Count(const std::string& Part) const
    {
        const std::string Text = TraceText();
        size_t n = 0;
        for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
            ++n;
        return n;
    }

    int mKeptOption = 0;
    int mKeptBatch = gBatchMode;
    char mKeptAddress[64] = {};
    std::optional<std::string> mKeptProgram;
};

TEST_F(StatusEmail, NothingIsSentWithoutOptionOrAddressButTheMessageIsShown)
{
    KeepMails();
    for (auto [On, Address] : {std::pair{0, "a@b.de"}, std::pair{1, ""}, std::pair{1, "  "}}) {
        Configure(On, Address);
        EXPECT_EQ(SendInternalErrorEmail("Fehler %d", 1), 0);
        SendLogStatusEmail(7, "Zusammenfassung %d", 2);
        EXPECT_EQ(SendStatusEmail("Extra", 1, nullptr, "Nachricht %d", 3), 0);
        EXPECT_EQ(SendRunResultEmail(kTxtRunKind, "Detail"), 0);
        EXPECT_EQ(SendRunEndEmail(kTxtRunKind, nullptr, "Ende"), 0);
        EXPECT_EQ(gOptnTool.SendStatusEmail, On) << "the option stays as it was";
    }
    EXPECT_FALSE(std::filesystem::exists(Mail()));
    EXPECT_EQ(TraceText().find("StatusEmail versenden"), std::string::npos);
    // The status and log messages went to the message dialog every time.
    EXPECT_EQ(Count("==>> MessageDlog: \"Nachricht 3\""), 3u) << TraceText();
    EXPECT_EQ(Count("==>> MessageDlog: \"Zusammenfassung 2\""), 3u) << TraceText();

    // While a watch-folder job runs the message is not shown.
    gApplState.WatchFolderRunning = 1;
    EXPECT_EQ(SendStatusEmail(nullptr, 0, nullptr, "Im Auftrag"), 0);
    EXPECT_EQ(Count("Im Auftrag"), 0u);
}

TEST_F(StatusEmail, WithoutMailProgramTheTraceShowsResultOne)
{
    Configure(1, "leitstelle@example.org");
    EXPECT_EQ(SendInternalErrorEmail("Fehler %d", 1), MAPIMAIL_NOT_ENABLED);
    EXPECT_NE(TraceText().find("#### StatusEmail versenden an \"leitstelle@example.org\" result:1\n"),
              std::string::npos)
        << TraceText();
}

// What the SMTP server receives for each kind of mail.
TEST_F(StatusEmail, MailsReachTheServerWithSubjectBodyAndAttachment)
{
    ZLX_REQUIRE_SMTP_SINK();
    zlxtest::SmtpSink Sink(mScratch / "smtp");
    ASSERT_FALSE(Sink.Port().empty()) << "the SMTP server did not start";
    setenv(kMailProgramVar, Sink.MsmtpLine(mScratch / "msmtprc").c_str(), 1);
    Configure(1, "leitstelle@example.org");
    const std::string End = "--\\nDiese Nachricht hat ZOLVEX automatisch gesendet.\\n'\n";

    ASSERT_EQ(SendInternalErrorEmail("Zugriff %s fehlgeschlagen", "STRECKE.DBF"), MAPIMAIL_SENT) << TraceText();
    std::string Got = zlxtest::ParseReceived(Sink.Dir(), 1);
    EXPECT_NE(Got.find("rcpt=leitstelle@example.org\n"), std::string::npos) << Got;
    EXPECT_NE(Got.find("subject=ZOLVEX: Internal Error\n"), std::string::npos) << Got;
    EXPECT_NE(Got.find("multipart=0\npart=text/plain|None|'\\n"), std::string::npos) << Got;
    EXPECT_NE(Got.find(":\\n\\nZugriff STRECKE.DBF fehlgeschlagen\\n" + End), std::string::npos) << Got;

    // Framed, with an extra text (menu marks removed) and an attachment;
    // OEM umlauts of the message arrive as umlauts.
    const std::filesystem::path File = mScratch.write("Protokoll.txt", "Zeile 1\n");
    ASSERT_EQ(SendStatusEmail("~Import...", 1, File.c_str(), "3 S\x84tze"), MAPIMAIL_SENT) << TraceText();
    Got = zlxtest::ParseReceived(Sink.Dir(), 2);
    EXPECT_NE(Got.find("subject=ZOLVEX Statusmeldung: Import\n"), std::string::npos) << Got;
    EXPECT_NE(Got.find(":\\nZOLVEX Statusmeldung: Import\\n\\n3 S\xc3\xa4tze\\n\\nEnde der Statusmeldung.\\n\\n" + End),
              std::string::npos)
        << Got;
    EXPECT_NE(Got.find("part=application/octet-stream|Protokoll.txt|5a65696c6520310a\n"), std::string::npos) << Got;
    EXPECT_EQ(Parts(Got), 2u) << Got;

    // The end of a run: the option goes off, the protocol is attached.
    ASSERT_EQ(SendRunEndEmail(kTxtRunKind, File.c_str(), "%d Objekte", 12), MAPIMAIL_SENT) << TraceText();
    EXPECT_EQ(gOptnTool.SendStatusEmail, 0);
    Got = zlxtest::ParseReceived(Sink.Dir(), 3);
    EXPECT_NE(Got.find("subject=ZOLVEX: Info beendet\n"), std::string::npos) << Got;
    EXPECT_NE(Got.find(":\\n\\n12 Objekte\\n" + End), std::string::npos) << Got;
    EXPECT_NE(Got.find("part=application/octet-stream|Protokoll.txt|"), std::string::npos) << Got;
    EXPECT_EQ(Parts(Got), 2u) << Got;
    // Once off, a second end mail is not sent.
    EXPECT_EQ(SendRunEndEmail(kTxtRunKind, nullptr, "noch einmal"), 0);

    // The result of a run, with its detail; without a message the end mail
    // carries its subject.
    gOptnTool.SendStatusEmail = 1;
    ASSERT_EQ(SendRunResultEmail(kTxtRunKind, "alles gut"), MAPIMAIL_SENT) << TraceText();
    Got = zlxtest::ParseReceived(Sink.Dir(), 4);
    EXPECT_NE(Got.find("subject=ZOLVEX: Ergebnis von Info\n"), std::string::npos) << Got;
    EXPECT_NE(Got.find(":\\n\\nZOLVEX: Ergebnis von Info\\n\\nalles gut\\n\\n" + End), std::string::npos) << Got;
    ASSERT_EQ(SendRunEndEmail(kTxtRunKind, nullptr, "%s", ""), MAPIMAIL_SENT) << TraceText();
    Got = zlxtest::ParseReceived(Sink.Dir(), 5);
    EXPECT_NE(Got.find(":\\n\\nZOLVEX: Info beendet\\n" + End), std::string::npos) << Got;
    EXPECT_NE(Got.find("multipart=0\n"), std::string::npos) << Got;
}

// Line breaks in the address or the subject, and an address that would
// read as an option, never reach the mail program.
TEST_F(StatusEmail, LineBreaksAndOptionLikeAddressesAreRefused)
{
    KeepMails();
    struct Case {
        const char* Address;
        const char* Extra;
    } const Cases[] = {
        {"a@b.de\r\nBcc: c@d.de", "Import"},
        {"a@b.de\nBcc: c@d.de", "Import"},
        {"-oQ/tmp/x@b.de", "Import"},
        {"a@b.de", "Import\r\nBcc: c@d.de"},
        {"a@b.de", "Import\nX"},
    };
    for (const Case& c : Cases) {
        Configure(1, c.Address);
        EXPECT_EQ(SendStatusEmail(c.Extra, 0, nullptr, "Text"), MAPIMAIL_SEND_FAILED) << c.Address << c.Extra;
        EXPECT_FALSE(std::filesystem::exists(Mail())) << c.Address << c.Extra;
    }
    Configure(1, "a@b.de");
    EXPECT_EQ(SendStatusEmail("Import", 0, nullptr, "Text"), MAPIMAIL_SENT);
    EXPECT_TRUE(std::filesystem::exists(Mail()));
}

// A result mail that fails is shown to a user at the screen; in an
// unattended run nobody could answer, so it is only logged and written to
// the run protocol.
TEST_F(StatusEmail, FailedResultMailIsShownOnlyWhenAUserCanAnswer)
{
    Configure(1, "leitstelle@example.org");
    setenv(kMailProgramVar, (mScratch / "fehlt" / "msmtp").c_str(), 1);
    CLogFile run(kRunLog, 0, LOGF_NOTCURRENT);
    gRunProtocol = &run;
    gBatchMode = 0;
    gUnattendedRun = 1;
    EXPECT_EQ(SendRunResultEmail(kTxtRunKind, nullptr), MAPIMAIL_NO_PROGRAM);
    EXPECT_EQ(gUnattendedRun, 1);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    EXPECT_EQ(Count("Die Statusmail konnte nicht gesendet werden (Fehler 2)."), 1u) << TraceText();
    const std::string RunPath = run.MainPath();
    run.Close();
    gRunProtocol = nullptr;
    EXPECT_NE(zlxtest::ScratchDir::read(RunPath).find("Die Statusmail konnte nicht gesendet werden (Fehler 2)."),
              std::string::npos);

    gUnattendedRun = 0;
    EXPECT_EQ(SendRunResultEmail(kTxtRunKind, nullptr), MAPIMAIL_NO_PROGRAM);
    std::string Shown;
    for (const std::string& Line : kit::TakeQuestionLog())
        Shown += Line + "\n";
    EXPECT_NE(Shown.find("Die Statusmail konnte nicht gesendet werden (Fehler 2)."), std::string::npos) << Shown;
}

} // namespace
