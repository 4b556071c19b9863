// The shapefile export's main and index files over hand-made element
// arrays: a deleted object leaves a gap in the record numbers, a pipe with
// two bends is a PolyLine of four points and 56 words, a consumer lies 10
// coordinate units right of its node (0.01 in kilometre networks), the
// index records point at their main records, and a declined overwrite
// writes nothing. shapelib's shpdump reads the files.
#include "tests/imex/MemTables.h"
#include "tests/objects/HandMadeArrays.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/imex/MapInfoExchange.h"
#include "SOURCE/imex/ShapeBytes.h"
#include "SOURCE/imex/ShapeExport.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementFactory.h"
#include "platform/kit/App.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kConsumers = 5;

std::vector<uint8_t> ReadBytes(const std::string& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

class ShapeExportTest : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        OpenNet();
        Make(KNOMNGR, "NODE", 1001);
        Make(LEIMNGR, "PIPE", 1002);
        Make(KNIMNGR, "CURVEPOINT", 1010);
        Make(kConsumers, "CONSUMER", 1005);
        Arr(LEIMNGR).mChildArr = &Arr(KNIMNGR);
        Arr(KNIMNGR).mChildArr = &Arr(LEIMNGR);
        mDescs[LEIMNGR]->AddParent(KNIMNGR, 0);
        mBase = (mScratch.path() / "NET").string();
        ResetShapeOverwriteAll();
    }
    void TearDown() override
    {
        ReleaseArrays();
        TablesFixture::TearDown();
    }

    template <class T>
    T* Add(uint16_t typ)
    {
        return dynamic_cast<T*>(Arr(typ).AddObj(MakeElement(uint16_t(mDescs[typ]->TypeCode()), &Arr(typ))));
    }
    CKnoObj* Node(double X, double Y)
    {
        auto* n = Add<CKnoObj>(KNOMNGR);
        n->Pos()->SetWorld(X, Y);
        return n;
    }

    std::string mBase;
};

// Record n of the main file is object n; the deleted node 2 leaves a gap.
TEST_F(ShapeExportTest, PointRecordsKeepTheObjectNumbers)
{
    Node(100, 200);
    Node(5, 5)->SetDeleted(1);
    Node(300, 400);
    ASSERT_EQ(0, ExportShapeGeometry(KNOMNGR, mBase));
    const auto shp = ReadBytes(mBase + "_NODE.SHP");
    const auto shx = ReadBytes(mBase + "_NODE.SHX");
    ASSERT_EQ(shp.size(), 100u + 2 * 28);
    ASSERT_EQ(shx.size(), 100u + 2 * 8);
    EXPECT_EQ(ShapeBigInt(shp.data()), 9994);
    EXPECT_EQ(ShapeBigInt(shp.data() + 24), int32_t(shp.size() / 2));
    EXPECT_EQ(ShapeInt(shp.data() + 28), 1000);
    EXPECT_EQ(ShapeInt(shp.data() + 32), 1);
    EXPECT_EQ(ShapeBigInt(shx.data() + 24), int32_t(shx.size() / 2));
    EXPECT_EQ(ShapeBigInt(shp.data() + 100), 1);
    EXPECT_EQ(ShapeBigInt(shp.data() + 104), 10);
    EXPECT_NEAR(ShapeDouble(shp.data() + 112), 100, 1e-6);
    EXPECT_NEAR(ShapeDouble(shp.data() + 120), 200, 1e-6);
    EXPECT_EQ(ShapeBigInt(shp.data() + 128), 3) << "object 2 is deleted";
    EXPECT_NEAR(ShapeDouble(shp.data() + 148), 400, 1e-6);
    EXPECT_EQ(ShapeBigInt(shx.data() + 100), 50);
    EXPECT_EQ(ShapeBigInt(shx.data() + 108), 64);
    EXPECT_EQ(ShapeBigInt(shx.data() + 112), 10);
    if (std::system("command -v shpdump >/dev/null 2>&1") == 0) {
        const std::string cmd = "shpdump '" + mBase + "_NODE.SHP' > '" + mBase + ".txt'";
        ASSERT_EQ(0, std::system(cmd.c_str()));
        const std::string dump = zlxtest::ScratchDir::read(mBase + ".txt");
        EXPECT_NE(dump.find("Shapefile Type: Point   # of Shapes: 2"), std::string::npos) << dump;
    }
}

// A pipe over two bends: start node, bends in their order, end node.
TEST_F(ShapeExportTest, PipeWithTwoBendsIsAPolyLineOfFourPoints)
{
    CKnoObj* a = Node(0, 0);
    CKnoObj* b = Node(30, 0);
    auto* pipe = Add<CLeiObj>(LEIMNGR);
    ASSERT_EQ(0, pipe->mStart.SetKno(a));
    ASSERT_EQ(0, pipe->mEnd.SetKno(b));
    for (int k = 1; k <= 2; ++k) {
        auto* bend = Add<CKniObj>(KNIMNGR);
        bend->mLeiNo = 1;
        bend->mKniNo = int16_t(k);
        bend->Pos()->SetWorld(10.0 * k, 5.0 * k);
        bend->InsertInLei(0);
    }
    ASSERT_EQ(2, pipe->CountKnis());
    ASSERT_EQ(0, ExportShapeGeometry(LEIMNGR, mBase));
    const auto shp = ReadBytes(mBase + "_PIPE.SHP");
    ASSERT_EQ(shp.size(), 100u + 8 + 56 * 2);
    EXPECT_EQ(ShapeInt(shp.data() + 32), 3);
    EXPECT_EQ(ShapeBigInt(shp.data() + 104), 56);
    const uint8_t* c = shp.data() + 108;
    EXPECT_EQ(ShapeInt(c), 3);
    EXPECT_EQ(ShapeInt(c + 36), 1) << "one part";
    EXPECT_EQ(ShapeInt(c + 40), 4) << "four points";
    EXPECT_EQ(ShapeInt(c + 44), 0);
    const double expected[4][2] = {{0, 0}, {10, 5}, {20, 10}, {30, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(ShapeDouble(c + 48 + 16 * k), expected[k][0], 1e-6) << k;
        EXPECT_NEAR(ShapeDouble(c + 56 + 16 * k), expected[k][1], 1e-6) << k;
    }
}

// A consumer lies 10 metres right of its node, 10 m as 0.01 km in a
// kilometre network.
TEST_F(ShapeExportTest, NodeDependentObjectsLieRightOfTheirNode)
{
    CKnoObj* node = Node(100, 200);
    auto* consumer = Add<CAbnObj>(kConsumers);
    ASSERT_EQ(0, consumer->mKnoLink.SetKno(node));
    for (const auto& [meter, x] : {std::pair{1, 110.0}, std::pair{0, 100.01}}) {
        mNetz->GenData()->OPTNMETER = meter;
        ResetShapeOverwriteAll();
        ASSERT_EQ(0, ExportShapeGeometry(kConsumers, mBase));
        const auto shp = ReadBytes(mBase + "_CONSUMER.SHP");
        ASSERT_EQ(shp.size(), 128u);
        EXPECT_NEAR(ShapeDouble(shp.data() + 112), x, 1e-9) << meter;
        EXPECT_NEAR(ShapeDouble(shp.data() + 120), 200, 1e-9) << meter;
    }
}

// A write that fails (the file-size limit) fails the type's export and
// leaves the old main and index files byte-equal, with no temporary file
// beside them.
TEST_F(ShapeExportTest, AFailedWriteKeepsTheOldFiles)
{
    for (int i = 0; i < 200; ++i)
        Node(i, 2 * i);
    const std::string shp = mBase + "_NODE.SHP";
    const std::string shx = mBase + "_NODE.SHX";
    std::ofstream(shp) << "old main";
    std::ofstream(shx) << "old index";
    ResetShapeOverwriteAll();
    {
        zlxtest::FileSizeLimit limit(2048);
        EXPECT_EQ(-1, ExportShapeGeometry(KNOMNGR, mBase));
    }
    EXPECT_EQ("old main", zlxtest::ScratchDir::read(shp));
    EXPECT_EQ("old index", zlxtest::ScratchDir::read(shx));
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(mBase).parent_path()))
        EXPECT_NE(entry.path().filename().string().rfind(".NET_", 0), 0u) << entry.path();
    // Without the limit the export replaces both, with the user's mode.
    ASSERT_EQ(0, ExportShapeGeometry(KNOMNGR, mBase));
    EXPECT_EQ(ReadBytes(shp).size(), 100u + 200u * 28u);
    const auto mode = std::filesystem::status(shp).permissions();
    EXPECT_NE(mode & std::filesystem::perms::group_read, std::filesystem::perms::none);
}

// An existing file the user does not let be overwritten ends the type's
// export with -1 and stays as it was.
TEST_F(ShapeExportTest, DeclinedOverwriteEndsTheExport)
{
    Node(1, 2);
    const std::string path = mBase + "_NODE.SHP";
    std::ofstream(path) << "keep";
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const int saved = gBatchMode.exchange(0);
    kit::PushScriptedAnswer(1); // Cancel
    EXPECT_EQ(-1, ExportShapeGeometry(KNOMNGR, mBase));
    kit::ClearScriptedAnswers();
    gBatchMode = saved;
    xvt_app_destroy();
    EXPECT_EQ("keep", zlxtest::ScratchDir::read(path));
}

} // namespace

namespace {

// The MIF file of a MapInfo export table of Typ whose sending table has
// the fields of the list, after the objects of records 0 .. Count - 1.
std::string MifOf(const std::string& Dir, uint16_t Typ, int Count)
{
    CTEXTNetWork net(UseSeperateFiles | UseNetWorkBaseName | CloseTablesAfterWrite | SyncronizeAddMissing);
    net.SetDir(Dir.c_str());
    net.SetFileName("NET.MID");
    net.SetStringDelimiter("\"");
    net.SetRowDelimiter(",");
    auto* table = new CMapInfoExportTable(short(Typ));
    net.AddTable(table);
    zlxtest::MemTable sender(short(Typ), "send");
    sender.AddFld(new zlxtest::MemFld("ZAHL", "ZAHL", IMEXTYPENUM, nullptr, 12));
    sender.AddFld(new zlxtest::MemFld("KLEIN", "KLEIN", IMEXTYPENUM, nullptr, 6));
    sender.AddFld(new zlxtest::MemFld("STR", "Stra\xDF" "e (alt)", IMEXTYPESTRING, nullptr, 20));
    if (table->PrepareTable(&sender, 1, 0) != 0)
        return "prepare failed";
    for (int i = 0; i < Count; ++i) {
        int pos[2] = {i, 0};
        if (table->ReceiverRecDone(pos, &sender, pos) != 0)
            return "object failed";
    }
    // The MIF file replaces its target with the MID files at the network's
    // close.
    if (table->Close() != 0 || net.Close() != 0)
        return "close failed";
    return zlxtest::ScratchDir::read(table->MIFPath());
}

} // namespace

// The MIF header declares numbers of width 12 as Decimal(12, 0), of width
// 6 as Integer, texts as Char with MapInfo column names; a pipe over three
// bends is a PLine of five points, a consumer a point 10 right of its
// node.
TEST_F(ShapeExportTest, MapInfoObjectsAndColumns)
{
    CKnoObj* a = Node(0, 0);
    CKnoObj* b = Node(40, 0);
    auto* pipe = Add<CLeiObj>(LEIMNGR);
    ASSERT_EQ(0, pipe->mStart.SetKno(a));
    ASSERT_EQ(0, pipe->mEnd.SetKno(b));
    for (int k = 1; k <= 3; ++k) {
        auto* bend = Add<CKniObj>(KNIMNGR);
        bend->mLeiNo = 1;
        bend->mKniNo = int16_t(k);
        bend->Pos()->SetWorld(10.0 * k, 5.0 * k);
        bend->InsertInLei(0);
    }
    auto* consumer = Add<CAbnObj>(kConsumers);
    ASSERT_EQ(0, consumer->mKnoLink.SetKno(a));
    mNetz->GenData()->OPTNMETER = 1;
    const std::string pipes = MifOf(mScratch.path().string(), LEIMNGR, 1);
    EXPECT_NE(pipes.find("Version 300\nCharset \"WindowsLatin1\"\nDelimiter \",\"\n"), std::string::npos) << pipes;
    EXPECT_NE(pipes.find("Columns 3\n  ZAHL Decimal(12, 0)\n  KLEIN Integer\n  Strasse__alt_ Char(20)\nData\n\n"),
              std::string::npos)
        << pipes;
    EXPECT_NE(pipes.find("PLine 5\n0.000000 0.000000\n10.000000 5.000000\n20.000000 10.000000\n"
                         "30.000000 15.000000\n40.000000 0.000000\n   Pen ("),
              std::string::npos)
        << pipes;
    const std::string consumers = MifOf(mScratch.path().string(), kConsumers, 1);
    EXPECT_NE(consumers.find("Point 10.000000 0.000000\n   Symbol (33,"), std::string::npos) << consumers;
}
