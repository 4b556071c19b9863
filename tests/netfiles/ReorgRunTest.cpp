// A whole reorganisation run over a small network written by GDAL and
// python3-dbf: its logs in the temporary directory, the order of its
// summary, its end class, the id list file, the scenes file and the
// reopening of the open network.
#include "tests/netfiles/NetFilesFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netfiles/ReorgNet.h"
#include "SOURCE/netfiles/ReorgOptionsIO.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "SOURCE/netmodel/NameHash.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int kNodes = 1;
constexpr int kPipes = 2;

class ReorgRunTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        Interactive();
        InitLogTypes();
        mSavedTemp = gApplSetup.TEMPDir;
        gApplSetup.TEMPDir = mScratch.path() / "Temp";
        std::filesystem::create_directories(gApplSetup.TEMPDir);
        MakeTable(mDir, "TEST.ZLX", {"NETZNAME:C:20"}, {{"ZOLVEX"}});
        MakeTable(mDir, "GTEST.DBF", {"MEDI:C:1", "KTEX:C:40"}, {{"W", "Titel"}});
    }
    void TearDown() override
    {
        gApplSetup.TEMPDir = mSavedTemp;
        FreeLogTypes();
        gReorData.Init(0);
        NetFilesFixture::TearDown();
    }

    // Nodes and pipes of the network, written in one python3-dbf run.
    void Tables(const std::string& nodes, const std::string& pipes)
    {
        std::string script = "import dbf, os\n";
        const auto one = [&](int typ, const char* columns, const std::string& rows) {
            const std::string made = (mDir / "made.dbf").string();
            script += "t = dbf.Table(r'" + made + "', '" + columns + "', codepage='cp1252')\n"
                      "t.open(dbf.READ_WRITE)\n"
                      "for r in [" + rows + "]:\n"
                      "    t.append(r)\n"
                      "t.close()\n"
                      "os.replace(r'" + made + "', r'" + NetFileName(uint16_t(typ), "TEST", mDir).string() + "')\n";
        };
        one(kNodes, "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24)", nodes);
        one(kPipes, "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); ZOLVEXID C(24)", pipes);
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
    }

    // The network's file of the type with this extension.
    std::filesystem::path FileOfExt(const char* ext)
    {
        for (int i = 0; i <= gElementMngr->Count(); ++i) {
            const CFileDesc* file = gElementMngr->HasDesc(i) ? gElementMngr->Get(i)->FileDesc() : nullptr;
            if (file && std::strcmp(file->mExt, ext) == 0)
                return NetFileName(uint16_t(i), "TEST", mDir);
        }
        return {};
    }

    static std::string Asked()
    {
        std::string all;
        for (const std::string& line : kit::TakeQuestionLog())
            all += line + "\n";
        return all;
    }

    std::filesystem::path mSavedTemp;
};

const char* const kTwoNodes = "('K1', 10, 20, 'Z-K1'), ('K2', 30, 40, 'Z-K2')";
const char* const kOnePipe = "('K1', 'K2', 0, 0, 'Z-S1')";

// A completed run writes Reor.log and Reor.err into the temporary
// directory, asks about the duplicate id before the client references,
// ends as an error and writes the id list back with the new numbers.
TEST_F(ReorgRunTest, RunLogsSummaryAndIdList)
{
    Tables("('K0', 1, 1, 'Z-K1'), ('K1', 10, 20, 'Z-K1'), ('K2', 30, 40, 'Z-K2')", kOnePipe);
    ASSERT_FALSE(HasFatalFailure());
    const std::filesystem::path lst = FileOfExt("LST");
    ASSERT_FALSE(lst.empty());
    CAVLSet ids;
    ids.emplace(int16_t(0), 0, "K2");
    ASSERT_EQ(0, ReadWriteAVLFile(ids, 1, lst));
    kit::TakeQuestionLog();
    EXPECT_EQ(0, ReorgNet("TEST.zlx", mDir, nullptr));
    EXPECT_TRUE(std::filesystem::exists(gApplSetup.TEMPDir / "Reor.log"));
    EXPECT_TRUE(std::filesystem::exists(gApplSetup.TEMPDir / "Reor.err"));
    EXPECT_EQ(0x80000, ReorgEndClass());
    EXPECT_EQ(1, gReorData.duplicateIds);
    const std::string asked = Asked();
    EXPECT_NE(std::string::npos, asked.find("Objekt-IDs sind doppelt")) << asked;
    std::ifstream in(gApplSetup.TEMPDir / "Reor.log", std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(std::string::npos, log.find("1 doppelte IDs.")) << log;
    ids.clear();
    ASSERT_EQ(0, ReadWriteAVLFile(ids, 0, lst));
    ASSERT_EQ(1u, ids.size());
    EXPECT_EQ(3, ids.begin()->RecNo);
    EXPECT_EQ(kNodes, ids.begin()->TYP);
}

// The progress total: nodes 1 + 2 + 1 steps per record (read, pack twice,
// not in the id pass), pipes 5 (read, link, parallel, objects on pipes,
// not in the id pass), the general parameters 2.
TEST_F(ReorgRunTest, ProgressTotal)
{
    Tables(kTwoNodes, kOnePipe);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(2 * 4 + 1 * 5 + 1 * 2, ReorgProgressTotal("TEST", mDir));
}

// An empty id list deletes its file; a network without house-connection
// nodes runs through.
TEST_F(ReorgRunTest, EmptyIdListIsDeleted)
{
    Tables(kTwoNodes, kOnePipe);
    ASSERT_FALSE(HasFatalFailure());
    const std::filesystem::path lst = FileOfExt("LST");
    {
        std::ofstream out(lst, std::ios::binary);
        out.write("\0\0", 2);
        ASSERT_TRUE(out.good());
    }
    EXPECT_EQ(0, ReorgNet("TEST", mDir, nullptr));
    EXPECT_FALSE(std::filesystem::exists(lst));
    EXPECT_EQ(0x20000, ReorgEndClass());
}

// The scenes file of a closed network goes after a completed run and stays
// after a cancelled one; a name holding "%s" reaches the status list as it
// is.
TEST_F(ReorgRunTest, ScenesFileOnlyGoesAfterACompletedRun)
{
    struct Case {
        int duplicateAnswer;
        int result;
        bool scenesKept;
    } const cases[] = {{0, -1, true}, {2, 0, false}};
    for (const Case& c : cases) {
        for (const int typ : {kNodes, kPipes})
            std::filesystem::remove(NetFileName(uint16_t(typ), "TEST", mDir));
        Tables("('50%s', 10, 20, 'Z-1'), ('50%s', 30, 40, 'Z-2')", "");
        ASSERT_FALSE(HasFatalFailure());
        const std::filesystem::path scenes = FileOfExt("SCN");
        ASSERT_FALSE(scenes.empty());
        std::ofstream(scenes, std::ios::binary) << "scenes";
        kit::TakeQuestionLog();
        kit::PushScriptedAnswer(0); // OK to 1196
        kit::PushScriptedAnswer(c.duplicateAnswer);
        EXPECT_EQ(c.result, ReorgNet("TEST", mDir, nullptr));
        EXPECT_EQ(c.scenesKept, std::filesystem::exists(scenes)) << c.duplicateAnswer;
        const std::string asked = Asked();
        // The question reaches the status list with its answer, and the
        // name's "%s" is still there.
        if (c.result == 0) {
            EXPECT_NE(std::string::npos, asked.find("50%s\\\" ist doppelt vergeben (Knoten 1 und Datensatz 2). "
                                                    "Datensatz 2 l\xF6schen? -> Ja\" [OK")) << asked;
        }
        kit::ClearScriptedAnswers();
    }
}

// The summary lists its counters in a fixed order; the end class follows
// the counters.
TEST_F(ReorgRunTest, SummaryOrderAndEndClass)
{
    gReorData.Init(0);
    int32_t CReorData::*const order[] = {
        &CReorData::packedAway,      &CReorData::orphansDeleted,    &CReorData::loopsDeleted,
        &CReorData::dupNodesDeleted, &CReorData::danglingNames,     &CReorData::snapCreated,
        &CReorData::snapConnected,   &CReorData::danglingClientIds, &CReorData::badClientTypes,
        &CReorData::danglingNamesCleared, &CReorData::idsCreated,   &CReorData::duplicateIds};
    int value = 11;
    for (auto member : order)
        gReorData.*member = value++;
    const std::string summary = ReorgSummary();
    size_t at = 0;
    for (int v = 11; v < value; ++v) {
        const size_t next = summary.find(std::to_string(v) + " ", at);
        ASSERT_NE(std::string::npos, next) << v << "\n" << summary;
        at = next;
    }
    EXPECT_EQ(0u, summary.find("Ergebnis der Reorganisation:\n"));
    gReorData.Init(0);
    EXPECT_EQ("Ergebnis der Reorganisation:\n", ReorgSummary());

    struct Case {
        int32_t CReorData::*counter;
        int cls;
    } const cases[] = {{&CReorData::duplicateIds, 0x80000}, {&CReorData::danglingNames, 0x80000},
                       {&CReorData::loopsDeleted, 0x40000}, {&CReorData::dupNodesDeleted, 0x40000},
                       {&CReorData::packedAway, 0x20000},   {&CReorData::idsCreated, 0x20000}};
    for (const Case& c : cases) {
        gReorData.Init(0);
        gReorData.*c.counter = 1;
        EXPECT_EQ(c.cls, ReorgEndClass());
    }
}

// The open network is reopened even when the run was cancelled.
TEST_F(ReorgRunTest, OpenNetworkIsReopenedAfterACancel)
{
    Tables("('K1', 10, 20, 'Z-1'), ('K1', 30, 40, 'Z-2')", "");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    ASSERT_EQ(1, mNetz->mIsOpen);
    kit::PushScriptedAnswer(0); // yes, close it
    kit::PushScriptedAnswer(0); // cancel at the duplicate
    EXPECT_EQ(0, ReorgOpenNet());
    EXPECT_EQ(1, mNetz->mIsOpen);
    EXPECT_STREQ("TEST", mNetz->NetName());
}

// The options block keeps its fields in order without gaps, little-endian,
// as python's struct module packs "<hhhfi32sii".
TEST(ReorgOptionsTest, BlockLayout)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ReorOptions o;
    o.connectFreeEnds = 1;
    o.houseIds = 0;
    o.connectFreeEnds2 = -2;
    o.tolerance = 0.25f;
    o.createNodes = 1;
    std::strcpy(o.prefix, "N###");
    o.layers = 7;
    o.zones = 0x01020304;
    std::array<uint8_t, kReorOptionsBytes> bytes{};
    WriteReorOptions(o, bytes);
    std::string hex;
    for (const uint8_t b : bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    const std::string script = "import struct\n"
                               "print(struct.pack('<hhhfi32sii', 1, 0, -2, 0.25, 1, b'N###', 7, 0x01020304).hex())\n";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
    EXPECT_EQ(out.substr(0, out.find('\n')), hex);
    const ReorOptions back = ReadReorOptions(bytes);
    EXPECT_EQ(-2, back.connectFreeEnds2);
    EXPECT_EQ(0.25f, back.tolerance);
    EXPECT_STREQ("N###", back.prefix);
    EXPECT_EQ(0x01020304, back.zones);
}

} // namespace
