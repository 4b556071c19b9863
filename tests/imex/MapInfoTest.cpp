// MapInfo: column names of the export, and the import of MIF objects into
// the records their MID lines made: points, lines into tables with and
// without second points, polylines of several sections with and without
// the split switch, a GDAL-written MIF/MID pair, objects left over at the
// close and unknown keywords.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/MapInfoExchange.h"
#include "SOURCE/imex/MifColumns.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "tests/imex/MemTables.h"
#include "tests/objects/TableTypes.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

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
constexpr int kSplitAt = 592;

TEST(MapInfoColumnName, SpellsOutUmlautsAndBreaksOtherCharacters)
{
    struct Case {
        const char* name;
        const char* column;
    };
    for (const Case& c : std::vector<Case>{{"Stra\xDF" "e (alt)", "Strasse__alt_"},
                                           {"\xC4nderung-1", "AEnderung_1"},
                                           {"Gr\xF6\xDF" "e/m\xB2", "Groesse_m\xB2"},
                                           {"a.b,c<d>e\"f'g#h%i", "a_b_c_d_e_f_g_h_i"},
                                           {"DM", "DM"}})
        EXPECT_EQ(MapInfoColumnName(c.name), c.column) << c.name;
}

class MapInfoImport : public zlxtest::TablesFixture {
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
        mNet.reset();
        gBatchMode = mSavedBatch;
        gElementMngr = nullptr;
        mTypes.reset();
        TablesFixture::TearDown();
    }

    void Write(const std::string& Name, const std::string& Text)
    {
        std::ofstream((mScratch.path() / Name).string(), std::ios::binary) << Text;
    }

    // The MapInfo table of Typ over Name.MIF and Name.MID, opened.
    CMapInfoTable* Open(const std::string& Name, short Typ, int Split = 0)
    {
        std::vector<unsigned char> desc(8192, 0);
        desc[kSplitAt] = static_cast<unsigned char>(Split);
        mNet = std::make_unique<CMapInfoNetWork>(desc.data());
        mNet->SetDir(mScratch.path().c_str());
        mNet->SetFileName((Name + ".MIF").c_str());
        mRec.assign(2934, 0);
        mRec[36] = static_cast<unsigned char>(Typ);
        auto* table = new CMapInfoTable(mRec.data(), nullptr);
        mNet->AddTable(table);
        return table->Open(1, nullptr) == 0 ? table : nullptr;
    }

    // Receiving pipes (with the bend table beside them) or another table.
    MemTable* Receiver(short Typ, int Count, bool SecondPoint)
    {
        mRecv = std::make_unique<zlxtest::MemNet>();
        MemTable* t = mRecv->Add(Typ, "recv");
        for (const char* f : {"XRECHTS", "YHOCH", "ANFNAM", "ENDNAM", "ZOLVEXID", "LINEWIDTH"})
            t->Add(f, f);
        if (SecondPoint)
            for (const char* f : {"XRECHTS2", "YHOCH2"})
                t->Add(f, f);
        t->mRecs.resize(size_t(Count));
        mBends = mRecv->Add(kBends, "bends");
        for (const char* f : {"ANFNAM", "ENDNAM", "CLIENTID", "SNUM", "KNICKNO", "XRECHTS", "YHOCH"})
            mBends->Add(f, f);
        mBends->SetOpen(1);
        return t;
    }

    int Take(CMapInfoTable& Table, int i, CIMEXTable* Recv, int RecvNo)
    {
        int pos[2] = {i, 0};
        int recv[2] = {RecvNo, 0};
        if (int rc = Table.ReadRec(pos))
            return rc;
        return Table.SenderRecDone(pos, Recv, recv);
    }

    std::vector<std::pair<double, double>> Bends() const { return zlxtest::BendPoints(*mBends); }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CMapInfoNetWork> mNet;
    std::unique_ptr<zlxtest::MemNet> mRecv;
    MemTable* mBends = nullptr;
    std::vector<unsigned char> mRec;
    int mSavedBatch = 0;
};

double Num(const MemTable& T, int Rec, const char* Fld)
{
    const auto& r = T.mRecs[size_t(Rec)];
    auto it = r.find(Fld);
    return it == r.end() ? -999 : std::atof(it->second.c_str());
}

const char kHeader[] = "Version 300\nCharset \"WindowsLatin1\"\nDelimiter \",\"\nColumns 1\n  NAME Char(10)\nData\n\n";

// A point, a line into a table without second points (the midpoint) and
// a NONE object pair with their MID lines in order.
TEST_F(MapInfoImport, ObjectsPairWithTheirMidLines)
{
    Write("pts.MIF", std::string(kHeader) + "Point 10 20\n    Symbol (35,0,12)\nLine 0 0 4 6\n    Pen (3,2,255)\n\nNONE\n");
    Write("pts.MID", "\"A\"\n\"B\"\n\"C\"\n");
    CMapInfoTable* t = Open("pts", kValves);
    ASSERT_NE(t, nullptr);
    MemTable* recv = Receiver(kValves, 3, false);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Take(*t, i, recv, i), 0) << i;
    EXPECT_EQ(Num(*recv, 0, "XRECHTS"), 10);
    EXPECT_EQ(Num(*recv, 0, "YHOCH"), 20);
    EXPECT_EQ(Num(*recv, 1, "XRECHTS"), 2) << "the midpoint of the line";
    EXPECT_EQ(Num(*recv, 1, "YHOCH"), 3);
    EXPECT_EQ(Num(*recv, 2, "XRECHTS"), -999);
    EXPECT_EQ(Num(*recv, 1, "LINEWIDTH"), 3) << "the line's pen";
    EXPECT_EQ(t->Close(), 0);
    EXPECT_EQ(Trace().find("->"), std::string::npos);
}

const char kMultiple[] = "PLine Multiple 2\n  3\n1 1\n2 2\n3 3\n  2\n4 4\n5 5\n    Pen (1,2,0)\n";

// Without the split switch one pipe runs from the first point of section
// 1 to the last of section 2 with every other point a bend.
TEST_F(MapInfoImport, MultiplePolylineIsOnePipe)
{
    Write("pipes.MIF", std::string(kHeader) + kMultiple);
    Write("pipes.MID", "\"P1\"\n");
    CMapInfoTable* t = Open("pipes", kPipes);
    ASSERT_NE(t, nullptr);
    MemTable* recv = Receiver(kPipes, 1, true);
    ASSERT_EQ(Take(*t, 0, recv, 0), 0);
    EXPECT_EQ(Num(*recv, 0, "XRECHTS"), 1);
    EXPECT_EQ(Num(*recv, 0, "XRECHTS2"), 5);
    EXPECT_EQ(Num(*recv, 0, "YHOCH2"), 5);
    const std::vector<std::pair<double, double>> bends = {{2, 2}, {3, 3}, {4, 4}};
    EXPECT_EQ(Bends(), bends);
    EXPECT_EQ(std::atof(mBends->mRecs[0].at("KNICKNO").c_str()), 1);
    EXPECT_EQ(t->Close(), 0);
}

// With it the first section keeps its start and takes its other points as
// bends; the second becomes a pipe of its own from its first to its last
// point.
TEST_F(MapInfoImport, SplitSwitchMakesAPipePerSection)
{
    Write("split.MIF", std::string(kHeader) + kMultiple);
    Write("split.MID", "\"P1\"\n");
    CMapInfoTable* t = Open("split", kPipes, 1);
    ASSERT_NE(t, nullptr);
    MemTable* recv = Receiver(kPipes, 1, true);
    ASSERT_EQ(Take(*t, 0, recv, 0), 0);
    ASSERT_EQ(recv->mRecs.size(), 2u);
    EXPECT_EQ(Num(*recv, 0, "XRECHTS"), 1);
    EXPECT_EQ(Num(*recv, 0, "XRECHTS2"), -999) << "no end point from the MIF";
    EXPECT_EQ(Num(*recv, 1, "XRECHTS"), 4);
    EXPECT_EQ(Num(*recv, 1, "XRECHTS2"), 5);
    const std::vector<std::pair<double, double>> bends = {{2, 2}, {3, 3}};
    EXPECT_EQ(Bends(), bends);
    EXPECT_EQ(t->Close(), 0);
}

// More objects than MID lines are reported at the close; an unknown
// keyword ends the table with 16.
TEST_F(MapInfoImport, LeftOverAndUnknownObjects)
{
    Write("more.MIF", std::string(kHeader) + "Point 1 1\nPoint 2 2\n");
    Write("more.MID", "\"A\"\n");
    CMapInfoTable* t = Open("more", kNodes);
    ASSERT_NE(t, nullptr);
    MemTable* recv = Receiver(kNodes, 1, false);
    ASSERT_EQ(Take(*t, 0, recv, 0), 0);
    (void)t->Close();
    EXPECT_NE(Trace().find("(" + (mScratch.path() / "more.MID").string() + ")"), std::string::npos) << Trace();

    Write("bad.MIF", std::string(kHeader) + "Blob 1 1\n");
    Write("bad.MID", "\"A\"\n");
    t = Open("bad", kNodes);
    ASSERT_NE(t, nullptr);
    recv = Receiver(kNodes, 1, false);
    EXPECT_EQ(Take(*t, 0, recv, 0), 16);
}

// A column line without its type is told with the file and the line.
TEST_F(MapInfoImport, AColumnWithoutTypeIsToldWithItsLine)
{
    Write("cols.MIF", "Version 300\nColumns 2\n  NAME Char(10)\n  BROKEN\nData\n");
    std::vector<MIFColumn> columns;
    std::string delimiter;
    EXPECT_EQ(ReadMIFColumns(mScratch.path() / "cols.MIF", columns, delimiter), -1);
    EXPECT_NE(Trace().find("cols.MIF: line 4: the column \"BROKEN\" has no type"), std::string::npos) << Trace();
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();
}

// A section count far beyond what the file holds ends the table with the
// end-of-file error, in the memory the file's own lines take.
TEST_F(MapInfoImport, HugeSectionCountsEndAtTheFilesEnd)
{
    constexpr int kEndOfFile = 11; // the exchange's error for a file that ended early
    for (const char* object : {"Region 100000000\n  2\n1 1\n2 2\n", "Region 2000000000\n",
                               "PLine Multiple 2000000000\n  1\n1 1\n"}) {
        SCOPED_TRACE(object);
        Write("huge.MIF", std::string(kHeader) + object);
        Write("huge.MID", "\"A\"\n");
        CMapInfoTable* t = Open("huge", kPipes);
        ASSERT_NE(t, nullptr);
        MemTable* recv = Receiver(kPipes, 1, true);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        EXPECT_EQ(Take(*t, 0, recv, 0), kEndOfFile);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kB more at the peak";
        (void)t->Close();
    }
}

// A MIF/MID pair that GDAL's MapInfo driver wrote (ogr2ogr -dsco
// FORMAT=MIF) is read object by object.
TEST_F(MapInfoImport, ReadsWhatGdalWrites)
{
    if (std::system("command -v ogr2ogr >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gdal-bin is not installed";
    Write("in.csv", "WKT,NAME\n\"LINESTRING (0 0,4 6,10 2)\",P1\n\"LINESTRING (1 1,2 2)\",P2\n");
    const std::string dir = mScratch.path().string();
    const std::string cmd = "cd '" + dir + "' && ogr2ogr -q -f 'MapInfo File' -dsco FORMAT=MIF gdal.mif in.csv " +
                            "-nln gdal >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::filesystem::rename(mScratch.path() / "gdal.mif", mScratch.path() / "gdal.MIF");
    std::filesystem::rename(mScratch.path() / "gdal.mid", mScratch.path() / "gdal.MID");
    CMapInfoTable* t = Open("gdal", kPipes);
    ASSERT_NE(t, nullptr);
    MemTable* recv = Receiver(kPipes, 2, true);
    ASSERT_EQ(Take(*t, 0, recv, 0), 0);
    ASSERT_EQ(Take(*t, 1, recv, 1), 0);
    EXPECT_EQ(Num(*recv, 0, "XRECHTS"), 0);
    EXPECT_EQ(Num(*recv, 0, "XRECHTS2"), 10);
    EXPECT_EQ(Num(*recv, 1, "XRECHTS"), 1);
    EXPECT_EQ(Num(*recv, 1, "YHOCH2"), 2);
    const std::vector<std::pair<double, double>> bends = {{4, 6}};
    EXPECT_EQ(Bends(), bends);
    EXPECT_EQ(t->Close(), 0);
    EXPECT_EQ(Trace().find("->"), std::string::npos) << Trace();
}

} // namespace
