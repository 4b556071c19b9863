// Status e-mails: nothing without the option or an address, the result of
// the mail function in the trace line, and the subject and body a mail
// program receives for an internal error and for a log summary.
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/dialogs/StatusEmail.h"
#include "SOURCE/shell/MapiMail.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

class StatusEmail : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        mKeptOption = gOptnTool.SendStatusEmail;
        std::snprintf(mKeptAddress, sizeof mKeptAddress, "%s", gOptnTool.EmailAdress);
        if (const char* Old = std::getenv(kMailProgramVar))
            mKeptProgram = Old;
        unsetenv(kMailProgramVar);
    }
    void TearDown() override
    {
        gOptnTool.SendStatusEmail = mKeptOption;
        std::snprintf(gOptnTool.EmailAdress, sizeof gOptnTool.EmailAdress, "%s", mKeptAddress);
        if (mKeptProgram)
            setenv(kMailProgramVar, mKeptProgram->c_str(), 1);
        else
            unsetenv(kMailProgramVar);
        if (mMadeLogTypes)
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

    bool mMadeLogTypes = false;
    int mKeptOption = 0;
    char mKeptAddress[64] = {};
    std::optional<std::string> mKeptProgram;
};

TEST_F(StatusEmail, NothingIsSentWithoutOptionOrAddress)
{
    KeepMails();
    for (auto [On, Address] : {std::pair{0, "a@b.de"}, std::pair{1, ""}, std::pair{1, "  "}}) {
        Configure(On, Address);
        EXPECT_EQ(SendInternalErrorEmail("Fehler %d", 1), 0);
        EXPECT_EQ(SendLogStatusEmail(7, "Zusammenfassung"), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(Mail()));
    EXPECT_EQ(TraceText().find("StatusEmail versenden"), std::string::npos);
}

TEST_F(StatusEmail, WithoutMailProgramTheTraceShowsResultOne)
{
    Configure(1, "leitstelle@example.org");
    EXPECT_EQ(SendInternalErrorEmail("Fehler %d", 1), MAPIMAIL_NOT_ENABLED);
    EXPECT_NE(TraceText().find("#### StatusEmail versenden an \"***\" result:1\n"), std::string::npos) << TraceText();
    EXPECT_EQ(TraceText().find("leitstelle@example.org"), std::string::npos) << "the address stays private";
}

TEST_F(StatusEmail, InternalErrorAndLogSummaryReachTheMailProgram)
{
    Configure(1, "leitstelle@example.org");
    KeepMails();
    ASSERT_EQ(SendInternalErrorEmail("Zugriff %s fehlgeschlagen", "STRECKE.DBF"), MAPIMAIL_SENT) << TraceText();
    std::string Text = zlxtest::ScratchDir::read(Mail());
    EXPECT_NE(Text.find("Subject: ZOLVEX: Internal Error\n"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Zugriff STRECKE.DBF fehlgeschlagen"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Diese Nachricht hat ZOLVEX automatisch gesendet."), std::string::npos) << Text;
    EXPECT_NE(TraceText().find("result:0\n"), std::string::npos);

    if (!gLogTypes[7]) {
        InitLogTypes();
        mMadeLogTypes = true;
    }
    ASSERT_EQ(SendLogStatusEmail(7, "3 Tabellen reorganisiert"), MAPIMAIL_SENT) << TraceText();
    Text = zlxtest::ScratchDir::read(Mail());
    EXPECT_NE(Text.find("ZOLVEX Statusmeldung: "), std::string::npos) << Text;
    EXPECT_NE(Text.find("3 Tabellen reorganisiert"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Ende der Statusmeldung."), std::string::npos) << Text;
}

} // namespace
