// A whole reorganisation with the import's options over a network written
// by python3-dbf, read back by dbfread: the link pass leaves a dangling end
// name free, the free-end pass gives it a new node of that name, a hydrant
// given against its pipe's direction gets the pipe's number, and a
// consumer held by its client reference is placed on the node it names;
// a new node that cannot be written fails the run, which keeps the scenes
// file.
#include "tests/netfiles/ReorgFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netfiles/ReorgNet.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

class ReorgWholeRunTest : public ReorgFixture {
protected:
    void SetUp() override
    {
        ReorgFixture::SetUp();
        InitLogTypes();
        mSavedTemp = gApplSetup.TEMPDir;
        gApplSetup.TEMPDir = mScratch.path() / "Temp";
        std::filesystem::create_directories(gApplSetup.TEMPDir);
    }
    void TearDown() override
    {
        gApplSetup.TEMPDir = mSavedTemp;
        FreeLogTypes();
        ReorgFixture::TearDown();
    }

    std::filesystem::path mSavedTemp;
};

TEST_F(ReorgWholeRunTest, FreeEndsObjectsOnPipesAndClientReferences)
{
    MakeTables({{0, "NETZNAME C(20)", "('ZOLVEX',)", {}, "TEST.ZLX"},
                {GENMNGR, "MEDI C(1); KTEX C(40); OPTNMETER L", "('W', 'Titel', True)"},
                {KNOMNGR, "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24)",
                 "('K1', 10, 20, 'Z-K1'), ('K2', 30, 40, 'Z-K2')"},
                {LEIMNGR,
                 "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); XRA N(12,3); YHA N(12,3); "
                 "XRB N(12,3); YHB N(12,3); ZOLVEXID C(24)",
                 "('K2', 'K1', 0, 0, 30, 40, 10, 20, 'Z-S1'), ('K1', 'N17', 0, 0, 10, 20, 50, 60, 'Z-S2')"},
                {HYDMNGR, "ANFNAM C(20); ENDNAM C(20); SNUM N(8,0); ZOLVEXID C(24)", "('K1', 'K2', 0, 'Z-H1')"},
                {ABNMNGR, "KNAM C(20); KNONUM N(8,0); CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0)",
                 "('', 0, 'Z-K2', 0, 0)"}});
    ASSERT_FALSE(HasFatalFailure());
    Interactive();
    // The end name N17 names no node: it is not cleared, so the end stays
    // free for the free-end pass.
    kit::PushScriptedAnswer(1);
    ReorOptions o;
    o.connectFreeEnds = 1;
    o.createNodes = 1;
    o.tolerance = 0.1f;
    std::snprintf(o.prefix, sizeof o.prefix, "%s", "R0100");

    ASSERT_EQ(0, ReorgNet("TEST", mDir, &o));

    EXPECT_EQ(1, gReorData.snapCreated);
    const std::string all = RecordsOf({LEIMNGR, ABNMNGR, HYDMNGR, KNOMNGR});
    const size_t nodes = all.find("= 1\n");
    ASSERT_NE(std::string::npos, nodes) << all;
    EXPECT_EQ("= 2\nR K2|K1|2|1|30.0|40.0|10.0|20.0|Z-S1\nR K1|N17|1|3|10.0|20.0|50.0|60.0|Z-S2\n"
              "= 5\nR K2|2|Z-K2|1|2\n"
              "= 32\nR K1|K2|1|Z-H1\n",
              all.substr(0, nodes));
    // The new node has a made id.
    const size_t n17 = all.find("R N17|50.0|60.0|", nodes);
    ASSERT_NE(std::string::npos, n17) << all;
    EXPECT_NE('\n', all[n17 + 16]) << all;
    std::ifstream in(gApplSetup.TEMPDir / "Reor.log", std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(std::string::npos, log.find("N17")) << log;
}

// A new node that cannot be written ends the run as failed: the scenes
// file of the closed network stays, the failure is shown and no node is
// counted as created.
TEST_F(ReorgWholeRunTest, AFailedWriteOfTheFreeEndPassFailsTheRun)
{
    // The wide remark makes the node table the largest file the run
    // writes, so that a limit at its size fails only its growth.
    MakeTables({{0, "NETZNAME C(20)", "('ZOLVEX',)", {}, "TEST.ZLX"},
                {GENMNGR, "MEDI C(1); KTEX C(40); OPTNMETER L", "('W', 'Titel', True)"},
                {KNOMNGR, "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24); BEMERKUNG C(250)",
                 "('K1', 10, 20, 'Z-K1', ''), ('K2', 30, 40, 'Z-K2', '')"},
                {LEIMNGR, "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); XRA N(12,3); YHA N(12,3); "
                          "XRB N(12,3); YHB N(12,3); ZOLVEXID C(24)",
                 "('K2', 'K1', 0, 0, 30, 40, 10, 20, 'Z-S1'), ('K1', 'N17', 0, 0, 10, 20, 50, 60, 'Z-S2')"}});
    ASSERT_FALSE(HasFatalFailure());
    std::filesystem::path scenes;
    for (int i = 0; i <= gElementMngr->Count() && scenes.empty(); ++i) {
        const CFileDesc* file = gElementMngr->HasDesc(i) ? gElementMngr->Get(i)->FileDesc() : nullptr;
        if (file && std::strcmp(file->mExt, "SCN") == 0)
            scenes = NetFileName(uint16_t(i), "TEST", mDir);
    }
    ASSERT_FALSE(scenes.empty());
    std::ofstream(scenes, std::ios::binary) << "scenes";
    Interactive();
    kit::TakeQuestionLog();
    kit::PushScriptedAnswer(0); // OK to the scenes question
    kit::PushScriptedAnswer(1); // keep the dangling end name N17
    ReorOptions o;
    o.connectFreeEnds = 1;
    o.createNodes = 1;
    o.tolerance = 0.1f;
    int result = 0;
    {
        const zlxtest::FileSizeLimit limit(std::filesystem::file_size(PathOf(KNOMNGR)));
        result = ReorgNet("TEST", mDir, &o);
    }
    kit::ClearScriptedAnswers();
    EXPECT_EQ(-1, result);
    EXPECT_TRUE(std::filesystem::exists(scenes));
    EXPECT_EQ(0, gReorData.snapCreated);
    std::string shown;
    for (const std::string& line : kit::TakeQuestionLog())
        shown += line + "\n";
    EXPECT_NE(std::string::npos, shown.find(PathOf(KNOMNGR).filename().string())) << shown;
    const std::string nodes = Records(KNOMNGR);
    EXPECT_EQ(std::string::npos, nodes.find("N17")) << nodes;
}

} // namespace
