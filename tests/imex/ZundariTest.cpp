// The ZUNDARI ASCII import: pipe blocks turned into end points, bends and
// attribute columns of receiving pipes, the blocks it refuses (no "10"
// line, more than 128 points, a file cut off inside a block), the fixed
// columns of consumers and meters, the refused writes, and a whole run of
// kind 99 into a network's element files as python3-dbfread reads them.
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/imex/ZlImexTable.h"
#include "SOURCE/imex/ZundariExchange.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/base/ApplData.h"
#include "tests/imex/MemTables.h"
#include "tests/objects/TableTypes.h"
#include "tests/support/CmdLineWords.h"
#include "tests/support/GdalTables.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zlxtest::MemTable;

constexpr uint32_t kZunNetParamsFlags = 0x80000;

class ZundariFixture : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        mTypes = std::make_unique<CElementMngr>();
        mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        for (int i = 1; i <= METERMNGR; ++i)
            mTypes->Add(-1, TypeAt(i));
        mTypes->Get(LEIMNGR)->AddParent(KNIMNGR, 0);
        gElementMngr = mTypes.get();
        mMedia = std::make_unique<CMediaList>("GW", nullptr);
        gMediaList = mMedia.get();
        gApplSetup.MASTERDir = mScratch.path() / "master";
        mMasters = gApplSetup.MASTERDir / gMediaList->Get('W', 1)->Key;
        fs::create_directories(mMasters);
        Master("NETPARAMS", {{"KNAM", 'C', 10, 0}}, {{"M"}});
        mSavedMedium = std::exchange(gCurMedium, 'W');
    }
    void TearDown() override
    {
        mNet.reset();
        gCurMedium = mSavedMedium;
        gElementMngr = nullptr;
        gMediaList = nullptr;
        mMedia.reset();
        mTypes.reset();
        TablesFixture::TearDown();
    }

    // An element type whose table file (letter + network name) a new
    // network makes from the master "<tag>.DBF".
    static std::unique_ptr<CElementDesc> ZunType(const char* Tag, uint16_t Code, char Letter, uint32_t Flags, int i)
    {
        return zlxtest::TableType(Tag, Code, Letter, FILE_FROMMASTER, Flags, i, 0, (std::string(Tag) + ".DBF").c_str());
    }
    static std::unique_ptr<CElementDesc> TypeAt(int i)
    {
        switch (i) {
        case LEIMNGR:
            return ZunType("PIPE", 1002, 'L', 0, i);
        case ABNMNGR:
            return ZunType("CONSUMER", 1005, 'A', 0, i);
        case KNIMNGR:
            return ZunType("BEND", 1010, 'N', 0, i);
        case kNetParamsTyp:
            return ZunType("NETPARAMS", 0, 'G', kZunNetParamsFlags, i);
        case METERMNGR:
            return ZunType("METER", 1036, 'Z', 0, i);
        default:
            return std::make_unique<CElementDesc>(("T" + std::to_string(i)).c_str(), 0, 0, nullptr);
        }
    }

    void Master(const std::string& Tag, const std::vector<zlxtest::FieldSpec>& Fields,
                const std::vector<std::vector<std::string>>& Records = {})
    {
        const fs::path made = MakeTable("m_" + Tag + ".DBF", Fields, Records);
        fs::copy_file(made, mMasters / (Tag + ".DBF"));
        fs::remove(made);
    }

    // A file that cannot be written fails the test at the write.
    void Write(const std::string& Name, const std::string& Text) { (void)mScratch.write(Name, Text); }

    // The table of Typ of a freshly built network, opened for reading.
    CZUNDARITable* Open(short Typ, int* Rc = nullptr)
    {
        mNet.reset(BuildZUNDARIObj());
        if (!mNet)
            return nullptr;
        mNet->SetDir(mScratch.path().c_str());
        auto* table = dynamic_cast<CZUNDARITable*>(mNet->GetTable(Typ));
        const int rc = table ? table->Open(1, nullptr) : -1;
        if (Rc)
            *Rc = rc;
        return rc == 0 ? table : nullptr;
    }

    // Receiving pipes with the columns given and the bend table beside them.
    MemTable* Pipes(const std::vector<const char*>& Columns)
    {
        mRecv = std::make_unique<zlxtest::MemNet>();
        MemTable* t = mRecv->Add(LEIMNGR, "pipes");
        for (const char* f : Columns)
            t->Add(f, f);
        mBends = mRecv->Add(KNIMNGR, "bends");
        for (const char* f : {"ANFNAM", "ENDNAM", "CLIENTID", "SNUM", "KNICKNO", "XRECHTS", "YHOCH"})
            mBends->Add(f, f);
        mBends->SetOpen(1);
        return t;
    }

    // Reads record i into a new receiving record; the first code that is
    // not 0.
    static int Take(CZUNDARITable& Table, int i, MemTable& Recv)
    {
        int pos[2] = {i, 0};
        int recv[2] = {-1, 0};
        if (int rc = Table.ReadRec(pos))
            return rc;
        (void)Recv.AppendRec(recv);
        return Table.SenderRecDone(pos, &Recv, recv);
    }

    std::vector<std::pair<double, double>> Bends() const { return zlxtest::BendPoints(*mBends); }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CMediaList> mMedia;
    std::unique_ptr<CTEXTNetWork> mNet;
    std::unique_ptr<zlxtest::MemNet> mRecv;
    MemTable* mBends = nullptr;
    fs::path mMasters;
    char mSavedMedium = 0;
};

// Fourteen attribute lines whose line n reads "a<n>", with blanks around.
std::string Attributes()
{
    std::string text;
    for (int n = 0; n < kZundariAttribLines; ++n)
        text += "  a" + std::to_string(n) + " \n";
    return text;
}

// A pipe block of the points given.
std::string Block(const std::vector<std::pair<double, double>>& Points, bool WithAttributes = true)
{
    std::ostringstream out;
    out << "10 pipe\n";
    for (const auto& [x, y] : Points)
        out << x << ';' << y << ";0\n";
    out << "20\n";
    return out.str() + (WithAttributes ? Attributes() : std::string());
}

std::string Field(const MemTable& T, int Rec, const char* Column)
{
    const auto& r = T.mRecs.at(size_t(Rec));
    const auto it = r.find(Column);
    return it == r.end() ? std::string("(none)") : it->second;
}

double Num(const MemTable& T, int Rec, const char* Column)
{
    return std::atof(Field(T, Rec, Column).c_str());
}

// The first point is the start, the last the end and the points between
// are bends in order; one point is start and end; a block without points
// leaves the end points alone.
TEST_F(ZundariFixture, PipeBlocksGiveEndPointsAndBends)
{
    using Points = std::vector<std::pair<double, double>>;
    struct Case {
        const char* what;
        Points points;
        Points bends;
    };
    const std::vector<Case> cases = {
        {"two points", {{100.5, 200.25}, {300, 400}}, {}},
        {"one point", {{7, 8}}, {}},
        {"four points", {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, {{3, 4}, {5, 6}}},
        {"no points", {}, {}},
    };
    for (const Case& c : cases) {
        Write("W-ROHR.ASC", Block(c.points));
        CZUNDARITable* t = Open(LEIMNGR);
        ASSERT_NE(t, nullptr) << c.what;
        MemTable* recv = Pipes({"XRECHTS", "YHOCH", "XRECHTS2", "YHOCH2", "ZOLVEXID"});
        ASSERT_EQ(Take(*t, 0, *recv), 0) << c.what;
        EXPECT_EQ(t->PointCount(), int(c.points.size())) << c.what;
        if (c.points.empty()) {
            EXPECT_EQ(Field(*recv, 0, "XRECHTS"), "(none)") << c.what;
            EXPECT_EQ(Field(*recv, 0, "XRECHTS2"), "(none)") << c.what;
        } else {
            EXPECT_EQ(Num(*recv, 0, "XRECHTS"), c.points.front().first) << c.what;
            EXPECT_EQ(Num(*recv, 0, "YHOCH"), c.points.front().second) << c.what;
            EXPECT_EQ(Num(*recv, 0, "XRECHTS2"), c.points.back().first) << c.what;
            EXPECT_EQ(Num(*recv, 0, "YHOCH2"), c.points.back().second) << c.what;
        }
        EXPECT_EQ(Bends(), c.bends) << c.what;
        for (size_t k = 0; k < mBends->mRecs.size(); ++k)
            EXPECT_EQ(std::atof(mBends->mRecs[k].at("KNICKNO").c_str()), double(k + 1)) << c.what;
        int pos[2] = {1, 0};
        EXPECT_EQ(t->ReadRec(pos), IMEX_END_OF_DATA) << c.what << ": the block was read whole";
    }
}

// Seven attribute lines fill their columns without the blanks around
// them; a column the pipes lack is passed over; the next block is read
// after the fourteen lines.
TEST_F(ZundariFixture, AttributeLinesFillTheirColumns)
{
    Write("W-ROHR.ASC", Block({{1, 1}, {2, 2}}) + Block({{3, 3}, {4, 4}}));
    CZUNDARITable* t = Open(LEIMNGR);
    ASSERT_NE(t, nullptr);
    MemTable* recv = Pipes({"STRANUM", "STRASSE", "DN", "RORL", "MATERIAL", "RAU", "XRECHTS"});
    ASSERT_EQ(Take(*t, 0, *recv), 0);
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"STRANUM", "a1"}, {"STRASSE", "a4"}, {"DN", "a7"}, {"RORL", "a8"}, {"MATERIAL", "a9"}, {"RAU", "a11"}};
    for (const auto& [column, value] : expected)
        EXPECT_EQ(Field(*recv, 0, column), value) << column;
    EXPECT_EQ(Field(*recv, 0, "STRANGNR"), "(none)");
    ASSERT_EQ(Take(*t, 1, *recv), 0);
    EXPECT_EQ(Num(*recv, 1, "XRECHTS"), 3);
    EXPECT_EQ(Field(*recv, 1, "RAU"), "a11");
}

// A block that does not open with "10" and a block of 129 points end the
// file with -1; 128 points are taken. A file that ends inside the
// attribute lines, or before the block's "20" line, gives 11.
TEST_F(ZundariFixture, RefusedAndCutOffBlocks)
{
    std::vector<std::pair<double, double>> many;
    for (int i = 0; i < kZundariMaxPoints; ++i)
        many.emplace_back(1000 + i, i);
    struct Case {
        const char* what;
        std::string text;
        int readRc;
        int doneRc;
    };
    const std::string partial = Attributes().substr(0, 30);
    const std::vector<Case> cases = {
        {"128 points", Block(many), 0, 0},
        {"129 points", Block([&] { auto p = many; p.emplace_back(1, 1); return p; }()), -1, 0},
        {"no 10 line", "11 pipe\n1;1\n20\n" + Attributes(), -1, 0},
        {"attribute lines missing", Block({{1, 1}, {2, 2}}, false), 0, IMEX_END_OF_DATA},
        {"attribute lines cut off", Block({{1, 1}, {2, 2}}, false) + partial, 0, IMEX_END_OF_DATA},
        {"no 20 line", "10 pipe\n1;1\n2;2\n", 0, IMEX_END_OF_DATA},
    };
    for (const Case& c : cases) {
        Write("W-ROHR.ASC", c.text);
        CZUNDARITable* t = Open(LEIMNGR);
        ASSERT_NE(t, nullptr) << c.what;
        MemTable* recv = Pipes({"XRECHTS", "YHOCH", "XRECHTS2", "YHOCH2"});
        int pos[2] = {0, 0};
        ASSERT_EQ(t->ReadRec(pos), c.readRc) << c.what;
        if (c.readRc != 0)
            continue;
        int recvPos[2] = {-1, 0};
        (void)recv->AppendRec(recvPos);
        EXPECT_EQ(t->SenderRecDone(pos, recv, recvPos), c.doneRc) << c.what;
    }
    EXPECT_NE(Trace().find("mPointCount < 128"), std::string::npos);
}

// Consumers and meters take their fixed columns, blanks removed; the x
// value of a consumer ends at column 110 + 10, its y value runs on.
TEST_F(ZundariFixture, ConsumerAndMeterColumns)
{
    auto at = [](std::string& Line, size_t Col, const std::string& Text) {
        if (Line.size() < Col + Text.size())
            Line.resize(Col + Text.size(), ' ');
        Line.replace(Col, Text.size(), Text);
    };
    std::string consumer;
    at(consumer, 0, "GA");
    at(consumer, 73, "  Stadtwerke M\xFC" "hle");
    at(consumer, 102, "XXXXXXXX");
    at(consumer, 110, "3512345.75");
    at(consumer, 120, "5712345.125 rest");
    Write("W-GROSSABN.ASC", consumer + "\n");
    std::string meter;
    at(meter, 0, "VB");
    at(meter, 6, "01234");
    at(meter, 11, "|");
    at(meter, 12, "  12a ");
    at(meter, 19, "Oberdorf");
    at(meter, 73, "Z-4711");
    Write("W-VERBRAUCH.ASC", meter + "\n");

    CZUNDARITable* t = Open(ABNMNGR);
    ASSERT_NE(t, nullptr);
    int pos[2] = {0, 0};
    ASSERT_EQ(t->ReadRec(pos), 0);
    IMEXValueBlock v;
    ASSERT_EQ(t->GetFldByZOLVEXID(CFldRef("NAME"), nullptr, 0)->Get(pos, v, 0), 0);
    EXPECT_EQ(v.Text, "Stadtwerke M\x81hle") << "the umlaut as every text field gives it";
    ASSERT_EQ(t->GetFldByZOLVEXID(CFldRef("XRECHTS"), nullptr, 0)->Get(pos, v, 0), 0);
    EXPECT_EQ(v.Number, 3512345.75);
    ASSERT_EQ(t->GetFldByZOLVEXID(CFldRef("YHOCH"), nullptr, 0)->Get(pos, v, 0), 0);
    EXPECT_EQ(v.Number, 5712345.125);
    EXPECT_EQ(t->ReadRec(pos), IMEX_END_OF_DATA);

    t = Open(METERMNGR);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->ReadRec(pos), 0);
    const std::vector<std::pair<const char*, const char*>> meterTexts = {
        {"STRANUM", "01234"}, {"HAUSNUM", "12a"}, {"ORT", "Oberdorf"}, {"NAME", "Z-4711"}};
    for (const auto& [column, value] : meterTexts) {
        ASSERT_EQ(t->GetFldByZOLVEXID(CFldRef(column), nullptr, 0)->Get(pos, v, 0), 0) << column;
        EXPECT_EQ(v.Text, value) << column;
    }
}

// The three tables name their files with the medium letter, do not know
// their record count, and refuse to be written: opening one or the
// network for writing leaves the outside program's file as it was.
TEST_F(ZundariFixture, TablesAreReadOnly)
{
    gCurMedium = 'G';
    const std::vector<std::pair<short, const char*>> files = {
        {LEIMNGR, "G-ROHR.ASC"}, {ABNMNGR, "G-GROSSABN.ASC"}, {METERMNGR, "G-VERBRAUCH.ASC"}};
    for (const auto& [typ, name] : files) {
        Write(name, "kept\n");
        mNet.reset(BuildZUNDARIObj());
        ASSERT_NE(mNet, nullptr);
        mNet->SetDir(mScratch.path().c_str());
        auto* table = dynamic_cast<CZUNDARITable*>(mNet->GetTable(typ));
        ASSERT_NE(table, nullptr) << name;
        EXPECT_EQ(table->GetSourceName(), name);
        EXPECT_EQ(table->RecCount(), -1) << name;
        EXPECT_EQ(table->Open(0, nullptr), -1) << name;
        std::ifstream in((mScratch.path() / name).string());
        std::string kept;
        std::getline(in, kept);
        EXPECT_EQ(kept, "kept") << name;
        ASSERT_EQ(table->Open(1, nullptr), 0) << name;
        int pos[2] = {0, 0};
        EXPECT_EQ(table->WriteRec(pos), -1) << name;
    }
    mNet->SetFileName("G-ROHR.ASC");
    EXPECT_EQ(mNet->Open(0), -1) << "the network refuses writing too";
    EXPECT_EQ(fs::file_size(mScratch.path() / "G-ROHR.ASC"), 5u);
    EXPECT_EQ(mNet->GetTable(LEIMNGR)->FldCount(), 0);
    EXPECT_EQ(mNet->GetTable(ABNMNGR)->FldCount(), 3);
    EXPECT_EQ(mNet->GetTable(METERMNGR)->FldCount(), 4);
    EXPECT_NE(Trace().find("Can Not Add Records"), std::string::npos);
    EXPECT_NE(Trace().find("BuildZUNDARIObj returns "), std::string::npos);
}

class ZundariRun : public ZundariFixture {
protected:
    void SetUp() override
    {
        ZundariFixture::SetUp();
        Master("PIPE", {{"STRANUM", 'C', 8, 0},
                        {"STRASSE", 'C', 20, 0},
                        {"DN", 'N', 6, 0},
                        {"RAU", 'N', 8, 3},
                        {"XRECHTS", 'N', 12, 2},
                        {"YHOCH", 'N', 12, 2},
                        {"XRECHTS2", 'N', 12, 2},
                        {"YHOCH2", 'N', 12, 2}});
        Master("BEND", {{"SNUM", 'N', 6, 0}, {"KNICKNO", 'N', 4, 0}, {"XRECHTS", 'N', 12, 2}, {"YHOCH", 'N', 12, 2}});
        Master("CONSUMER", {{"NAME", 'C', 30, 0}, {"XRECHTS", 'N', 12, 2}, {"YHOCH", 'N', 12, 2}});
        Master("METER", {{"STRANUM", 'C', 6, 0}, {"HAUSNUM", 'C', 6, 0}, {"NAME", 'C', 30, 0}});
        mPipes = (mScratch.path() / "LNET.DBF").string();
        mBendFile = (mScratch.path() / "NNET.DBF").string();
        mConsumers = (mScratch.path() / "ANET.DBF").string();
        mMeters = (mScratch.path() / "ZNET.DBF").string();
        std::string consumer(73, ' ');
        consumer += "Klinik" + std::string(102 - 79 + 8, ' ') + "3500000.50" + "5700000.25";
        Write("W-GROSSABN.ASC", consumer + "\n");
        Write("W-VERBRAUCH.ASC", "      00042 17     Nord" + std::string(73 - 23, ' ') + "M1\n");
    }

    int Run() { return RunImex(-1, 1, 0, IMEXKIND_ZUNDARI, mScratch.path(), "NET", mScratch.path(), "W-ROHR.ASC"); }

    std::string mPipes;
    std::string mBendFile;
    std::string mConsumers;
    std::string mMeters;
};

std::string PipeAttributes(const char* Street, const char* Dn)
{
    return std::string("x\n") + "S1\nstrang\nx\n" + Street + "\nx\nx\n" + Dn + "\nRL\nST\nx\n0.1\nx\nx\n";
}

// A run of kind 99 fills the pipes, their bends, the consumers and the
// meters of the network's element files. The run's result is that of the
// processing after the import, which fails for this network without a
// network file (1), as for every import of the built-in exchange.
TEST_F(ZundariRun, FillsTheElementFiles)
{
    Write("W-ROHR.ASC", "10\n100;200\n150;250\n160;260\n300;400\n20\n" + PipeAttributes("Hauptstr.", "150") +
                            "10\n5;6\n20\n" + PipeAttributes("Weg", "80"));
    EXPECT_EQ(Run(), 1) << Trace();
    EXPECT_EQ(gImExLastRecCount, 4) << "two pipes, one consumer, one meter";
    EXPECT_EQ(zlxtest::DbfColumnRepr(mPipes, "STRASSE"), (std::vector<std::string>{"'Hauptstr.'", "'Weg'"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mPipes, "DN"), (std::vector<std::string>{"150", "80"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mPipes, "RAU"), (std::vector<std::string>{"0.1", "0.1"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mPipes, "XRECHTS"), (std::vector<std::string>{"100.0", "5.0"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mPipes, "YHOCH2"), (std::vector<std::string>{"400.0", "6.0"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mBendFile, "SNUM"), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mBendFile, "XRECHTS"), (std::vector<std::string>{"150.0", "160.0"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mConsumers, "NAME"), (std::vector<std::string>{"'Klinik'"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mConsumers, "XRECHTS"), (std::vector<std::string>{"3500000.5"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mConsumers, "YHOCH"), (std::vector<std::string>{"5700000.25"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mMeters, "STRANUM"), (std::vector<std::string>{"'00042'"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mMeters, "HAUSNUM"), (std::vector<std::string>{"'17'"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mMeters, "NAME"), (std::vector<std::string>{"'M1'"}));
}

// A pipe type whose field map keeps the start and end points in XRA, YHA,
// XRB and YHB, as the program's pipes do, gets the block's end points
// there, where the reorganisation looks for them to join the ends to
// nodes; the element file has no XRECHTS columns for them.
TEST_F(ZundariRun, EndPointsGoToTheColumnsOfTheFieldMap)
{
    fs::remove(mMasters / "PIPE.DBF");
    Master("PIPE", {{"STRANUM", 'C', 8, 0},
                    {"XRA", 'N', 12, 2},
                    {"YHA", 'N', 12, 2},
                    {"XRB", 'N', 12, 2},
                    {"YHB", 'N', 12, 2}});
    CFldMap* map = gElementMngr->Get(LEIMNGR)->FldMap();
    ASSERT_NE(map, nullptr);
    (*map)[CFldMap::kXPos].Set("XRA", 0);
    (*map)[CFldMap::kYPos].Set("YHA", 0);
    (*map)[CFldMap::kXPos2].Set("XRB", 0);
    (*map)[CFldMap::kYPos2].Set("YHB", 0);
    Write("W-ROHR.ASC", "10\n100;200\n150;250\n300;400\n20\n" + PipeAttributes("Hauptstr.", "150") +
                            "10\n5;6\n20\n" + PipeAttributes("Weg", "80"));
    EXPECT_EQ(Run(), 1) << Trace();
    EXPECT_EQ(zlxtest::DbfColumnRepr(mPipes, "XRA"), (std::vector<std::string>{"100.0", "5.0"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mPipes, "YHA"), (std::vector<std::string>{"200.0", "6.0"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mPipes, "XRB"), (std::vector<std::string>{"300.0", "5.0"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mPipes, "YHB"), (std::vector<std::string>{"400.0", "6.0"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mBendFile, "XRECHTS"), (std::vector<std::string>{"150.0"}));
}

// A pipe file cut off in its last block's attribute lines fails the run
// with 11; a block that does not open with "10" with -1.
TEST_F(ZundariRun, DamagedPipeFilesFailTheRun)
{
    Write("W-ROHR.ASC", "10\n1;1\n2;2\n20\n" + PipeAttributes("A", "100") + "10\n3;3\n20\nx\nS2\n");
    EXPECT_EQ(Run(), IMEX_END_OF_DATA) << Trace();
    Write("W-ROHR.ASC", "10\n1;1\n2;2\n20\n" + PipeAttributes("A", "100") + "x\n");
    EXPECT_EQ(Run(), -1) << Trace();
}

// Unattended, the menu command takes the pipe file and the new network
// from the command line and imports into that network's element files;
// without the network it ends with -1 before anything is read.
TEST_F(ZundariRun, TheCommandImportsIntoTheNetworkOfTheCommandLine)
{
    Write("W-ROHR.ASC", "10\n1;2\n3;4\n20\n" + PipeAttributes("Ring", "200"));
    const std::string pipeFile = (mScratch.path() / "W-ROHR.ASC").string();
    const int batch = gBatchMode.exchange(1);
    gNewNetMedium = 'W';
    zlxtest::ReadCmdLineWords({"/F=" + pipeFile});
    EXPECT_EQ(ImportZundariAscii(), -1);
    EXPECT_FALSE(fs::exists(mScratch.path() / "LNEWZ.DBF"));
    zlxtest::ReadCmdLineWords({"/F=" + pipeFile, "/N=" + (mScratch.path() / "NEWZ").string()});
    EXPECT_EQ(ImportZundariAscii(), 1) << "the processing after the import fails without a network file";
    gBatchMode = batch;
    gCmndLine.reset();
    EXPECT_EQ(zlxtest::DbfColumnRepr(mScratch.path() / "LNEWZ.DBF", "STRASSE"), (std::vector<std::string>{"'Ring'"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(mScratch.path() / "LNEWZ.DBF", "XRECHTS2"), (std::vector<std::string>{"3.0"}));
}

} // namespace
