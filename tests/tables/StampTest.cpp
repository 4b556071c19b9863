// Change stamps of element tables, checked in the written DBF with
// python's dbfread: the time stamp, the user, the import/export state, the
// fields that a copied record does not carry on, the optimisation status;
// and the reading and checking rules that depend on field flags.
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/NetChangedState.h"
#include "tests/support/Oracle.h"
#include "tests/tables/ElementTablesFixture.h"

namespace zlxtest {
namespace {

CDefaultFldDef Def(const char* Name, uint32_t Flags)
{
    CDefaultFldDef d;
    d.Ref.Set(Name, 0);
    d.Flags = Flags;
    ConvertFldDef(d);
    return d;
}

class StampTest : public ElementTablesFixture {
protected:
    void TearDown() override
    {
        gOptnEdi.Conv0ToSpace = 0;
        ElementTablesFixture::TearDown();
    }

    CKyxDbObj* Pipes(std::vector<FieldSpec> Fields, const std::vector<std::vector<std::string>>& Recs)
    {
        mDefs = {Def("LAENGE", FLDDATESTAMP), Def("ENDNR", FLDNOCARRYON), Def("ZEIT", FLDDATETIMEFMT),
                 Def("LASTMODI", FLDDATESTAMP), CDefaultFldDef()};
        CKyxDbObj* t = AddTable(kPipe, Fields, Recs, nullptr, mDefs.data());
        SetupAndOpen(t, mPaths[kPipe]);
        return t;
    }

    std::string ReadBack(const std::string& Script)
    {
        std::string out;
        EXPECT_EQ(0, RunCapture({kPython, "-c", Script, mPaths[kPipe]}, out)) << out;
        return out;
    }

    CDefaultFldDefList mDefs;
};

TEST_F(StampTest, WritingStampsTimeUserAndImportState)
{
    ZLX_REQUIRE_ORACLE(kPython);
    CKyxDbObj* t = Pipes(PipeFields(), {{"1", "2", "3", "", "", "i"}, {"1", "2", "3", "", "", "u"}});
    t->ReadRec(0);
    t->PutDouble(t->FldNo("LAENGE"), 4.5);
    t->ReadRec(1);
    t->PutText(t->FldNo("LASTMODI"), "19990101000000");
    EXPECT_GE(t->Flush(), 0);
    t->Close();
    const std::string out = ReadBack(
        "import sys, dbfread, datetime\n"
        "r = list(dbfread.DBF(sys.argv[1]))\n"
        "now = datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None)\n"
        "s = datetime.datetime.strptime(r[0]['LASTMODI'], '%Y%m%d%H%M%S')\n"
        "print('fresh' if abs((now - s).total_seconds()) < 120 else 'stale', r[0]['LASTMODI'])\n"
        "print(r[0]['USERNAME'], r[0]['IMEXSTATE'], r[0]['LAENGE'])\n"
        "print(repr(r[1]['USERNAME']), r[1]['IMEXSTATE'], r[1]['LASTMODI'])\n");
    EXPECT_NE(out.find("fresh"), std::string::npos) << out;
    EXPECT_NE(out.find("tester M 4.5"), std::string::npos) << out;
    EXPECT_NE(out.find("'' u 19990101000000"), std::string::npos) << out;
}

TEST_F(StampTest, ShortStampFieldGetsTodaysDate)
{
    ZLX_REQUIRE_ORACLE(kPython);
    CKyxDbObj* t = Pipes({{"LAENGE", 'N', 10, 3}, {"LASTMODI", 'D', 8, 0}}, {{"1", ""}});
    t->ReadRec(0);
    t->PutDouble(t->FldNo("LAENGE"), 2);
    EXPECT_GE(t->Flush(), 0);
    t->Close();
    const std::string out = ReadBack("import sys, dbfread, datetime\n"
                                     "r = list(dbfread.DBF(sys.argv[1]))\n"
                                     "print(r[0]['LASTMODI'] == datetime.date.today())\n");
    EXPECT_EQ(out, "True\n");
}

TEST_F(StampTest, CopiedRecordDropsNoCarryOnFieldsAndIsStamped)
{
    ZLX_REQUIRE_ORACLE(kPython);
    CKyxDbObj* t = Pipes(PipeFields(), {{"1", "2", "3", "", "", ""}});
    ASSERT_EQ(t->Append(1, 0), 0);
    EXPECT_GE(t->Flush(), 0);
    t->Close();
    const std::string out = ReadBack("import sys, dbfread\n"
                                     "r = list(dbfread.DBF(sys.argv[1]))\n"
                                     "print(len(r), r[1]['ANFNR'], r[1]['ENDNR'], r[1]['LAENGE'], r[1]['USERNAME'],"
                                     " len(r[1]['LASTMODI']))\n");
    EXPECT_EQ(out, "2 1 None 3 tester 14\n");
}

TEST_F(StampTest, ZerosReadAsEmptyWhenAsked)
{
    CKyxDbObj* t = Pipes(PipeFields(), {{"1", "2", "0", "", "", ""}, {"1", "2", "0.001", "", "", ""}});
    gOptnEdi.Conv0ToSpace = 1;
    t->ReadRec(0);
    EXPECT_EQ(Text(t, "LAENGE"), "");
    t->ReadRec(1);
    EXPECT_EQ(Text(t, "LAENGE"), "0.001");
    gOptnEdi.Conv0ToSpace = 0;
    t->ReadRec(0);
    EXPECT_EQ(Text(t, "LAENGE"), "0");
}

TEST_F(StampTest, DateTimeFieldsAndLimits)
{
    CKyxDbObj* t = Pipes({{"ZEIT", 'C', 14, 0}, {"LAENGE", 'N', 10, 3}}, {{"", "1"}});
    const int16_t zeit = t->FldNo("ZEIT");
    EXPECT_EQ(t->FldLen(zeit, 0), 19);
    // Checked texts may be rewritten in place: buffers of 256 bytes.
    char ok[256] = "1:15";
    char bad[256] = "10.30";
    EXPECT_EQ(t->CheckFldValue(zeit, ok, 1, nullptr), 1);
    EXPECT_EQ(t->CheckFldValue(zeit, bad, 1, nullptr), 0);
    OneObjFld* d = t->FldDesc(t->FldNo("LAENGE"));
    d->HasMinMax = 1;
    d->Min = 0.5f;
    d->Max = 2.0f;
    char high[256] = "3";
    char inside[256] = "1";
    char msg[256] = {};
    EXPECT_EQ(t->CheckFldValue(t->FldNo("LAENGE"), inside, 1, msg), 1);
    EXPECT_EQ(t->CheckFldValue(t->FldNo("LAENGE"), high, 1, msg), 0);
    EXPECT_STREQ(msg, "Der Wert muss zwischen      0.500 und      2.000 liegen.");
}

TEST_F(StampTest, InputFieldsAndDeletionMarkChangeTheNetwork)
{
    CKyxDbObj* t = Pipes(PipeFields(), {{"1", "2", "3", "", "", ""}});
    t->ReadRec(0);
    t->PutText(t->FldNo("ENDNR"), "4");
    EXPECT_EQ(NetChangedState(), 0);
    t->FldDesc(t->FldNo("ENDNR"))->CalcMode = 1;
    t->PutText(t->FldNo("ENDNR"), "5");
    EXPECT_EQ(NetChangedState(), 1);
    mNetz->Data()->mNetChanged = 0;
    t->PutText(0, "*");
    EXPECT_EQ(NetChangedState(), 1);
}

TEST_F(StampTest, OptimisationStatusOnlyInOptimisationNetworks)
{
    std::vector<FieldSpec> f = PipeFields();
    f.push_back({"OPTSTATUS", 'C', 1, 0});
    CKyxDbObj* t = Pipes(f, {{"1", "2", "3", "", "", "", ""}, {"1", "2", "3", "", "", "", "N"}});
    t->ReadRec(0);
    t->PutDouble(t->FldNo("LAENGE"), 4);
    EXPECT_EQ(Text(t, "OPTSTATUS"), "");
    mNetz->mMedium = 'O';
    t->PutDouble(t->FldNo("LAENGE"), 5);
    EXPECT_EQ(Text(t, "OPTSTATUS"), "A");
    t->ReadRec(1);
    t->PutDouble(t->FldNo("LAENGE"), 5);
    EXPECT_EQ(Text(t, "OPTSTATUS"), "N");
}

} // namespace
} // namespace zlxtest
