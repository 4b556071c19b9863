// Messages, questions and error reports of the base services without the
// program's dialogs: what the defaults log, what they hand to the kit's
// question seam and what they answer, and that installed hooks get the
// finished texts. The fixture puts every hook back to its default, as in
// a program that installs none.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/SystemReports.h"
#include "SOURCE/base/UserMessages.h"
#include "platform/kit/Question.h"
#include "tests/base/BaseFixture.h"
#include "tests/base/ScopedHooks.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

class UserMessages : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        kit::TakeQuestionLog();
        BaseFixture::TearDown();
    }
    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const auto& line : lines)
            all += line + "\n";
        return all;
    }

    zlxtest::ScopedMessageHooks mMessages{MessageHooks{}};
    zlxtest::ScopedErrorHooks mErrors{InternalErrorHooks{}};
    zlxtest::ScopedNetworkHooks mNetwork{NetworkHooks{}};
};

TEST_F(UserMessages, BatchModeOnlyLogsAndTakesTheFirstButton)
{
    BaseMessage("Datei %s fehlt", "A.DBF");
    EXPECT_EQ(BaseAsk("~Ja", "~Nein", nullptr, nullptr, "Weiter?"), 0);
    EXPECT_EQ(BaseAsk(nullptr, "~Nein", nullptr, nullptr, "Nur zwei"), 1);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("==>> MessageDlog: \"Datei A.DBF fehlt\"\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("==>> Ask4 Dlog: \"Weiter?\"\n==> Auto Response Button 1: \"~Ja\"\n"), std::string::npos);
    EXPECT_NE(trace.find("==>> Ask4 Dlog: \"Nur zwei\"\n==> Auto Response Button 1: \"~Nein\"\n"), std::string::npos);
}

TEST_F(UserMessages, AttendedRunsGoThroughTheQuestionSeam)
{
    gBatchMode = 0;
    BaseMessageTxt(2350);
    kit::PushScriptedAnswer(2);
    EXPECT_EQ(BaseAsk("~Ja", "~Nein", "~Alle", nullptr, "Datei %d?", 7), 2);
    const std::string asked = Joined(kit::TakeQuestionLog());
    EXPECT_NE(asked.find("==>> Note: "), std::string::npos) << asked;
    EXPECT_NE(asked.find("==>> Ask: \"Datei 7?\" [&Ja|&Nein|&Alle] -> 2 (script)"), std::string::npos) << asked;
    EXPECT_NE(TraceText().find("==> User Response Button 3: \"~Alle\""), std::string::npos);

    // Unattended runs answer without the seam, as batch mode does.
    gUnattendedRun = 1;
    EXPECT_EQ(BaseAsk("~Ja", "~Nein", nullptr, nullptr, "Weiter?"), 0);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
}

TEST_F(UserMessages, InstalledHooksGetTheFinishedTexts)
{
    static std::string sShown;
    MessageHooks fake;
    fake.Message = [](const char* text) { sShown = text; };
    fake.Ask = [](const char*, const char* btn2, const char*, const char*, const char* text) {
        sShown = std::string(text) + "|" + btn2;
        return 1;
    };
    {
        zlxtest::ScopedMessageHooks installed(fake);
        BaseMessage("%d%% fertig", 50);
        EXPECT_EQ(sShown, "50% fertig");
        EXPECT_EQ(BaseAsk("a", "b", nullptr, nullptr, "Frage %s", "eins"), 1);
        EXPECT_EQ(sShown, "Frage eins|b");
        errno = ENOENT;
        EXPECT_EQ(MessageDlogLastError("Kann %s nicht lesen", "X.DBF"), ENOENT);
        EXPECT_EQ(sShown.rfind("Kann X.DBF nicht lesen (", 0), 0u) << sShown;
        EXPECT_EQ(errno, 0);
        EXPECT_EQ(MessageDlogLastError("Ohne Fehler"), 0);
        EXPECT_EQ(sShown, "Ohne Fehler");
    }
    // The defaults are back: the message goes to the trace file again.
    sShown.clear();
    BaseMessage("wieder frei");
    EXPECT_TRUE(sShown.empty());
    EXPECT_NE(TraceText().find("==>> MessageDlog: \"wieder frei\""), std::string::npos);
}

// Without the program's network files the error path says what it could
// not write instead of claiming a recovery copy or name file.
TEST_F(UserMessages, ErrorReportsWithoutNetworkFilesSayWhatWasNotWritten)
{
    gBatchMode = 0;
    kit::PushScriptedAnswer(0); // the error message
    kit::PushScriptedAnswer(2); // save the network
    kit::PushScriptedAnswer(0); // do not end the program
    EXPECT_EQ(InternalError("no network", 1, __FILE__, __LINE__), 0);
    EXPECT_NE(TraceText().find("*** No network open: no recovery copy needed\n"), std::string::npos) << TraceText();
    EXPECT_EQ(TraceText().find("after the error failed"), std::string::npos);

    NetworkHooks network;
    network.IsOpen = [] { return 1; };
    zlxtest::ScopedNetworkHooks open(network);
    kit::PushScriptedAnswer(0);
    kit::PushScriptedAnswer(2);
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(InternalError("open network", 2, __FILE__, __LINE__), 0);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("*** NETNAME.TXT not written: no network files are part of this program\n"),
              std::string::npos);
    EXPECT_NE(trace.find("*** Recovery copy NOT written: no network files are part of this program\n"),
              std::string::npos);
    EXPECT_NE(trace.find("*** Saving the network after the error failed (-1)"), std::string::npos);
}

// File errors frame a text that callers usually fetch with GetStr1, the
// buffer the frame itself is fetched into: the caller's text, the path and
// the system's reason all arrive, for every text slot.
TEST_F(UserMessages, FileErrorsKeepATextFetchedIntoTheFrameBuffer)
{
    static std::vector<std::string> sShown;
    sShown.clear();
    MessageHooks fake;
    fake.Message = [](const char* text) { sShown.emplace_back(text); };
    zlxtest::ScopedMessageHooks installed(fake);
    const std::string table = GetStr2(2229);
    const std::string missing = GetStr2(1341);
    const std::string shown = ":\n\"/cfg/SymLeg.dbf\" (" + std::string(std::strerror(ENOENT)) + ")";
    struct Case {
        const char* what;
        const char* (*fetch)(int);
        std::string shown;
    };
    const Case cases[] = {
        {"GetStr1", GetStr1, table + shown},
        {"another slot", GetStr3, table + shown},
        {"no text", nullptr, missing + shown},
    };
    for (const Case& c : cases) {
        errno = ENOENT;
        ReportFileError(c.fetch ? c.fetch(2229) : nullptr, "/cfg/SymLeg.dbf");
        ASSERT_FALSE(sShown.empty()) << c.what;
        EXPECT_EQ(sShown.back(), c.shown) << c.what;
    }
    errno = ENOENT;
    ReportFileErrorLog(GetStr1(2229), "/cfg/SymLeg.dbf");
    ASSERT_FALSE(sShown.empty());
    EXPECT_EQ(sShown.back().rfind("Fehler bei " + table + ":\n\"/cfg/SymLeg.dbf\" (", 0), 0u) << sShown.back();
}

} // namespace
