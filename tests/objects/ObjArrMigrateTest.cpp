// Moving objects held only in the graphic file into their type's table: the
// DXF objects (manager 30) go into the table the picture manager (22) opens,
// each object gets its picture companion, and the DXF objects' file is
// deleted only after every record was written (records read back with
// dbfread). A failed record write keeps the file; a file that is really the
// scenario file is never deleted.
#include "tests/netmodel/NetzFilesFixture.h"
#include "tests/support/Oracle.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zlxtest;

namespace {

// An object whose record holds "D<value>" in NAME; a companion keeps the
// name it read from its record.
class CMigObj : public CFileObj {
public:
    using CFileObj::CFileObj;
    int UpdateRec(int write) override
    {
        if (write && mFailRec)
            return -1;
        return CFileObj::UpdateRec(write);
    }
    int ReadWriteRec(int write, CDbObj* db) override
    {
        const int16_t no = db->FldNo("NAME");
        if (write) {
            db->PutText(no, ("D" + std::to_string(mValue)).c_str());
        } else {
            char text[256] = {};
            mRead = db->GetText(no, text);
        }
        return 0;
    }
    int mFailRec = 0;
    std::string mRead;
};

class ObjArrMigrateTest : public NetzFilesFixture {
protected:
    // Pictures and DXF objects share the picture table "WTEST.DBF", made
    // with records; labels have their own table "STEST.DBF", made empty.
    void BuildNetwork(const std::vector<std::vector<std::string>>& pictureRecs = {})
    {
        Build({{PICMNGR, 0x20, -1, 1030, true}, {LBLMNGR, 0x20, -1, 1018, true}, {DXFMNGR, 0x20, -1, 1018}});
        mPicTable = MakeTable("WTEST.DBF", {{"NAME", 'C', 8, 0}}, pictureRecs);
        MakeTable("STEST.DBF", {{"NAME", 'C', 8, 0}}, {});
        mNetz->Obj(DXFMNGR)->mDB = mNetz->Obj(PICMNGR)->mDB;
        // Companion slots for the pictures, made before the count drops.
        FillMig(PICMNGR, std::vector<int32_t>(4, 0));
        mNetz->Obj(PICMNGR)->ResetCount();
    }

    void TearDown() override
    {
        DropNetwork();
        NetzFilesFixture::TearDown();
    }

    // Closes the tables and drops the network and its types.
    void DropNetwork()
    {
        if (!mNetz)
            return;
        for (int typ : {PICMNGR, LBLMNGR})
            if (mNetz->Obj(uint16_t(typ))->mDB)
                mNetz->Obj(uint16_t(typ))->mDB->Close();
        mNetz->Obj(DXFMNGR)->mDB = nullptr;
        gNetzMngr = nullptr;
        mNetz.reset();
    }

    void FillMig(int typ, const std::vector<int32_t>& values)
    {
        CKyxObjArr* mngr = mNetz->Obj(uint16_t(typ));
        mngr->Allocate(std::make_unique<CMigObj>(mngr, -1));
        for (int32_t v : values)
            mngr->AddObj(std::make_unique<CMigObj>(mngr, v));
    }
    CMigObj* Mig(int typ, int n) { return static_cast<CMigObj*>(mNetz->Obj(uint16_t(typ))->GetObj(n)); }

    // The DXF objects' graphic file, with the given header.
    std::string MakeDxfFile(const char* header)
    {
        const std::string path = mNetz->NetFilePath(DXFMNGR).string();
        WriteBytes(path, Header(header, 28) + LE32(3));
        return path;
    }

    // NAME of every record of the table at path, read by dbfread.
    std::string NamesByDbfread(const std::string& path)
    {
        std::string out;
        const std::string script = "import dbfread, sys\n"
                                   "print(','.join(r['NAME'] for r in dbfread.DBF(sys.argv[1])))\n";
        EXPECT_EQ(RunCapture({kPython, "-c", script, path}, out), 0);
        return out;
    }

    std::string mPicTable;
};

TEST_F(ObjArrMigrateTest, DxfObjectsMoveIntoThePictureTableAndTheirFileGoes)
{
    ZLX_REQUIRE_ORACLE(kPython);
    BuildNetwork();
    FillMig(DXFMNGR, {7, 8, 9});
    const std::string dxfFile = MakeDxfFile("ZOLVEX(R)Vevadi-Datei V4.6");
    CKyxObjArr* dxf = mNetz->Obj(DXFMNGR);
    ASSERT_FALSE(dxf->mDB->HasFile());

    ASSERT_EQ(dxf->MigrateToDB(), 0);
    EXPECT_FALSE(std::filesystem::exists(dxfFile));
    EXPECT_NE(Trace().find("sche Grafikdatei " + dxfFile), std::string::npos);
    EXPECT_EQ(dxf->Count(), 0);
    // Each DXF object has its picture companion, read from the same record.
    ASSERT_EQ(mNetz->Obj(PICMNGR)->Count(), 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(Mig(PICMNGR, n)->mRead, "D" + std::to_string(6 + n)) << n;
    dxf->mDB->Close();
    EXPECT_EQ(NamesByDbfread(mPicTable), "D7,D8,D9\n");
}

TEST_F(ObjArrMigrateTest, TheDxfFileIsKeptUnlessEveryRecordWasWritten)
{
    struct Case {
        const char* What;
        int FailAt;                 // object whose record write fails; 0 none
        const char* Header;         // of the DXF objects' file
        std::vector<std::string> Records; // already in the picture table
        int Result;
    };
    const std::vector<Case> cases = {
        {"second record write fails", 2, "ZOLVEX(R)Vevadi-Datei V4.6", {}, -1},
        {"first record write fails", 1, "ZOLVEX(R)Vevadi-Datei V4.6", {}, -1},
        {"the table already holds a record", 0, "ZOLVEX(R)Vevadi-Datei V4.6", {"P1"}, -1},
        {"the file is the scenario file", 0, "ZOLVEX(R)Scenario File V1.0", {}, 0},
    };
    ZLX_REQUIRE_ORACLE(kPython);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        DropNetwork();
        const size_t traced = Trace().size();
        std::vector<std::vector<std::string>> recs;
        for (const std::string& r : c.Records)
            recs.push_back({r});
        BuildNetwork(recs);
        FillMig(DXFMNGR, {7, 8, 9});
        if (c.FailAt)
            Mig(DXFMNGR, c.FailAt)->mFailRec = 1;
        const std::string dxfFile = MakeDxfFile(c.Header);
        const std::string before = Bytes(dxfFile);

        EXPECT_EQ(mNetz->Obj(DXFMNGR)->MigrateToDB(), c.Result);
        EXPECT_EQ(Bytes(dxfFile), before);
        EXPECT_EQ(Count(Trace().substr(traced), "sche Grafikdatei"), 0);
        if (c.Result != 0) {
            EXPECT_EQ(mNetz->Obj(DXFMNGR)->Count(), 3);
        }
        mNetz->Obj(PICMNGR)->mDB->Close();
        // A record the table held before is never overwritten.
        if (!c.Records.empty()) {
            EXPECT_EQ(NamesByDbfread(mPicTable), "P1\n");
        }
    }
}

TEST_F(ObjArrMigrateTest, OtherTypesMoveIntoTheirOwnClosedTableOnly)
{
    ZLX_REQUIRE_ORACLE(kPython);
    BuildNetwork();
    const std::string dxfFile = MakeDxfFile("ZOLVEX(R)Vevadi-Datei V4.6");
    FillMig(LBLMNGR, {4, 5});
    CKyxObjArr* labels = mNetz->Obj(LBLMNGR);

    // An open table of a type other than the DXF objects is refused.
    const std::string table = (mScratch.path() / "STEST.DBF").string();
    ASSERT_EQ(labels->mDB->Open(table.c_str(), 0), 0);
    EXPECT_EQ(labels->MigrateToDB(), -1);
    EXPECT_NE(Trace().find("MngrIndex() == DXFMNGR || ! DB()->HasFile()"), std::string::npos);
    labels->mDB->Close();

    // Closed, it is opened, filled, and the DXF objects' file stays.
    ASSERT_EQ(labels->MigrateToDB(), 0);
    EXPECT_EQ(labels->Count(), 2);
    EXPECT_TRUE(std::filesystem::exists(dxfFile));
    labels->mDB->Close();
    EXPECT_EQ(NamesByDbfread(table), "D4,D5\n");

    // A table that can be neither found nor made gives message 1388.
    std::filesystem::remove(table);
    EXPECT_EQ(labels->MigrateToDB(), -1);
    EXPECT_NE(Trace().find("kann nicht ge"), std::string::npos);
}

} // namespace
