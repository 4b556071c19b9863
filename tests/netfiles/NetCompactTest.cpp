// The compaction of a network: the widths each choice gives (read back by
// python3-dbfread), unused columns reported and dropped with the switch,
// the node-name columns at the network's longest node name, the COMPACT
// mark only for minimal widths or dropped columns, a cancelled preview
// that changes no file, and the columns an electric network's exchange
// writes kept at full width.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/netfiles/CompactState.h"
#include "SOURCE/netfiles/MasterStructs.h"
#include "SOURCE/netfiles/NetCompact.h"
#include "SOURCE/netmodel/MediaList.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/netfiles/NetFilesFixture.h"
#include "tests/netfiles/RenameFailure.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class NetCompactTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        Interactive();
        // Structures an earlier test loaded for the same medium would be
        // taken from memory.
        FreeMasterStructs();
        gCompactChoice = 0;
        gCompactDelUnused = 0;
    }

    void TearDown() override
    {
        FreeMasterStructs();
        xvt_app_destroy();
        gCompactChoice = 0;
        gCompactDelUnused = 0;
        NetFilesFixture::TearDown();
    }

    static void MakeDbf(const fs::path& path, const std::string& fields, const std::vector<std::string>& rows)
    {
        fs::create_directories(path.parent_path());
        std::string script = "import dbf\nt = dbf.Table(r'" + path.string() + "', '" + fields +
                             "', dbf_type='db3', codepage='cp1252')\nt.open(dbf.READ_WRITE)\n";
        for (const std::string& r : rows)
            script += "t.append(" + r + ")\n";
        script += "t.close()\n";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
    }

    static std::string MasterName(int typ) { return gElementMngr->Get(uint16_t(typ))->Master(); }

    // Network TEST of medium `medium`: node names up to 12 characters, pipes
    // with a text BEZ of the given value, an all-blank text LEER and an
    // all-zero number ZAHL; masters with BEZ of width 30. Each variant is
    // written once and copied for the next case.
    void MakeNet(const std::string& bez, char medium = 'W')
    {
        const std::string m(1, medium);
        const fs::path made = mScratch.path() / ("made_" + m + std::to_string(bez.size()));
        if (!fs::exists(made)) {
            fs::create_directories(made);
            MakeTable(made, "TEST.ZLX", {"NETZNAME:C:20"}, {{"ZOLVEX"}});
            MakeDbf(made / "GTEST.DBF", "MEDI C(1); KTEX C(40); COMPACT L", {"('" + m + "', 'Titel', False)"});
            MakeDbf(made / "KTEST.DBF", "KNAM C(20); ZOLVEXID C(24)", {"('K1', 'ID-1')", "('KNOTEN_12345', 'ID-2')"});
            MakeDbf(made / "STEST.DBF", "ANFNAM C(20); ENDNAM C(20); BEZ C(40); LEER C(10); ZAHL N(10,2)",
                    {"('K1', 'KNOTEN_12345', '" + bez + "', '', 0)", "('K1', 'K1', '', ' ', 0)"});
        }
        fs::remove_all(mDir);
        fs::copy(made, mDir);
        const fs::path key = gApplSetup.MASTERDir / gMediaList->Get(medium, 1)->Key;
        if (!fs::exists(key)) {
            MakeDbf(key / MasterName(1), "KNAM C(20); ZOLVEXID C(24)", {});
            MakeDbf(key / MasterName(2), "ANFNAM C(20); ENDNAM C(20); BEZ C(30); LEER C(10); ZAHL N(10,2)", {});
            MakeDbf(key / MasterName(12), "MEDI C(1); KTEX C(40); COMPACT L", {});
        }
    }

    // Answers the preview dialog: the choice, the switch when asked, then
    // OK (1) or cancel (2).
    static void AnswerDialog(int choice, bool toggleSwitch, int button)
    {
        kit::PostToGuiThread([=] {
            EVENT ev = MakeEvent(E_CONTROL);
            ev.v.ctl.id = short(COMPACT_CTL_CHOICE0 + choice);
            xvt_win_dispatch_event(CompactDlgWin(), &ev);
            if (toggleSwitch) {
                ev.v.ctl.id = COMPACT_CTL_DELUNUSED;
                xvt_win_dispatch_event(CompactDlgWin(), &ev);
            }
            ev.v.ctl.id = short(button);
            xvt_win_dispatch_event(CompactDlgWin(), &ev);
        });
    }

    // The field lines "F NAME T LEN DEC" of a table as dbfread sees it.
    static std::string Fields(const std::string& table)
    {
        std::string fields;
        std::istringstream in(table);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("F ", 0) == 0)
                fields += line + "\n";
        return fields;
    }

    std::string Read(const char* file) const { return zlxtest::ReadDbfWithDbfread(mDir / file); }
};

// The widths of each choice, with and without the switch, and the mark.
TEST_F(NetCompactTest, WidthsOfTheChoices)
{
    struct Case {
        const char* name;
        std::string bez;
        int choice;
        bool delUnused;
        std::string pipeFields;
        bool compactMark;
    };
    const std::string bez12 = "Leitung 0012";
    const std::string bez35 = "Eine Leitung mit fünfunddreißig Zei";
    const Case cases[] = {
        {"choice 0, short values", bez12, 0, false,
         "F ANFNAM C 20 0\nF ENDNAM C 20 0\nF BEZ C 30 0\nF LEER C 10 0\nF ZAHL N 10 2\n", false},
        {"choice 0, a value longer than the master", bez35, 0, false,
         "F ANFNAM C 20 0\nF ENDNAM C 20 0\nF BEZ C 35 0\nF LEER C 10 0\nF ZAHL N 10 2\n", false},
        {"choice 1", bez12, 1, false,
         "F ANFNAM C 12 0\nF ENDNAM C 12 0\nF BEZ C 12 0\nF LEER C 1 0\nF ZAHL N 4 2\n", true},
        {"choice 0 with the switch", bez12, 0, true, "F ANFNAM C 20 0\nF ENDNAM C 20 0\nF BEZ C 30 0\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeNet(c.bez);
        gCompactDelUnused = 0;
        const size_t from = TraceText().size();
        AnswerDialog(c.choice, c.delUnused, 1);
        EXPECT_EQ(CompactNetwork("TEST", mDir), 0);
        const std::string pipes = Read("STEST.DBF");
        EXPECT_EQ(Fields(pipes), c.pipeFields);
        const std::string trace = TraceText().substr(from);
        EXPECT_NE(trace.find("LEER is unused"), std::string::npos);
        EXPECT_NE(trace.find("ZAHL is unused"), std::string::npos);
        const std::string params = Read("GTEST.DBF");
        EXPECT_NE(params.find(c.compactMark ? "R W|Titel|True" : "R W|Titel|False"), std::string::npos) << params;
        // The values are all still there.
        EXPECT_NE(pipes.find("R K1|KNOTEN_12345|"), std::string::npos) << pipes;
        EXPECT_NE(pipes.find(c.bez.substr(0, 10)), std::string::npos) << pipes;
        // Nothing of the command is left behind.
        EXPECT_TRUE(gAllObjFldLenMap.empty());
        EXPECT_EQ(gCompactIdLen, 0);
        EXPECT_EQ(gCompactNameLen, 0);
    }
}

// A table whose rebuild cannot take its place is named to the user, and
// COMPACT stays false, so that the table is offered the update again.
TEST_F(NetCompactTest, ATableNotCompactedKeepsTheMarkOff)
{
    MakeNet("Leitung 0012");
    kit::TakeQuestionLog();
    AnswerDialog(1, false, 1);
    zlxtest::FailRenamesTo("STEST.DBF");
    const size_t from = TraceText().size();
    const int result = CompactNetwork("TEST", mDir);
    zlxtest::StopFailingRenames();
    EXPECT_EQ(result, -1);
    EXPECT_NE(Read("GTEST.DBF").find("R W|Titel|False"), std::string::npos);
    std::string shown;
    for (const std::string& line : kit::TakeQuestionLog())
        shown += line + "\n";
    shown += TraceText().substr(from);
    EXPECT_NE(shown.find("nicht verdichtet: STEST.DBF."), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Das Netz wurde verdichtet."), std::string::npos) << shown;
}

// A cancelled preview changes no file.
TEST_F(NetCompactTest, CancelledPreviewChangesNothing)
{
    MakeNet("Leitung 0012");
    const fs::path keep = mScratch.path() / "keep";
    fs::copy(mDir, keep);
    AnswerDialog(1, true, 2);
    EXPECT_EQ(CompactNetwork("TEST", mDir), -1);
    for (const char* f : {"STEST.DBF", "KTEST.DBF", "GTEST.DBF", "TEST.ZLX"})
        EXPECT_TRUE(SameBytes(keep / f, mDir / f)) << f;
    EXPECT_TRUE(gAllObjFldLenMap.empty());
}

// In an electric network the columns the exchange with the electrical
// program writes stay at full width even when they are empty; without the
// field list the compaction does not run.
TEST_F(NetCompactTest, ElectricNetworkKeepsExportedColumns)
{
    MakeNet("Leitung 0012", 'E');
    const std::string tag = gElementMngr->Get(2)->ShortTag();
    const fs::path qzv = gApplSetup.ZOLVEXDir / "QZVWIN";
    fs::remove_all(qzv);
    EXPECT_EQ(CompactNetwork("TEST", mDir), -1);
    fs::create_directories(qzv);
    std::ofstream(qzv / "ExpFields.csv") << "KUVELORAM\nTTR ;\nFEL;" << tag << ";" << tag << ";LEER;C;10;0;Leer;\nFEL;"
                                         << tag << ";" << tag << ";!RECNO;N;8;0;Satz;\n";
    AnswerDialog(1, false, 1);
    EXPECT_EQ(CompactNetwork("TEST", mDir), 0);
    EXPECT_EQ(Fields(Read("STEST.DBF")), "F ANFNAM C 12 0\nF ENDNAM C 12 0\nF BEZ C 12 0\nF LEER C 10 0\nF ZAHL N 4 2\n");
}

} // namespace
