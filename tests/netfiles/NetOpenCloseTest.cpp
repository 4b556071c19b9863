// Opening and closing the open network: the open network opened again,
// a network another instance (a second process of this user) holds, closing
// a named network, the windows closed with the network, the name file and
// the recovery copy written while a network is open.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/netfiles/NetRecovery.h"
#include "SOURCE/netfiles/NetViewsReset.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/dialogs/OpenNetDlg.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "platform/kit/FileDialogs.h"
#include "platform/os/InstanceChannel.h"
#include "platform/os/Process.h"
#include "tests/netfiles/NetFilesFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A headless child window that records when it is closed.
class RecordingWin : public CKyxChildWin {
public:
    RecordingWin(int kind, std::vector<int>& closed) : mKind(kind), mClosed(closed) {}
    ~RecordingWin() override { mClosed.push_back(mKind); }
    int WinType() const override { return mKind; }

private:
    int mKind;
    std::vector<int>& mClosed;
};

class NetOpenCloseTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        mRuntime = mScratch.path() / "run";
        fs::create_directories(mRuntime);
        const char* before = std::getenv("XDG_RUNTIME_DIR");
        mRuntimeBefore = before ? std::optional<std::string>(before) : std::nullopt;
        setenv("XDG_RUNTIME_DIR", mRuntime.c_str(), 1);
        InitLogTypes();
        MakeNetwork(mDir);
    }

    void TearDown() override
    {
        // Each second instance ends once it sees its stop file; the scratch
        // directory goes only after that.
        for (const auto& [pid, ready] : mPeers) {
            std::ofstream(ready.string() + ".stop") << "stop";
            for (int i = 0; i < 250 && os::ProcessAlive(pid); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        mPeers.clear();
        gSubWinMgr.DeleteAll();
        if (mNetz && mNetz->mIsOpen)
            mNetz->CloseNetwork();
        FreeLogTypes();
        if (mRuntimeBefore)
            setenv("XDG_RUNTIME_DIR", mRuntimeBefore->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        NetFilesFixture::TearDown();
    }

    // Starts a second instance that confirms with 1105 and answers `code`
    // when asked for the network path.
    void StartPeer(const std::string& path, int code)
    {
        const fs::path ready = mScratch.path() / ("peer" + std::to_string(mPeers.size()));
        const fs::path dir = os::InstanceChannelDir(GetUserDataDir() / "Temp");
        const int pid =
            os::StartProcess({INSTANCE_PEER, dir.string(), path, std::to_string(code), ready.string()}, mScratch.path());
        ASSERT_GT(pid, 0);
        mPeers.emplace_back(pid, ready);
        for (int i = 0; i < 300 && !fs::exists(ready); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(fs::exists(ready)) << "the second instance did not start";
    }

    fs::path mRuntime;
    std::optional<std::string> mRuntimeBefore;
    std::vector<std::pair<int, fs::path>> mPeers;
};

TEST_F(NetOpenCloseTest, TheOpenNetworkOpenedAgainStaysAsItIs)
{
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    ASSERT_EQ(1, mNetz->mIsOpen);
    std::vector<int> closed;
    gSubWinMgr.AddSub(std::make_unique<RecordingWin>(8, closed));
    const size_t mark = TraceText().size();
    EXPECT_EQ(0, OpenNetEx("test", mDir / "", 1));
    EXPECT_EQ(1, mNetz->mIsOpen);
    EXPECT_EQ(0, mNetz->IsReadOnly());
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(std::string::npos, TraceText().substr(mark).find("Closing Network"));
    gSubWinMgr.DeleteAll();
}

TEST_F(NetOpenCloseTest, AFailedOpenIsNoSuccess)
{
    EXPECT_EQ(-1, OpenNet("NONE", mDir));
    EXPECT_EQ(0, mNetz->mIsOpen);
}

// The open dialog starts in the directory of the network opened last; a
// failed open leaves that alone.
TEST_F(NetOpenCloseTest, AnOpenedNetworkIsRememberedAsTheLastOne)
{
    const FileSpec before = gApplSetup.LastNetzSpec;
    gApplSetup.LastNetzSpec = FileSpec{};
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    EXPECT_STREQ("TEST", gApplSetup.LastNetzSpec.name);
    EXPECT_EQ(mDir, fs::path(gApplSetup.LastNetzSpec.dirPath));
    EXPECT_EQ(-1, OpenNet("NONE", mScratch.path()));
    EXPECT_STREQ("TEST", gApplSetup.LastNetzSpec.name);
    EXPECT_EQ(mDir, fs::path(gApplSetup.LastNetzSpec.dirPath));
    gApplSetup.LastNetzSpec = before;
}

TEST_F(NetOpenCloseTest, ANetworkAnotherInstanceHoldsIsNotOpenedHere)
{
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    const fs::path other = mScratch.path() / "Other";
    fs::create_directories(other);
    MakeNetwork(other, "NETZ2");
    // The holder confirms with a message of its own to this instance.
    ASSERT_EQ(0, StartInstanceChannel());
    StartPeer((other / "NETZ2").string(), 7);
    Interactive();
    EXPECT_EQ(1, OpenNetEx("NETZ2", other, 0));
    EXPECT_EQ(1, mNetz->mIsOpen);
    EXPECT_STREQ("TEST", mNetz->NetName());
    EXPECT_EQ(1, IsOpenInOtherInstance("NETZ2", other));
    EXPECT_EQ(0, IsOpenInOtherInstance("TEST", mDir));
    // The close query is answered by the running instance.
    EXPECT_EQ(1, SendDDEMessage(1, INSTANCE_CLOSE_QUERY, ""));
    // In batch mode no instance is asked.
    gBatchMode = 1;
    EXPECT_EQ(0, IsOpenInOtherInstance("NETZ2", other));
    StopInstanceChannel();
    EXPECT_NE(std::string::npos, TraceText().find("IsOpenInOtherInstance " + (other / "NETZ2").string()));
}

TEST_F(NetOpenCloseTest, TheOpenCommandOpensOnlyAUsableOtherNetwork)
{
    const fs::path other = mScratch.path() / "Other";
    fs::create_directories(other);
    MakeNetwork(other, "NETZ2");
    const fs::path broken = mScratch.path() / "Broken";
    fs::create_directories(broken);
    MakeNetwork(broken, "ALT", "kein Netz");
    Interactive();
    kit::PushFileDialogAnswer(FL_CHOSEN, {(mDir / "TEST.ZLX").string()});
    EXPECT_EQ(0, OpenNetDialog(1));
    ASSERT_EQ(1, mNetz->mIsOpen);
    std::vector<int> closed;
    gSubWinMgr.AddSub(std::make_unique<RecordingWin>(8, closed));
    // The open network chosen again: nothing happens.
    kit::PushFileDialogAnswer(FL_CHOSEN, {(mDir / "TEST.ZLX").string()});
    EXPECT_EQ(0, OpenNetCommand());
    EXPECT_TRUE(closed.empty());
    // A directory without a usable network: the open one stays.
    kit::PushFileDialogAnswer(FL_CHOSEN, {(broken / "ALT.ZLX").string()});
    EXPECT_EQ(0, OpenNetDialog(1));
    EXPECT_STREQ("TEST", mNetz->NetName());
    EXPECT_TRUE(closed.empty());
    // Cancelled: nothing.
    kit::PushFileDialogAnswer(FL_CANCELLED);
    EXPECT_NE(0, OpenNetDialog(0));
    EXPECT_STREQ("TEST", mNetz->NetName());
    // Another network: the windows of the open one close first.
    kit::PushFileDialogAnswer(FL_CHOSEN, {(other / "NETZ2.ZLX").string()});
    EXPECT_EQ(0, OpenNetDialog(1));
    EXPECT_STREQ("NETZ2", mNetz->NetName());
    EXPECT_EQ(std::vector<int>{8}, closed);
}

// What this instance answers the others: every message gets 1, and only
// the question for the network open here (name in any case) brings this
// instance to the front with a confirmation.
TEST_F(NetOpenCloseTest, ThisInstanceAnswersForItsOpenNetwork)
{
    auto confirms = [this](const fs::path& path) {
        const size_t mark = TraceText().size();
        int answer = 0;
        HandleCopyData(INSTANCE_SHOW_IF_OPEN, path.c_str(), answer);
        EXPECT_EQ(1, answer);
        return TraceText().find("Sending INSTANCE_CONFIRM_SHOW", mark) != std::string::npos;
    };
    EXPECT_FALSE(confirms(mDir / "TEST"));
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    EXPECT_TRUE(confirms(mDir / "test"));
    EXPECT_FALSE(confirms(mDir / "OTHER"));
    EXPECT_FALSE(confirms(mScratch.path() / "TEST"));
}

// The network's path is one argument of the new instance, whatever it
// holds: no shell ever splits or runs it.
TEST_F(NetOpenCloseTest, ANewInstanceGetsThePathAsOneArgument)
{
    const fs::path dir = mScratch.path() / "Netz mit \"Blank\"; rm -rf $HOME";
    fs::create_directories(dir);
    EXPECT_EQ((std::vector<std::string>{"/N=" + (dir / "A B").string()}), NewInstanceArguments("A B", dir, 0));
    EXPECT_EQ((std::vector<std::string>{"/N=" + (dir / "A").string(), "/ReadOnly"}),
              NewInstanceArguments("A", dir, 1));
}

// The open dialog answered "new instance" (and read-only) while a network
// is open here: the peer program starts with the path and /ReadOnly as two
// arguments of their own, and the network here stays open.
TEST_F(NetOpenCloseTest, TheOpenDialogStartsANewInstanceForTheChosenNetwork)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    const fs::path other = mScratch.path() / "Ander Netz";
    fs::create_directories(other);
    MakeNetwork(other, "NETZ2");
    const fs::path savedAppl = gApplSetup.APPLDir;
    gApplSetup.APPLDir = mScratch.path() / "prog"; // the new instance works in the scratch directory
    SetInstanceProgram(INSTANCE_PEER);
    Interactive();
    kit::PushFileDialogScript([&](const kit::FileDialogRequest&) {
        for (const int box : {NETDLG_NEWINSTANCE, NETDLG_READONLY}) {
            EVENT ev = MakeEvent(E_CONTROL);
            ev.v.ctl.id = short(box);
            xvt_win_dispatch_event(NetDlgPanel(), &ev);
        }
        return kit::FileDialogAnswer{FL_CHOSEN, {(other / "NETZ2.ZLX").string()}};
    });
    const int result = OpenNetDialog(0);
    SetInstanceProgram({});
    gApplSetup.APPLDir = savedAppl;
    xvt_app_destroy();
    EXPECT_EQ(0, result);
    EXPECT_EQ(1, mNetz->mIsOpen);
    EXPECT_STREQ("TEST", mNetz->NetName());
    const fs::path args = mScratch.path() / "instance-args.txt";
    // A started program can take long on a loaded machine: wait up to a
    // minute for its file.
    for (int i = 0; i < 3000 && !fs::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(args);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const auto path = std::find(lines.begin(), lines.end(), "/N=" + (other / "NETZ2").string());
    ASSERT_NE(lines.end(), path) << "the peer did not start with the path as one argument";
    ASSERT_NE(lines.end(), path + 1);
    EXPECT_EQ("/ReadOnly", *(path + 1));
}

TEST_F(NetOpenCloseTest, ClosingANamedNetwork)
{
    EXPECT_EQ(0, CloseNetIfOpen("TEST", mDir, 1));
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    Interactive();
    EXPECT_EQ(0, CloseNetIfOpen("OTHER", mDir, 1));
    EXPECT_EQ(0, CloseNetIfOpen("TEST", mScratch.path(), 1));
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    EXPECT_EQ(1, CloseNetIfOpen("test", mDir, 0));
    EXPECT_EQ(1, mNetz->mIsOpen);
    kit::PushScriptedAnswer(1); // no
    EXPECT_EQ(1, AskCloseNetIfOpen("TEST", mDir));
    EXPECT_EQ(1, mNetz->mIsOpen);
    kit::PushScriptedAnswer(0); // yes
    EXPECT_EQ(0, AskCloseNetIfOpen("TEST", mDir));
    EXPECT_EQ(0, mNetz->mIsOpen);
}

TEST_F(NetOpenCloseTest, TheNetworksWindowsCloseInTheirOrder)
{
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    std::vector<int> closed;
    for (const int kind : {11, 3, 6, 14, 10, 12, 13, 8, 2, 11, 8})
        gSubWinMgr.AddSub(std::make_unique<RecordingWin>(kind, closed), 1);
    CloseNetAndWindows();
    EXPECT_EQ((std::vector<int>{8, 8, 13, 12, 10, 14, 6, 11, 11}), closed);
    EXPECT_EQ(0, mNetz->mIsOpen);
    EXPECT_EQ(0, gApplState.Closing);
    // The legend and the overview map stay.
    EXPECT_EQ(2, gSubWinMgr.WinCount());
    EXPECT_EQ(0, ResetNetViews());
    EXPECT_EQ(2, gSubWinMgr.WinCount());
    gSubWinMgr.DeleteAll();
}

TEST_F(NetOpenCloseTest, TheNameFileHoldsExactlyThePathOfTheOpenNetwork)
{
    const fs::path temp = GetUserDataDir() / "Temp";
    fs::create_directories(temp);
    std::ofstream(temp / "NETNAME.TXT") << "previous";
    std::ofstream(temp / "NETNAME.OLD") << "oldest";
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    // The open wrote it; written again it is the same.
    EXPECT_EQ((mDir / "TEST").string(), Read(temp / "NETNAME.TXT"));
    EXPECT_EQ("previous", Read(temp / "NETNAME.OLD"));
    ASSERT_EQ(0, WriteNetNameFile());
    EXPECT_EQ((mDir / "TEST").string(), Read(temp / "NETNAME.TXT"));
    EXPECT_EQ((mDir / "TEST").string(), Read(temp / "NETNAME.OLD"));
}

TEST_F(NetOpenCloseTest, ANameFileThatCannotBeWrittenIsAFailure)
{
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    const fs::path temp = GetUserDataDir() / "Temp";
    Interactive();
    kit::TakeQuestionLog();
    {
        // The path does not fit: the write fails part way.
        zlxtest::FileSizeLimit limit(4);
        EXPECT_EQ(-1, WriteNetNameFile());
    }
    // The failure is shown with the file's path.
    std::string shown;
    for (const std::string& line : kit::TakeQuestionLog())
        shown += line + "\n";
    EXPECT_NE(std::string::npos, shown.find("NETNAME.TXT")) << shown;
    // A directory in the file's place.
    fs::remove(temp / "NETNAME.OLD");
    fs::create_directories(temp / "NETNAME.OLD" / "inside");
    fs::remove(temp / "NETNAME.TXT");
    fs::create_directories(temp / "NETNAME.TXT" / "inside");
    EXPECT_EQ(-1, WriteNetNameFile());
}

// A node changed and one appended in memory, and the node table cannot
// grow when the network closes: the user is told which table was not
// written and how many records it holds, the old table is there byte for
// byte, and no copy is left beside it.
TEST_F(NetOpenCloseTest, ATableThatCannotBeWrittenAtCloseIsNamedAndKept)
{
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    const fs::path nodes = mDir / "KTEST.DBF";
    const fs::path before = mScratch.path() / "KTEST.before";
    fs::copy_file(nodes, before);
    CKyxDbObj* db = HoldNodesInMemory();
    ASSERT_EQ(0, db->ReadRec(0));
    db->PutText(1, "K9");
    ASSERT_EQ(0, db->Append(0, 0));
    db->PutText(1, "K3");
    ASSERT_EQ(1, db->IsCacheUsed());
    mNetz->mDBModified = 1;
    // The trace file is past the limit too: what the user is shown is
    // taken from the kit as it is shown (quotes escaped).
    Interactive();
    std::string shown;
    kit::SetQuestionLogSink([&shown](std::string_view line) { shown += std::string(line) + "\n"; });
    {
        zlxtest::FileSizeLimit limit(fs::file_size(nodes));
        mNetz->CloseNetwork();
    }
    kit::SetQuestionLogSink({});
    EXPECT_NE(std::string::npos, shown.find(nodes.string() + "\\\" konnte beim Schlie")) << shown;
    EXPECT_NE(std::string::npos, shown.find("3 Datens")) << shown;
    EXPECT_TRUE(SameBytes(nodes, before));
    for (const auto& e : fs::directory_iterator(mDir))
        EXPECT_EQ(std::string::npos, e.path().filename().string().find(".closing")) << e.path();
}

TEST_F(NetOpenCloseTest, TheRecoveryCopyIsIdenticalAndTouchesNothing)
{
    EXPECT_EQ(0, SaveNetworkRecoveryCopy());
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(mDir))
        before[e.path().filename().string()] = Read(e.path());
    ASSERT_EQ(0, SaveNetworkRecoveryCopy());
    fs::path copy;
    for (const auto& e : fs::directory_iterator(gApplSetup.TEMPDir))
        if (e.is_directory() && e.path().filename().string().rfind("Recovery_", 0) == 0)
            copy = e.path();
    ASSERT_FALSE(copy.empty());
    EXPECT_NE(std::string::npos, TraceText().find(copy.string()));
    for (const char* f : {"TEST.ZLX", "GTEST.DBF", "KTEST.DBF", "STEST.DBF"})
        EXPECT_TRUE(SameBytes(mDir / f, copy / f)) << f;
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(bytes, Read(mDir / name)) << name;
    // A second copy goes into a directory of its own.
    ASSERT_EQ(0, SaveNetworkRecoveryCopy());
    int copies = 0;
    for (const auto& e : fs::directory_iterator(gApplSetup.TEMPDir))
        copies += e.is_directory() && e.path().filename().string().rfind("Recovery_", 0) == 0;
    EXPECT_EQ(2, copies);
    // No place for a copy: a failure, never a success.
    const fs::path temp = gApplSetup.TEMPDir;
    gApplSetup.TEMPDir = mDir / "TEST.ZLX";
    EXPECT_EQ(-1, SaveNetworkRecoveryCopy());
    gApplSetup.TEMPDir = temp;
    EXPECT_NE(std::string::npos, TraceText().find("Recovery copy of network \"TEST\" NOT written"));
}

// A table the open network lacks is made from the master of its medium;
// the archive of the general parameters starts without records and with
// the time column of the standard definitions.
TEST_F(NetOpenCloseTest, AMissingTableIsMadeFromTheMediumsMaster)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CDefaultFldDefList defs(2);
    defs[0].Ref = CFldRef("TIME", 0);
    defs[0].DbTyp = 'C';
    defs[0].Len = 14;
    std::snprintf(defs[0].Text, sizeof defs[0].Text, "%s", "Zeit");
    gElementMngr->Get(0)->SetDefaultFldDefs(std::move(defs));
    fs::path waterDir;
    fs::create_directories(gApplSetup.MASTERDir);
    ASSERT_NE(nullptr, GetMediumDir(&gApplSetup.MASTERDir, waterDir, 'W'));
    MakeTable(waterDir, "NETZPARA.DBF", {"MEDI:C:1", "KTEX:C:40"}, {{"W", "Vorlage"}});
    MakeTable(waterDir, "STRECKE.DBF", {"ANFNAM:C:20", "ENDNAM:C:20"}, {{"A", "B"}});
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    fs::remove(mDir / "STEST.DBF");
    EXPECT_EQ(0, CopyMasterFileToNet(2));
    EXPECT_TRUE(SameBytes(waterDir / "STRECKE.DBF", mDir / "STEST.DBF"));
    ASSERT_EQ(0, CopyMasterFileToNet(76));
    const std::string archive = zlxtest::ReadDbfWithDbfread(mDir / "GTEST.RLT");
    EXPECT_NE(std::string::npos, archive.find("F MEDI C 1 0")) << archive;
    EXPECT_NE(std::string::npos, archive.find("F TIME C 14 0")) << archive;
    EXPECT_EQ(std::string::npos, archive.find("\nR")) << archive;
    EXPECT_EQ(std::string::npos, archive.find("\nD")) << archive;
}

} // namespace
