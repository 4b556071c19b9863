// Shapefiles: the import reads a GDAL-written file (ogr2ogr) and hand-made
// main files shape by shape in step with their attribute records (points,
// a pipe's bends, Null shapes, MultiPoint boxes, skipped numbers), stops
// at damaged lengths and counts before it reads past them, and reports
// bytes left at close; the export makes dBASE field names valid.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/imex/ShapeExport.h"
#include "SOURCE/imex/ShapeImport.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "tests/imex/MemTables.h"
#include "tests/objects/TableTypes.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using zlxtest::MemTable;

constexpr short kNodes = 1;
constexpr short kPipes = 2;
constexpr short kBends = 3;
constexpr short kValves = 4;

// Main-file bytes written independently of the program's writer.
struct ShpBytes {
    std::vector<uint8_t> b;
    void Big(int32_t v)
    {
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(uint8_t(uint32_t(v) >> s));
    }
    void Le(int32_t v)
    {
        for (int s = 0; s <= 24; s += 8)
            b.push_back(uint8_t(uint32_t(v) >> s));
    }
    void Dbl(double d)
    {
        const uint64_t v = std::bit_cast<uint64_t>(d);
        for (int s = 0; s <= 56; s += 8)
            b.push_back(uint8_t(v >> s));
    }
    ShpBytes() { b.assign(100, 0); }
    // A record: number, its content (shape type first).
    void Record(int32_t Number, const ShpBytes& Content)
    {
        Big(Number);
        Big(int32_t(Content.b.size() - 100) / 2);
        b.insert(b.end(), Content.b.begin() + 100, Content.b.end());
    }
};

ShpBytes PointShape(double X, double Y)
{
    ShpBytes c;
    c.Le(1);
    c.Dbl(X);
    c.Dbl(Y);
    return c;
}

ShpBytes NullShape()
{
    ShpBytes c;
    c.Le(0);
    return c;
}

// NumPoints replaces the true count when given.
ShpBytes LineShape(const std::vector<std::pair<double, double>>& Points, int32_t NumPoints = INT32_MIN)
{
    ShpBytes c;
    c.Le(3);
    for (int i = 0; i < 4; ++i)
        c.Dbl(0);
    c.Le(1);
    c.Le(NumPoints == INT32_MIN ? int32_t(Points.size()) : NumPoints);
    c.Le(0);
    for (auto [x, y] : Points) {
        c.Dbl(x);
        c.Dbl(y);
    }
    return c;
}

class Shapefile : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        mTypes = std::make_unique<CElementMngr>();
        mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes->Add(-1, zlxtest::TableType("NODE", 1001, 'K', 0, 0, kNodes));
        mTypes->Add(-1, zlxtest::TableType("PIPE", 1002, 'S', 0, 0, kPipes));
        mTypes->Add(-1, zlxtest::TableType("BEND", 1010, 'N', 0, 0, kBends));
        mTypes->Add(-1, zlxtest::TableType("VALVE", 1004, 'V', 0, 0, kValves));
        mTypes->Get(kPipes)->AddParent(kBends, 0);
        gElementMngr = mTypes.get();
        mSavedBatch = gBatchMode.exchange(1);
    }
    void TearDown() override
    {
        gBatchMode = mSavedBatch;
        gElementMngr = nullptr;
        mTypes.reset();
        TablesFixture::TearDown();
    }

    // The attribute file Name.DBF with Count records and the main file
    // Name.SHP.
    void MakeShapefile(const std::string& Name, int Count, const ShpBytes& Shp)
    {
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < Count; ++i)
            rows.push_back({"R" + std::to_string(i + 1)});
        MakeTable(Name + ".DBF", {{"NAME", 'C', 10, 0}}, rows);
        std::ofstream((mScratch.path() / (Name + ".SHP")).string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(Shp.b.data()), std::streamsize(Shp.b.size()));
    }

    // The shapefile table over Name.DBF, opened for reading.
    CARCINFOTable* OpenShapes(const std::string& Name)
    {
        mNet = std::make_unique<zlxtest::MemNet>();
        mNet->SetDir(mScratch.path().c_str());
        mNet->SetFileName((Name + ".DBF").c_str());
        mRec.assign(2934, 0);
        auto* table = new CARCINFOTable(mRec.data(), nullptr);
        mNet->AddTable(table);
        return table->Open(1, nullptr) == 0 ? table : nullptr;
    }

    // A receiving table of Typ with the coordinate fields and Count records.
    std::unique_ptr<MemTable> Receiver(short Typ, int Count, bool SecondPoint)
    {
        auto t = std::make_unique<MemTable>(Typ, "recv");
        for (const char* f : {"XRECHTS", "YHOCH"})
            t->Add(f, f);
        if (SecondPoint)
            for (const char* f : {"XRECHTS2", "YHOCH2"})
                t->Add(f, f);
        t->mRecs.resize(size_t(Count));
        return t;
    }

    // Reads attribute record i and its shape into record i of Recv.
    int Take(CARCINFOTable& Shapes, int i, CIMEXTable* Recv)
    {
        int pos[2] = {i, 0};
        int recv[2] = {i, 0};
        Shapes.ReadRec(pos);
        return Shapes.SenderRecDone(pos, Recv, recv);
    }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<zlxtest::MemNet> mNet;
    std::vector<unsigned char> mRec;
    int mSavedBatch = 0;
};

double Num(const MemTable& T, int Rec, const char* Fld)
{
    const auto& r = T.mRecs[size_t(Rec)];
    auto it = r.find(Fld);
    return it == r.end() ? -999 : std::atof(it->second.c_str());
}

// Point 1 pairs with record 1; a Null shape gives no coordinates and the
// next record still pairs; a MultiPoint takes its box's lower-left corner;
// a record number that was skipped by the attribute order is passed over.
TEST_F(Shapefile, ShapesPairWithTheirAttributeRecords)
{
    ShpBytes shp;
    shp.Record(1, PointShape(10, 20));
    shp.Record(2, NullShape());
    ShpBytes multi;
    multi.Le(8);
    for (double d : {3.0, 4.0, 9.0, 9.0})
        multi.Dbl(d);
    multi.Le(2);
    for (double d : {5.0, 6.0, 3.0, 4.0})
        multi.Dbl(d);
    shp.Record(3, multi);
    shp.Record(4, PointShape(7, 8));
    MakeShapefile("points", 4, shp);
    CARCINFOTable* shapes = OpenShapes("points");
    ASSERT_NE(shapes, nullptr);
    auto recv = Receiver(kNodes, 4, false);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Take(*shapes, i, recv.get()), 0) << i;
    EXPECT_EQ(Num(*recv, 0, "XRECHTS"), 10);
    EXPECT_EQ(Num(*recv, 0, "YHOCH"), 20);
    EXPECT_EQ(Num(*recv, 1, "XRECHTS"), -999) << "a Null shape writes nothing";
    EXPECT_EQ(Num(*recv, 2, "XRECHTS"), 3);
    EXPECT_EQ(Num(*recv, 2, "YHOCH"), 4);
    EXPECT_EQ(Num(*recv, 3, "XRECHTS"), 7);
    EXPECT_EQ(shapes->ShapeCounter(), 4);
    EXPECT_EQ(shapes->Close(), 0);
    EXPECT_EQ(Trace().find("Bytes left"), std::string::npos);
}

// A record's shape is searched by its number: a shape numbered before the
// record is passed over (its attribute record was never asked for), one
// numbered ahead stops the table.
TEST_F(Shapefile, RecordNumbersFindOrStopTheShape)
{
    ShpBytes shp;
    shp.Record(1, PointShape(1, 1));
    shp.Record(1, PointShape(9, 9));
    shp.Record(2, PointShape(2, 2));
    shp.Record(4, PointShape(4, 4));
    MakeShapefile("numbers", 3, shp);
    CARCINFOTable* shapes = OpenShapes("numbers");
    ASSERT_NE(shapes, nullptr);
    auto recv = Receiver(kNodes, 3, false);
    ASSERT_EQ(Take(*shapes, 0, recv.get()), 0);
    ASSERT_EQ(Take(*shapes, 1, recv.get()), 0);
    EXPECT_EQ(Num(*recv, 1, "XRECHTS"), 2) << "the second shape numbered 1 is passed over";
    EXPECT_EQ(Take(*shapes, 2, recv.get()), -1) << "shape 3 is missing";
    EXPECT_NE(Trace().find("has no shape 3, the next is numbered 4"), std::string::npos) << Trace();
    // Out of step: the counter stays at the last shape consumed.
    EXPECT_EQ(Take(*shapes, 0, recv.get()), -1);
}

// A skipped attribute record (no receiving record) still consumes its
// shape, so the next record pairs with the next shape.
TEST_F(Shapefile, SkippedRecordsConsumeTheirShapes)
{
    ShpBytes shp;
    shp.Record(1, PointShape(1, 1));
    shp.Record(2, PointShape(2, 2));
    MakeShapefile("skipped", 2, shp);
    CARCINFOTable* shapes = OpenShapes("skipped");
    ASSERT_NE(shapes, nullptr);
    auto recv = Receiver(kNodes, 2, false);
    int pos[2] = {0, 0};
    shapes->ReadRec(pos);
    EXPECT_EQ(shapes->SenderRecDone(pos, recv.get(), nullptr), 0);
    ASSERT_EQ(Take(*shapes, 1, recv.get()), 0);
    EXPECT_EQ(Num(*recv, 0, "XRECHTS"), -999);
    EXPECT_EQ(Num(*recv, 1, "XRECHTS"), 2);
    EXPECT_EQ(shapes->IsRecSkipped(pos), 0) << "deleted attribute records are read too";
}

// A three-point line: into a link table its points set position, then the
// second point twice (the last wins), or without second-point fields the
// midpoints; into the pipe table the middle point becomes a bend.
TEST_F(Shapefile, LinePointsBecomeEndsOrBends)
{
    ShpBytes shp;
    shp.Record(1, LineShape({{0, 0}, {4, 6}, {10, 2}}));
    MakeShapefile("lines", 1, shp);
    {
        CARCINFOTable* shapes = OpenShapes("lines");
        ASSERT_NE(shapes, nullptr);
        auto recv = Receiver(kValves, 1, true);
        ASSERT_EQ(Take(*shapes, 0, recv.get()), 0);
        EXPECT_EQ(Num(*recv, 0, "XRECHTS"), 0);
        EXPECT_EQ(Num(*recv, 0, "XRECHTS2"), 10);
        EXPECT_EQ(Num(*recv, 0, "YHOCH2"), 2);
        EXPECT_EQ(shapes->Close(), 0);
    }
    {
        CARCINFOTable* shapes = OpenShapes("lines");
        ASSERT_NE(shapes, nullptr);
        auto recv = Receiver(kValves, 1, false);
        ASSERT_EQ(Take(*shapes, 0, recv.get()), 0);
        // Point 0 is the position; each later point moves it to the midpoint.
        EXPECT_EQ(Num(*recv, 0, "XRECHTS"), ((0 + 4) / 2.0 + 10) / 2);
        EXPECT_EQ(Num(*recv, 0, "YHOCH"), ((0 + 6) / 2.0 + 2) / 2);
        EXPECT_EQ(shapes->Close(), 0);
    }
    CARCINFOTable* shapes = OpenShapes("lines");
    ASSERT_NE(shapes, nullptr);
    MemTable* pipes = mNet->Add(kPipes, "pipes");
    for (const char* f : {"XRECHTS", "YHOCH", "XRECHTS2", "YHOCH2", "ANFNAM", "ENDNAM", "ZOLVEXID"})
        pipes->Add(f, f);
    pipes->mRecs.resize(3);
    pipes->mRecs[2] = {{"ANFNAM", "K1"}, {"ENDNAM", "K2"}, {"ZOLVEXID", "P7"}};
    MemTable* bends = mNet->Add(kBends, "bends");
    for (const char* f : {"ANFNAM", "ENDNAM", "CLIENTID", "SNUM", "KNICKNO", "XRECHTS", "YHOCH"})
        bends->Add(f, f);
    bends->SetOpen(1);
    int pos[2] = {0, 0};
    int recv[2] = {2, 0};
    shapes->ReadRec(pos);
    ASSERT_EQ(shapes->SenderRecDone(pos, pipes, recv), 0);
    ASSERT_EQ(bends->mRecs.size(), 1u);
    const auto& bend = bends->mRecs[0];
    EXPECT_EQ(bend.at("ANFNAM"), "K1");
    EXPECT_EQ(bend.at("CLIENTID"), "P7");
    EXPECT_EQ(std::atof(bend.at("SNUM").c_str()), 3);
    EXPECT_EQ(std::atof(bend.at("KNICKNO").c_str()), 1);
    EXPECT_EQ(std::atof(bend.at("XRECHTS").c_str()), 4);
    EXPECT_EQ(std::atof(bend.at("YHOCH").c_str()), 6);
    EXPECT_EQ(Num(*pipes, 2, "XRECHTS2"), 10);
}

// Damaged main files end the table with -1 before anything is read past
// the record or the file, and never loop.
TEST_F(Shapefile, DamagedMainFilesAreRefused)
{
    struct Case {
        const char* what;
        ShpBytes shp;
    };
    std::vector<Case> cases;
    {
        ShpBytes s;
        s.b.resize(60);
        cases.push_back({"file shorter than its header", s});
    }
    {
        ShpBytes s;
        s.Big(1);
        s.Big(1000);
        s.Le(1);
        cases.push_back({"content length beyond the file", s});
    }
    {
        ShpBytes s;
        s.Big(1);
        s.Big(0);
        cases.push_back({"zero length", s});
    }
    {
        ShpBytes s;
        s.Big(1);
        s.Big(-4);
        cases.push_back({"negative length", s});
    }
    {
        ShpBytes s;
        s.Record(1, LineShape({{0, 0}, {1, 1}}, 100000));
        cases.push_back({"NumPoints beyond the record", s});
    }
    {
        ShpBytes s;
        s.Record(1, LineShape({{0, 0}, {1, 1}}, -3));
        cases.push_back({"negative NumPoints", s});
    }
    {
        ShpBytes s;
        ShpBytes line = LineShape({{0, 0}, {1, 1}});
        line.b[100 + 36] = 0xFF;
        line.b[100 + 39] = 0x7F;
        s.Record(1, line);
        cases.push_back({"NumParts beyond the record", s});
    }
    {
        ShpBytes s;
        ShpBytes p = PointShape(1, 1);
        p.b.resize(108);
        s.Record(1, p);
        cases.push_back({"point content too short", s});
    }
    for (Case& c : cases) {
        MakeShapefile("bad", 1, c.shp);
        CARCINFOTable* shapes = OpenShapes("bad");
        ASSERT_NE(shapes, nullptr) << c.what;
        auto recv = Receiver(kNodes, 1, false);
        EXPECT_EQ(Take(*shapes, 0, recv.get()), -1) << c.what;
        EXPECT_EQ(Num(*recv, 0, "XRECHTS"), -999) << c.what;
        (void)shapes->Close();
    }
}

// Bytes left unread at close are reported with the number of shapes read.
TEST_F(Shapefile, BytesLeftAtCloseAreReported)
{
    ShpBytes shp;
    shp.Record(1, PointShape(1, 1));
    shp.Record(2, PointShape(2, 2));
    MakeShapefile("left", 1, shp);
    CARCINFOTable* shapes = OpenShapes("left");
    ASSERT_NE(shapes, nullptr);
    auto recv = Receiver(kNodes, 1, false);
    ASSERT_EQ(Take(*shapes, 0, recv.get()), 0);
    const size_t before = Trace().size();
    EXPECT_EQ(shapes->Close(), 0);
    const std::string trace = Trace().substr(before);
    EXPECT_NE(trace.find("left.SHP"), std::string::npos) << trace;
    EXPECT_NE(trace.find("left.MID"), std::string::npos) << trace;
}

// Without its main file the table does not open.
TEST_F(Shapefile, MissingMainFileFailsOpen)
{
    MakeTable("alone.DBF", {{"NAME", 'C', 10, 0}}, {{"R1"}});
    EXPECT_EQ(OpenShapes("alone"), nullptr);
}

// ogr2ogr writes a PolyLineZ file from WKT: its first line's three points
// and the second line after the skipped z and m blocks.
TEST_F(Shapefile, GdalPolyLineZIsFollowed)
{
    if (std::system("command -v ogr2ogr >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ogr2ogr is not installed";
    const auto dir = mScratch.path();
    std::ofstream((dir / "lines.csv").string()) << "WKT,NAME\n"
                                                   "\"LINESTRING Z (0 0 1,4 6 2,10 2 3)\",A\n"
                                                   "\"LINESTRING Z (1 1 5,2 3 6)\",B\n";
    const std::string cmd = "ogr2ogr -q -f \"ESRI Shapefile\" -nlt LINESTRING25D \"" + (dir / "gdal.shp").string() +
                            "\" \"" + (dir / "lines.csv").string() + "\" -oo GEOM_POSSIBLE_NAMES=WKT 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    mNet = std::make_unique<zlxtest::MemNet>();
    mNet->SetDir(dir.c_str());
    mNet->SetFileName("gdal.dbf");
    mRec.assign(2934, 0);
    auto* shapes = new CARCINFOTable(mRec.data(), nullptr);
    mNet->AddTable(shapes);
    ASSERT_EQ(shapes->Open(1, nullptr), 0);
    auto recv = Receiver(kValves, 2, true);
    ASSERT_EQ(Take(*shapes, 0, recv.get()), 0);
    ASSERT_EQ(Take(*shapes, 1, recv.get()), 0);
    EXPECT_EQ(Num(*recv, 0, "XRECHTS2"), 10);
    EXPECT_EQ(Num(*recv, 1, "XRECHTS"), 1);
    EXPECT_EQ(Num(*recv, 1, "YHOCH2"), 3);
    const size_t before = Trace().size();
    EXPECT_EQ(shapes->Close(), 0);
    EXPECT_EQ(Trace().substr(before).find(".MID"), std::string::npos) << "the whole file was read";
}

// Field names of an exported attribute file: "*" and "-" become "_", a
// leading digit or "_" becomes "X", and repeated names grow.
TEST_F(Shapefile, AttributeFieldNamesAreMadeValid)
{
    const std::string path = MakeTable("names.DBF",
                                       {{"A", 'C', 2, 0},
                                        {"A", 'C', 2, 0},
                                        {"A", 'C', 2, 0},
                                        {"1ST", 'C', 2, 0},
                                        {"DP-REL", 'C', 2, 0},
                                        {"_ID", 'C', 2, 0},
                                        {"ABCDEFGHIJ", 'C', 2, 0},
                                        {"ABCDEFGHIJ", 'C', 2, 0}},
                                       {{"1", "2", "3", "4", "5", "6", "7", "8"}});
    ASSERT_EQ(FixDbfFieldNames(path.c_str()), 0);
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> names;
    for (size_t at = 32; at + 32 <= bytes.size() && bytes[at] != 0x0D; at += 32)
        names.emplace_back(bytes.data() + at, strnlen(bytes.data() + at, 11));
    const std::vector<std::string> expected = {"A", "A1", "A11", "XST", "DP_REL", "XID", "ABCDEFGHIJ", "ABCDEFGHIK"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(FixDbfFieldNames((mScratch.path() / "none.DBF").string().c_str()), -1);
}

} // namespace
