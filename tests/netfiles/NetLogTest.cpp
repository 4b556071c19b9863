// The network log table: every field of a record, tables with fewer
// fields, texts stored as typed, the tool entries, and the comment asked
// once when a writable network is closed (a read-only one is left alone).
// Tables are made by python3-dbf and read back by dbfread.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/shell/OptionVars.h"
#include "tests/netfiles/NetFilesFixture.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <ctime>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class NetLogTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        MakeNetwork(mDir);
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        std::snprintf(gApplSetup.CurrentUserName, sizeof gApplSetup.CurrentUserName, "%s", "Planer");
    }

    void TearDown() override
    {
        if (mNetz && mNetz->mIsOpen) {
            gBatchMode = 1;
            mNetz->CloseNetwork();
        }
        xvt_app_destroy();
        NetFilesFixture::TearDown();
    }

    // The log table LTEST.DBF with the first Fields of the nine columns.
    fs::path MakeLog(int Fields)
    {
        static const char* const kCols[] = {"TEXT C(120)", "LEER C(10)", "NETZ C(20)",  "DATUM D",   "ZEIT C(8)",
                                            "BENUTZER C(20)", "NAME C(20)", "VERSION C(10)", "RECHNER C(64)"};
        std::string columns;
        for (int i = 0; i < Fields; ++i)
            columns += (i ? "; " : "") + std::string(kCols[i]);
        const fs::path path = mDir / "LTEST.DBF";
        const std::string script = "import dbf\nt = dbf.Table(r'" + path.string() + "', '" + columns +
                                   "', codepage='cp1252')\nt.open(dbf.READ_WRITE)\nt.close()\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
        return path;
    }

    // The records as dbfread gives them, without the field lines.
    static std::string Records(const fs::path& Path)
    {
        std::string all = zlxtest::ReadDbfWithDbfread(Path);
        std::string out;
        for (size_t p = 0; p < all.size();) {
            const size_t e = all.find('\n', p);
            const std::string line = all.substr(p, e - p);
            if (line.rfind("F ", 0) != 0)
                out += line + "\n";
            p = e == std::string::npos ? all.size() : e + 1;
        }
        return out;
    }

    static std::string Today()
    {
        char text[16];
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
        return text;
    }

    static std::string Host()
    {
        char name[256] = {};
        gethostname(name, sizeof name - 1);
        return name;
    }

    // Cuts the time (field 5) out of one record line and checks its form.
    static std::string WithoutTime(const std::string& Line)
    {
        size_t p = 0;
        for (int i = 0; i < 4; ++i)
            p = Line.find('|', p) + 1;
        const std::string time = Line.substr(p, 8);
        EXPECT_TRUE(time.size() == 8 && time[2] == ':' && time[5] == ':') << Line;
        return Line.substr(0, p) + "hh:mm:ss" + Line.substr(p + 8);
    }
};

TEST_F(NetLogTest, RecordsCarryEveryFieldAndTextsAsTyped)
{
    const fs::path log = MakeLog(9);
    ASSERT_EQ(0, WriteNetLog("TEST", mDir, "IMPORT", "%d Knoten aus %s", 12, "a.csv"));
    ASSERT_EQ(0, WriteNetLogEvent("TEST", mDir, 4, "%s", "50 % fertig, 100%s erreicht"));
    ASSERT_EQ(0, WriteNetLogEvent("TEST", mDir, 2, "ohne Namen"));
    ASSERT_EQ(0, WriteNetLogAction("TEST", mDir, 1));
    ASSERT_EQ(0, WriteNetLog("TEST", mDir, nullptr, nullptr));
    const std::string tail = "|Planer|";
    const std::string end = "|8.4.41|" + Host();
    const std::string head = "||TEST|" + Today() + "|hh:mm:ss";
    std::string lines = Records(log);
    std::string got;
    for (size_t p = 0; p < lines.size();) {
        const size_t e = lines.find('\n', p);
        got += WithoutTime(lines.substr(p, e - p)) + "\n";
        p = e + 1;
    }
    EXPECT_EQ("R 12 Knoten aus a.csv" + head + tail + "IMPORT" + end + "\n" +
                  "R 50 % fertig, 100%s erreicht" + head + tail + "ERSTELLT" + end + "\n" +
                  "R ohne Namen" + head + tail + end + "\n" +
                  "R " + head + tail + "UMBENANNT" + end + "\n" +
                  "R " + head + tail + end + "\n",
              got);
}

TEST_F(NetLogTest, ASevenFieldTableGetsNoVersionAndNoComputer)
{
    const fs::path log = MakeLog(7);
    ASSERT_EQ(0, WriteNetLogEvent("TEST", mDir, 3, "kurz"));
    EXPECT_EQ("R kurz||TEST|" + Today() + "|hh:mm:ss|Planer|BEARBEITET\n",
              WithoutTime(Records(log).substr(0, Records(log).size() - 1)) + "\n");
}

// Without a log table nothing is made and the write fails with a message.
TEST_F(NetLogTest, MissingLogTableIsReportedAndNotCreated)
{
    gTraceLevel = 2;
    EXPECT_EQ(-1, WriteNetLog("TEST", mDir, "X", "text"));
    EXPECT_FALSE(fs::exists(mDir / "LTEST.DBF"));
    // A table that cannot be written is first released from the table editor.
    EXPECT_NE(std::string::npos, TraceText().find("ReleaseDbfOfMngr(15)")) << TraceText();
    EXPECT_EQ(-1, WriteCurNetLog("X", "no network open"));
}

TEST_F(NetLogTest, ToolEntriesOfTheOpenNetwork)
{
    const fs::path log = MakeLog(9);
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    // Text 1922 is a menu label with a mnemonic mark and an ellipsis.
    ASSERT_EQ(0, WriteToolLog(1922, "maxLen = %.1f m: %d %s created", 2.5, 3, "Rohre"));
    ASSERT_EQ(0, WriteToolLog(1922, nullptr));
    ASSERT_EQ(0, WriteCurNetLog("ABGLEICH", "%s", std::string(300, 'x').c_str()));
    const std::string records = Records(log);
    EXPECT_EQ(0u, records.find("R Kommentar zum Netz : maxLen = 2.5 m: 3 Rohre created||TEST|")) << records;
    EXPECT_NE(std::string::npos, records.find("|Planer|TOOL|8.4.41|")) << records;
    EXPECT_NE(std::string::npos, records.find("R Kommentar zum Netz||TEST|")) << records;
    // The open network's entries are cut at 255 characters, the column
    // cuts them further to its width.
    EXPECT_NE(std::string::npos, records.find("R " + std::string(120, 'x') + "||TEST|")) << records;
}

// Closing a writable network with the option on asks the comment once and
// appends it as one record; the option follows the check box. A read-only
// network is closed without question and its log stays as it was.
TEST_F(NetLogTest, ClosingAsksTheCommentOnceForWritableNetworks)
{
    const fs::path log = MakeLog(9);
    const fs::path before = mScratch.path() / "LOG_BEFORE.DBF";
    gOptn.ShowLogEntryDlog = 1;
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    Interactive();
    int asked = 0;
    gApplState.HelpContext = 17;
    kit::PostToGuiThread([&asked] {
        const WINDOW win = NetLogCommentWin();
        ASSERT_NE(NULL_WIN, win);
        ++asked;
        EXPECT_EQ(2010900, gApplState.HelpContext);
        xvt_vobj_set_title(xvt_win_get_ctl(win, NETLOG_CTL_COMMENT), "Druckzone 3 um 5 % erh\xF6ht");
        EVENT ev{};
        ev.type = E_CONTROL;
        ev.v.ctl.id = NETLOG_CTL_ASKAGAIN;
        xvt_win_dispatch_event(win, &ev);
        ev.v.ctl.id = 1;
        xvt_win_dispatch_event(win, &ev);
    });
    mNetz->CloseNetwork();
    EXPECT_EQ(1, asked);
    EXPECT_EQ(17, gApplState.HelpContext);
    gApplState.HelpContext = 0;
    EXPECT_EQ(0, gOptn.ShowLogEntryDlog);
    const std::string records = Records(log);
    EXPECT_EQ(0u, records.find("R Druckzone 3 um 5 % erh\xC3\xB6ht||TEST|" + Today())) << records;
    EXPECT_EQ(std::string::npos, records.find('\n', records.find('\n') + 1)) << records;

    fs::copy_file(log, before);
    gOptn.ShowLogEntryDlog = 1;
    gBatchMode = 1;
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 1));
    Interactive();
    mNetz->CloseNetwork();
    EXPECT_TRUE(SameBytes(log, before));
    EXPECT_EQ(std::string::npos, TraceText().find("AskNetLogComment")) << TraceText();
}

// A network without its log table is closed without question and without
// a note, and no table is made; a log table that is there but does not open
// is closed with text 2242 alone, no report of the table engine about a
// file it could not open.
TEST_F(NetLogTest, MissingLogTableIsNotOpenedAndABrokenOneOnlyReported)
{
    gOptn.ShowLogEntryDlog = 1;
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    Interactive();
    kit::TakeQuestionLog();
    mNetz->CloseNetwork();
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    EXPECT_NE(std::string::npos, TraceText().find("AskNetLogComment: the network has no log table")) << TraceText();
    EXPECT_EQ(std::string::npos, TraceText().find(GetStr1(2242))) << TraceText();
    EXPECT_FALSE(fs::exists(mDir / "LTEST.DBF"));

    fs::create_directory(mDir / "LTEST.DBF");
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    Interactive();
    mNetz->CloseNetwork();
    EXPECT_NE(std::string::npos, TraceText().find(GetStr1(2242))) << TraceText();
    EXPECT_EQ(std::string::npos, TraceText().find("DBF error")) << TraceText();
}

// An empty comment with OK writes nothing but keeps the check box's state.
TEST_F(NetLogTest, EmptyCommentWritesNoRecord)
{
    const fs::path log = MakeLog(9);
    gOptn.ShowLogEntryDlog = 1;
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    Interactive();
    kit::PostToGuiThread([] {
        EVENT ev{};
        ev.type = E_CONTROL;
        ev.v.ctl.id = 1;
        xvt_win_dispatch_event(NetLogCommentWin(), &ev);
    });
    mNetz->CloseNetwork();
    EXPECT_EQ(1, gOptn.ShowLogEntryDlog);
    EXPECT_EQ("", Records(log));
}

} // namespace
