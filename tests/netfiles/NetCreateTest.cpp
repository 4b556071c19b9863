// Creating a network from the master tables of a medium, copying and
// renaming networks. The master and configuration tables are made by GDAL;
// the results are read back by dbfread and compared with cmp.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netfiles/NetCreate.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/netfiles/NetFilesFixture.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The columns of the log table up to the entry's name (field 7).
const std::vector<std::string> kLogSpecs = {"TEXT:C:60",  "LEER:C:10",  "NETZ:C:20", "DATUM:C:10",
                                            "ZEIT:C:8",   "BENUTZER:C:20", "NAME:C:20"};

class NetCreateTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mOldConfigDir = gApplSetup.CONFIGDir;
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        fs::create_directories(gApplSetup.CONFIGDir);
        fs::create_directories(gApplSetup.MASTERDir);
        gNewNetMedium = 'W';
        gMediaKeepNetData = 0;
    }

    void TearDown() override
    {
        if (mNetz && mNetz->mIsOpen) {
            gBatchMode = 1;
            mNetz->CloseNetwork();
        }
        gNewNetMedium = 0;
        gMediaKeepNetData = 0;
        // Later tests write their configuration where it was before.
        gApplSetup.CONFIGDir = mOldConfigDir;
        xvt_app_destroy();
        NetFilesFixture::TearDown();
    }

    // The master tables of medium `letter` whose general parameters carry
    // medium `tableMedium`.
    void MakeMasters(char letter, const std::string& tableMedium)
    {
        fs::path dir;
        ASSERT_NE(nullptr, GetMediumDir(&gApplSetup.MASTERDir, dir, letter));
        fs::create_directories(dir);
        MakeTable(dir, "NETZVOR.DBF", {"NETZNAME:C:20"}, {{"ZOLVEX"}});
        MakeTable(dir, "AKNOTEN.DBF", {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3"}, {});
        MakeTable(dir, "STRECKE.DBF", {"ANFNAM:C:20", "ENDNAM:C:20"}, {});
        // GDAL writes no logical columns: python3-dbf makes this one.
        MakeDbf(dir / "NETZPARA.DBF",
                "NETZNAME C(20); MEDI C(1); KTEX C(40); DRUCK N(8,2); NEWLAYER L; USESWMM5 L",
                "[('MASTER', '" + tableMedium + "', 'Vorlage', 1.0, False, False)]");
        MakeTable(dir, "ZLXLOG.DBF", kLogSpecs, {});
        mMasterDir = dir;
    }

    void MakeConfigTable()
    {
        MakeTable(gApplSetup.CONFIGDir, "ZOLVEX.DBF", {"KTEX:C:40", "DRUCK:N:8:2", "NETZNAME:C:20", "ANDERS:C:5"},
                  {{"Aus der Konfiguration", "4.50", "KONFIG", "x"}});
    }

    static std::string Dbf(const fs::path& p) { return zlxtest::ReadDbfWithDbfread(p); }
    std::string NewTrace(size_t from) const { return TraceText().substr(from); }

    fs::path mMasterDir;
    fs::path mOldConfigDir;
};

TEST_F(NetCreateTest, ANewNetworkGetsTheMastersTheNameAndTheConfigurationValues)
{
    MakeMasters('W', "W");
    MakeConfigTable();
    ASSERT_EQ(0, CreateNet("NEU", mDir, 0));
    EXPECT_TRUE(SameBytes(mMasterDir / "NETZVOR.DBF", mDir / "NEU.ZLX"));
    EXPECT_TRUE(SameBytes(mMasterDir / "AKNOTEN.DBF", mDir / "KNEU.DBF"));
    EXPECT_TRUE(SameBytes(mMasterDir / "STRECKE.DBF", mDir / "SNEU.DBF"));
    const std::string params = Dbf(mDir / "GNEU.DBF");
    // Field 1 holds the name even though the configuration has that column.
    EXPECT_NE(std::string::npos, params.find("R NEU|W|Aus der Konfiguration|4.5|True|True")) << params;
    const std::string log = Dbf(mDir / "LNEU.DBF");
    EXPECT_NE(std::string::npos, log.find("R ||NEU|")) << log;
    EXPECT_NE(std::string::npos, log.find("|ERSTELLT\n")) << log;
    EXPECT_EQ(0, CheckNetFiles("NEU", mDir, 0));
}

TEST_F(NetCreateTest, ATemplateOfAnotherMediumWarnsAndKeepsItsLetter)
{
    MakeMasters('G', "W");
    gNewNetMedium = 'G';
    const size_t mark = TraceText().size();
    // Without the configuration table the values are left as the master has them.
    ASSERT_EQ(0, CreateNet("NEU", mDir, 0));
    const std::string trace = NewTrace(mark);
    EXPECT_NE(std::string::npos, trace.find("Medium W, gew\xE4hlt wurde G")) << trace;
    EXPECT_NE(std::string::npos, trace.find("ZOLVEX.DBF")) << trace;
    EXPECT_NE(std::string::npos, Dbf(mDir / "GNEU.DBF").find("R NEU|W|Vorlage|1.0|True|True")) << Dbf(mDir / "GNEU.DBF");
}

TEST_F(NetCreateTest, CreatingOverAnExistingNetworkAsksAndMovesItToOld)
{
    MakeMasters('W', "W");
    MakeNetwork(mDir, "NEU");
    const std::string nodes = Read(mDir / "KNEU.DBF");
    Interactive();
    kit::PushScriptedAnswer(1); // no
    EXPECT_EQ(-1, CreateNet("NEU", mDir, 0));
    EXPECT_EQ(nodes, Read(mDir / "KNEU.DBF"));
    EXPECT_FALSE(fs::exists(mDir / "Z-OLD-.ZLX"));

    kit::TakeQuestionLog();
    kit::PushScriptedAnswer(0); // yes
    ASSERT_EQ(0, CreateNet("NEU", mDir, 0));
    const auto asked = kit::TakeQuestionLog();
    ASSERT_FALSE(asked.empty());
    EXPECT_NE(std::string::npos, asked.front().find("Z-OLD-")) << asked.front();
    EXPECT_EQ(nodes, Read(mDir / "KZ-OLD-.DBF"));
    EXPECT_TRUE(SameBytes(mMasterDir / "AKNOTEN.DBF", mDir / "KNEU.DBF"));
}

TEST_F(NetCreateTest, ANewNetworkInBatchModeTakesThePresetMedium)
{
    MakeMasters('W', "W");
    char name[257] = "BATCH";
    fs::path dir = mDir;
    gBatchMode = 1;
    ASSERT_EQ(0, NewNetDialog(name, &dir, 0));
    EXPECT_EQ('W', gLastNewNetMedium);
    EXPECT_STREQ("BATCH", name);
    EXPECT_EQ(0, CheckNetFiles("BATCH", mDir, 0));
}

// Opened after it is made, the new network shows its general-parameter
// dialog on its own record; in a batch run it is confirmed at once.
TEST_F(NetCreateTest, ANewNetworkOpenedShowsItsParameterDialog)
{
    MakeMasters('W', "W");
    gBatchMode = 1;
    int shown = 0;
    std::string shownName;
    const int watcher = kit::AddEventWatcher([&](WINDOW win, const EVENT& ev) {
        if (ev.type != E_CREATE || xvt_vobj_get_type(win) != WD_MODAL || !xvt_win_get_ctl(win, 6500))
            return;
        ++shown;
        // The name is filled in by the dialog's own create handling, after
        // the watchers: read it once the dialog runs.
        kit::PostToGuiThread([&shownName, win] {
            char name[256] = {};
            if (xvt_vobj_is_valid(win))
                shownName = xvt_vobj_get_title(xvt_win_get_ctl(win, 6500), name, sizeof name);
        });
    });
    const int made = CreateNet("NEU", mDir, 1);
    kit::RemoveEventWatcher(watcher);
    ASSERT_EQ(0, made);
    ASSERT_TRUE(mNetz->mIsOpen);
    EXPECT_STREQ("NEU", mNetz->NetName());
    EXPECT_EQ(1, shown) << "dialog 300, the one with the network's name in 6500";
    EXPECT_EQ("NEU", shownName);
}

TEST_F(NetCreateTest, CopyRefusesItselfAndTheOpenNetwork)
{
    MakeNetwork(mDir);
    size_t mark = TraceText().size();
    EXPECT_EQ(-1, CopyNetwork("TEST", mDir, "test", mDir));
    EXPECT_NE(std::string::npos, NewTrace(mark).find("dasselbe Netz")) << NewTrace(mark);

    const fs::path other = mScratch.path() / "Other";
    fs::create_directories(other);
    MakeNetwork(other, "OFFEN");
    ASSERT_EQ(0, mNetz->OpenNetwork("OFFEN", other, 0));
    const std::string nodes = Read(other / "KOFFEN.DBF");
    mark = TraceText().size();
    EXPECT_EQ(-1, CopyNetwork("TEST", mDir, "OFFEN", other));
    EXPECT_NE(std::string::npos, NewTrace(mark).find("als Ziel einer Kopie")) << NewTrace(mark);
    EXPECT_EQ(nodes, Read(other / "KOFFEN.DBF"));
}

TEST_F(NetCreateTest, ACopyHoldsTheSourceUnderTheNewNameAndMovesAnOldTargetAside)
{
    MakeNetwork(mDir);
    const fs::path dst = mScratch.path() / "Copy";
    fs::create_directories(dst);
    MakeNetwork(dst, "KOPIE", "ZOLVEX", "G");
    const std::string oldParams = Read(dst / "GKOPIE.DBF");
    ASSERT_EQ(0, CopyNetwork("TEST", mDir, "KOPIE", dst));
    EXPECT_TRUE(SameBytes(mDir / "KTEST.DBF", dst / "KKOPIE.DBF"));
    EXPECT_TRUE(SameBytes(mDir / "STEST.DBF", dst / "SKOPIE.DBF"));
    EXPECT_NE(std::string::npos, Dbf(dst / "GKOPIE.DBF").find("R K|Titel")) << Dbf(dst / "GKOPIE.DBF");
    EXPECT_EQ(oldParams, Read(dst / "GZ-OLD-.DBF"));
    // A missing source is refused by the check of its files.
    EXPECT_EQ(-1, CopyNetwork("NONE", mDir, "KOPIE2", dst));
    EXPECT_FALSE(fs::exists(dst / "KOPIE2.ZLX"));
}

// Copying the open network writes it first: the copy holds an edit that
// was only in the open table's record buffer.
TEST_F(NetCreateTest, CopyOfTheOpenNetworkHoldsItsUnsavedEdits)
{
    MakeNetwork(mDir);
    fs::remove(mDir / "KTEST.DBF");
    MakeTable(mDir, "KTEST.DBF", {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "BEMERK:C:20"},
              {{"K1", "0", "0", "alt"}, {"K2", "100", "0", "alt"}});
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    CKyxDbObj* nodes = mNetz->Obj(KNOMNGR)->DB();
    ASSERT_NE(nullptr, nodes);
    ASSERT_EQ(0, nodes->ReadRec(1));
    nodes->PutText(nodes->FldNo("BEMERK"), "ungespeichert");
    const fs::path dst = mScratch.path() / "Copy";
    fs::create_directories(dst);
    ASSERT_EQ(0, CopyNetwork("TEST", mDir, "KOPIE", dst));
    const std::string copied = Dbf(dst / "KKOPIE.DBF");
    EXPECT_NE(std::string::npos, copied.find("ungespeichert")) << copied;
}

// A target drive without the room the copy needs: message 1339 and no
// file of the copy. The source's size comes from a sparse file larger
// than the free space.
TEST_F(NetCreateTest, CopyWithoutRoomOnTheTargetIsRefused)
{
    MakeNetwork(mDir);
    const fs::path dst = mScratch.path() / "Copy";
    fs::create_directories(dst);
    const auto space = fs::space(dst);
    std::error_code ec;
    fs::resize_file(mDir / "STEST.DBF", space.available + (uintmax_t(1) << 30), ec);
    if (ec)
        GTEST_SKIP() << "no sparse file of that size here: " << ec.message();
    const size_t mark = TraceText().size();
    EXPECT_EQ(-1, CopyNetwork("TEST", mDir, "KOPIE", dst));
    EXPECT_NE(std::string::npos, NewTrace(mark).find("nicht genug Platz")) << NewTrace(mark);
    EXPECT_TRUE(fs::is_empty(dst));
}

TEST_F(NetCreateTest, CopyingOldBackOverItsNetworkKeepsTheOldFiles)
{
    MakeNetwork(mDir, "Z-OLD-", "ZOLVEX", "G");
    MakeNetwork(mDir, "TEST");
    const std::string oldNodes = Read(mDir / "KZ-OLD-.DBF");
    ASSERT_EQ(0, CopyNetwork("Z-OLD-", mDir, "TEST", mDir));
    EXPECT_TRUE(SameBytes(mDir / "KZ-OLD-.DBF", mDir / "KTEST.DBF"));
    EXPECT_EQ(oldNodes, Read(mDir / "KZ-OLD-.DBF"));
    // Field 1 (the one-letter medium column here) takes the target's name.
    EXPECT_NE(std::string::npos, Dbf(mDir / "GTEST.DBF").find("R T|Titel")) << Dbf(mDir / "GTEST.DBF");
}

class NetRenameTest : public NetCreateTest {
protected:
    // Types the new name into the rename dialog and presses button `button`.
    static void Answer(const char* name, int button)
    {
        kit::PostToGuiThread([name, button] {
            const WINDOW win = RenameNetWin();
            ASSERT_NE(NULL_WIN, win);
            xvt_vobj_set_title(xvt_win_get_ctl(win, RENAMENET_CTL_NAME), name);
            EVENT ev{};
            ev.type = E_CONTROL;
            ev.v.ctl.id = button;
            xvt_win_dispatch_event(win, &ev);
        });
    }

    void MakeLog()
    {
        MakeTable(mDir, "LTEST.DBF", kLogSpecs, {{"ALT", "", "TEST", "", "", "", ""}});
    }
};

TEST_F(NetRenameTest, RenamingMovesEveryFileNamesTheParametersAndLogsIt)
{
    MakeNetwork(mDir);
    MakeLog();
    const std::string nodes = Read(mDir / "KTEST.DBF");
    Interactive();
    Answer("  NEU ", 1);
    ASSERT_EQ(0, RenameNetDialog("TEST", mDir));
    for (const char* gone : {"TEST.ZLX", "KTEST.DBF", "STEST.DBF", "GTEST.DBF", "LTEST.DBF"})
        EXPECT_FALSE(fs::exists(mDir / gone)) << gone;
    EXPECT_EQ(nodes, Read(mDir / "KNEU.DBF"));
    EXPECT_NE(std::string::npos, Dbf(mDir / "GNEU.DBF").find("R N|Titel")) << Dbf(mDir / "GNEU.DBF");
    const std::string log = Dbf(mDir / "LNEU.DBF");
    EXPECT_NE(std::string::npos, log.find("R ALT||TEST|")) << log;
    EXPECT_NE(std::string::npos, log.find("R ||NEU|")) << log;
    EXPECT_NE(std::string::npos, log.find("|UMBENANNT\n")) << log;
}

TEST_F(NetRenameTest, CancelAnExistingNameOrTheOpenNetworkChangeNothing)
{
    MakeNetwork(mDir);
    MakeNetwork(mDir, "DA");
    Interactive();
    Answer("NEU", 2);
    EXPECT_EQ(-1, RenameNetDialog("TEST", mDir));
    size_t mark = TraceText().size();
    Answer("da", 1);
    EXPECT_EQ(-1, RenameNetDialog("TEST", mDir));
    EXPECT_NE(std::string::npos, NewTrace(mark).find("\"da\" gibt es")) << NewTrace(mark);
    // A name with a path separator is no network name.
    Answer("../NEU", 1);
    EXPECT_EQ(-1, RenameNetDialog("TEST", mDir));
    EXPECT_FALSE(fs::exists(mScratch.path() / "NEU.ZLX"));
    for (const char* kept : {"TEST.ZLX", "KTEST.DBF", "STEST.DBF", "GTEST.DBF"})
        EXPECT_TRUE(fs::exists(mDir / kept)) << kept;

    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    mark = TraceText().size();
    EXPECT_EQ(-1, RenameNetDialog("TEST", mDir));
    EXPECT_NE(std::string::npos, NewTrace(mark).find("nicht umbenannt")) << NewTrace(mark);
}

// A file that cannot be renamed (a directory stands in its place) fails
// the rename: the files already renamed go back and the log stays as it was.
TEST_F(NetRenameTest, AFailedRenameReportsAndLeavesTheFilesWhereTheyWere)
{
    MakeNetwork(mDir);
    MakeLog();
    fs::create_directories(mDir / "KNEU.DBF" / "inhalt");
    const std::string log = Read(mDir / "LTEST.DBF");
    Interactive();
    Answer("NEU", 1);
    const size_t mark = TraceText().size();
    EXPECT_EQ(-1, RenameNetDialog("TEST", mDir));
    EXPECT_NE(std::string::npos, NewTrace(mark).find("kann nicht in")) << NewTrace(mark);
    for (const char* kept : {"TEST.ZLX", "KTEST.DBF", "STEST.DBF", "GTEST.DBF", "LTEST.DBF"})
        EXPECT_TRUE(fs::exists(mDir / kept)) << kept;
    EXPECT_FALSE(fs::exists(mDir / "NEU.ZLX"));
    EXPECT_EQ(log, Read(mDir / "LTEST.DBF"));
    EXPECT_FALSE(fs::exists(mDir / "LNEU.DBF"));
}

} // namespace
