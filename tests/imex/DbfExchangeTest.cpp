// The dBASE partner: tables opened over DBF files made by our engine or by
// GDAL, their columns read and written as exchange fields, record filters
// on their values, repeated tables, and a transfer from one file into
// another that python3-dbfread reads back.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexDbfTable.h"
#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FldRefGlobals.h"
#include "SOURCE/tables/SearchOperands.h"
#include "tests/imex/MemTables.h"
#include "tests/support/GdalTables.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using zlxtest::FldOpts;

constexpr int kRecOptionsAt = 310;

// A dBASE-family table record of element type Typ.
std::vector<unsigned char> TableRec(short Typ)
{
    std::vector<unsigned char> rec(2934, 0);
    imexrec::PutI16(rec.data(), 36, Typ);
    return rec;
}

IMEXDBFFldDefRec Def(const char* Ref, const char* Name)
{
    IMEXDBFFldDefRec def{};
    imexrec::PutText(def.data(), 0, 32, Ref);
    imexrec::PutText(def.data(), IMEXDBFDEF_NAME_AT, IMEXDBFDEF_NAME_SIZE, Name);
    return def;
}

class DbfExchange : public zlxtest::TablesFixture {
protected:
    // The pipe table of these tests: name, diameter, a flag, a date.
    std::string Pipes()
    {
        return MakeTable("pipes.dbf", {{"NAME", 'C', 10, 0}, {"DN", 'N', 6, 0}, {"FLAG", 'C', 1, 0}, {"LAID", 'D', 8, 0}},
                         {{"R1", "150", "J", "20240305"}, {"R2", "100", "N", "20230101"}, {"R3", "200", "J", ""}});
    }
    std::string TraceSince(size_t Before) { return Trace().substr(Before); }
};

TEST_F(DbfExchange, RepeatedFieldNamesCountOnInTheirDigits)
{
    struct Case {
        const char* name;
        int offset;
        const char* result;
    };
    const Case cases[] = {
        {"Q09", 1, "Q10"},  {"A01", 10, "A11"},  {"A01", 20, "A21"}, {"X", 5, "X5"},
        {"A99", 1, "A100"}, {"007", 3, "010"},   {"N2", 10, "N12"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ99", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RepeatedFldName(c.name, c.offset, IMEXDBFDEF_NAME_SIZE), c.result) << c.name << "+" << c.offset;
}

// Columns offer themselves as candidates: 'D' columns at least ten wide,
// numbers as numbers; the record text holds every column and ";".
TEST_F(DbfExchange, ColumnsAndRecordsOfAnOpenTable)
{
    const std::string path =
        MakeTable("mixed.dbf", {{"NAME", 'C', 12, 0}, {"DN", 'N', 6, 1}, {"LAID", 'D', 8, 0}, {"STAMP", 'D', 12, 0}},
                  {{"R1", "15.5", "20240305", "202403051200"}});
    CIMEXDBFTable table(2);
    ASSERT_EQ(table.OpenDbfForExchange(path.c_str(), 1), 0);
    EXPECT_EQ(table.RecCount(), 1);
    EXPECT_EQ(table.CandidateFldCount(), 4);
    struct Case {
        int column;
        const char* name;
        int typ, width;
    };
    for (const Case c : {Case{1, "NAME", IMEXTYPESTRING, 12}, Case{2, "DN", IMEXTYPENUM, 6},
                         Case{3, "LAID", IMEXTYPESTRING, 10}, Case{4, "STAMP", IMEXTYPESTRING, 12}}) {
        std::unique_ptr<CIMEXFld> fld(table.NewCandidateFld(c.column));
        ASSERT_NE(fld, nullptr);
        EXPECT_STREQ(fld->FldName(), c.name);
        EXPECT_STREQ(fld->FldRef().Name(), c.name);
        EXPECT_EQ(fld->Typ(), c.typ) << c.name;
        EXPECT_EQ(fld->Width(), c.width) << c.name;
    }
    EXPECT_EQ(table.NewCandidateFld(5), nullptr);
    int pos[2] = {0, 0};
    table.ReadRec(pos);
    const std::string text = table.RecText(1024);
    EXPECT_EQ(std::count(text.begin(), text.end(), ';'), 4) << text;
    EXPECT_EQ(text.find("R1"), 0u) << text;
    EXPECT_NE(text.find("15.5;"), std::string::npos) << text;
    EXPECT_EQ(table.RecText(4).size(), 3u);
    EXPECT_EQ(table.GetSourceName(), path);
    table.SetRepetitionNo(20);
    EXPECT_EQ(table.GetSourceName(), path + "(+20)");
}

// The table of the internal side, which works on tables lent to it.
class LentDbfTable : public CIMEXDBFTable {
public:
    using CIMEXDBFTable::CIMEXDBFTable;
    using CIMEXDBFTable::UseTable;
};

// Closing an exchange table leaves a table of the network's element
// managers open; a table it opened itself is closed and deleted.
TEST_F(DbfExchange, ClosingNeverClosesTheNetworksOwnTables)
{
    const std::string path = Pipes();
    CKyxDbObj pipes;
    ASSERT_EQ(pipes.Open(path.c_str(), 0), 0);
    CKyxObjArr mngr;
    mngr.mDB = &pipes;
    CNetzManager netz;
    netz.mObjects[2] = &mngr;
    netz.mMaxObj = 2;
    gNetzMngr = &netz;
    {
        LentDbfTable table(2);
        table.UseTable(&pipes);
        EXPECT_EQ(table.RecCount(), 3);
        EXPECT_EQ(table.Close(), 0);
        EXPECT_EQ(table.DB(), nullptr);
        EXPECT_TRUE(pipes.HasFile());
        table.UseTable(&pipes);
    } // the destructor closes as Close does
    EXPECT_TRUE(pipes.HasFile());
    EXPECT_EQ(pipes.RecCount(), 3);
    gNetzMngr = nullptr;

    CIMEXDBFTable own(2);
    ASSERT_EQ(own.OpenDbfForExchange(path.c_str(), 1), 0);
    ASSERT_NE(own.DB(), nullptr);
    EXPECT_EQ(own.Close(), 0);
    EXPECT_EQ(own.DB(), nullptr);
}

// "!RECNO" reads the record number from 1; a numeric field of a character
// column reads its truth value.
TEST_F(DbfExchange, RecordNumbersAndTruthValues)
{
    CIMEXDBFTable table(2);
    ASSERT_EQ(table.OpenDbfForExchange(Pipes().c_str(), 1), 0);
    auto* recNo = new CIMEXDBFFld(gFldRefRecNo, 0, "!RECNO", IMEXTYPENUM, -1, -1, nullptr);
    auto* flag = new CIMEXDBFFld(CFldRef("FLAG"), 3, "FLAG", IMEXTYPENUM, -1, -1, nullptr);
    auto* dn = new CIMEXDBFFld(CFldRef("DN"), 2, "DN", IMEXTYPENUM, -1, -1, nullptr);
    table.AddFld(recNo);
    table.AddFld(flag);
    table.AddFld(dn);
    struct Case {
        int rec;
        double flag, dn;
    };
    for (const Case c : {Case{0, 1, 150}, Case{1, 0, 100}}) {
        int pos[2] = {c.rec, 0};
        IMEXValueBlock block;
        ASSERT_EQ(recNo->Get(pos, block, IMEXTYPENUM), 0);
        EXPECT_EQ(block.Text, std::to_string(c.rec + 1));
        EXPECT_EQ(block.Flags, IMEXVAL_TEXT | IMEXVAL_NUMBER);
        block.Clear();
        flag->Get(pos, block, IMEXTYPENUM);
        EXPECT_EQ(block.Number, c.flag) << c.rec;
        block.Clear();
        dn->Get(pos, block, IMEXTYPENUM);
        EXPECT_EQ(block.Number, c.dn) << c.rec;
    }
}

TEST_F(DbfExchange, FilesThatCannotServe)
{
    // Not a dBASE file: 6 after text 3749.
    const auto text = mScratch.path() / "notes.dbf";
    mScratch.write("notes.dbf", "just text, no table\n");
    CIMEXDBFTable plain(2);
    size_t before = Trace().size();
    EXPECT_EQ(plain.OpenDbfForExchange(text.c_str(), 1), 6);
    EXPECT_EQ(plain.DB(), nullptr);
    char expected[512];
    std::snprintf(expected, sizeof expected, GetStr1(3749), text.c_str());
    EXPECT_NE(TraceSince(before).find(expected), std::string::npos);

    // An export into a file that is not there ends with -1 and makes none.
    std::vector<unsigned char> rec = TableRec(2);
    CIMEXNetWork net(0);
    auto* table = new CIMEXDBFTable(rec.data(), std::vector<IMEXDBFFldDefRec>{});
    net.AddTable(table);
    net.SetDir(mScratch.path().c_str());
    net.SetFileName("missing.dbf");
    ASSERT_NE(gBatchMode.load(), 0);
    EXPECT_EQ(table->Open(0, nullptr), -1);
    EXPECT_FALSE(std::filesystem::exists(mScratch.path() / "missing.dbf"));

    // A definition without its column is reported and left out.
    net.SetFileName("pipes.dbf");
    const std::string pipes = Pipes();
    auto* defined = new CIMEXDBFTable(rec.data(), {Def("DN", "dn"), Def("KNAM", "NOPE")});
    net.AddTable(defined);
    before = Trace().size();
    ASSERT_EQ(defined->Open(1, nullptr), 0);
    ASSERT_EQ(defined->FldCount(), 1);
    EXPECT_STREQ(defined->Fld(0)->FldRef().Name(), "DN");
    EXPECT_STREQ(net.FileName(), "pipes.dbf");
    std::snprintf(expected, sizeof expected, GetStr1(2808), "NOPE", pipes.c_str());
    EXPECT_NE(TraceSince(before).find(expected), std::string::npos) << TraceSince(before);

    // A table opened for reading takes no record: 7 after text 2490.
    before = Trace().size();
    int pos[2] = {0, 0};
    EXPECT_EQ(defined->AppendRec(pos), 7);
    std::snprintf(expected, sizeof expected, GetStr1(2490), pipes.c_str());
    EXPECT_NE(TraceSince(before).find(expected), std::string::npos);
}

// A receiving table prepared for a partner takes the partner's fields it
// lacks from its own columns by name and type, and names the fields whose
// reference the partner lacks in one message.
TEST_F(DbfExchange, PreparingAReceiverTakesThePartnersFieldsByName)
{
    const std::string pipes = Pipes();
    std::vector<unsigned char> rec = TableRec(2);
    CIMEXNetWork recvNet(SyncFldsByName | CheckImportFieldsMustExist);
    zlxtest::MemNet sendNet;
    auto* receiver = new CIMEXDBFTable(rec.data(), {Def("KNAM", "NAME")});
    recvNet.AddTable(receiver);
    recvNet.SetDir(mScratch.path().c_str());
    recvNet.SetFileName("pipes.dbf");
    zlxtest::MemTable* sender = sendNet.Add(2, "send");
    sender->Add("DN", "dn", IMEXTYPENUM);
    sender->Add("FLAG", "FLAG", IMEXTYPENUM);
    sender->Add("LAID", "LAID");
    const size_t before = Trace().size();
    ASSERT_EQ(receiver->PrepareTable(sender, 1, 1), 0);
    EXPECT_EQ(receiver->IsOpen(), 1);
    // DN is a number column of that name; FLAG is a character column, so
    // not the same field; LAID a character field as the date column is.
    ASSERT_EQ(receiver->FldCount(), 3);
    EXPECT_STREQ(receiver->Fld(0)->FldRef().Name(), "KNAM");
    EXPECT_STREQ(receiver->Fld(1)->FldName(), "DN");
    EXPECT_STREQ(receiver->Fld(1)->FldRef().Name(), "DN");
    EXPECT_STREQ(receiver->Fld(2)->FldName(), "LAID");
    EXPECT_NE(TraceSince(before).find("Field(s) missing in importing"), std::string::npos);
    EXPECT_NE(TraceSince(before).find("\"KNAM\" "), std::string::npos);
    EXPECT_NE(TraceSince(before).find("Added 2 Fields to Import List"), std::string::npos);
}

// A repeated table: one table per repetition, each from the
// configuration's own definitions with the repetition's offset in the
// trailing digits of the names from the repeat start on.
TEST_F(DbfExchange, RepeatedTablesOfADbaseConfiguration)
{
    CIMEXConfList list;
    std::vector<unsigned char> conf(IMEXCONF_REC_SIZE, 0);
    std::memcpy(conf.data(), "Rep", 3);
    conf[IMEXCONF_KIND_AT] = IMEXKIND_DBF;
    ASSERT_EQ(list.AppendData(conf.data(), 1), 0);
    ASSERT_EQ(list.CStructArrDlg::InitEntry(0, nullptr), 0);
    auto* tables = dynamic_cast<CIMEXDBFConfig*>(list.StructArr(0));
    ASSERT_NE(tables, nullptr);
    ASSERT_EQ(tables->AppendData(nullptr, 1), 0);
    ASSERT_EQ(tables->InitEntry(0, nullptr), 0);
    tables->SetPartnerFile(0, "/data/pipes.dbf");
    unsigned char* opts = tables->Table(0) + kRecOptionsAt;
    imexrec::PutI16(opts, imexopt::TABOPT_REPEAT_AT, 1);
    imexrec::PutI16(opts, imexopt::TABOPT_REPEATCOUNT_AT, 2);
    imexrec::PutI16(opts, imexopt::TABOPT_REPEATSTART_AT, 2);
    imexrec::PutI16(opts, imexopt::TABOPT_REPEATSTEP_AT, 10);
    auto* fields = dynamic_cast<CIMEXDBFFields*>(tables->StructArr(0));
    ASSERT_NE(fields, nullptr);
    for (const char* name : {"ID1", "Q01", "Q09"}) {
        ASSERT_EQ(fields->AppendData(nullptr, 1), 0);
        const IMEXDBFFldDefRec def = Def("KNAM", name);
        std::memcpy(fields->FldDef(fields->Count() - 1), def.data(), def.size());
    }
    std::unique_ptr<CIMEXNetWork> net(BuildDBASEIMexObj(tables, static_cast<unsigned char*>(list.Data(0))));
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->Attribs(), KeepTableOrder);
    EXPECT_STREQ(gImExDataFile, "/data/pipes.dbf");
    ASSERT_EQ(net->TableCount(), 3);
    struct Case {
        int table, repetition;
        const char* names[3];
        const char* source;
    };
    const Case cases[] = {
        {0, 0, {"ID1", "Q01", "Q09"}, "Undefined"},
        {1, 10, {"ID1", "Q11", "Q19"}, "Undefined(+10)"},
        {2, 20, {"ID1", "Q21", "Q29"}, "Undefined(+20)"},
    };
    for (const Case& c : cases) {
        auto* table = dynamic_cast<CIMEXDBFTable*>(net->Table(c.table));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->RepetitionNo(), c.repetition);
        EXPECT_EQ(table->GetSourceName(), c.source);
        ASSERT_EQ(table->DefCount(), 3);
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(imexrec::GetText(table->Def(d), IMEXDBFDEF_NAME_AT, IMEXDBFDEF_NAME_SIZE), c.names[d]);
    }
    // The configuration's own definitions stay as they were.
    EXPECT_EQ(imexrec::GetText(fields->FldDef(2), IMEXDBFDEF_NAME_AT, IMEXDBFDEF_NAME_SIZE), "Q09");
}

// Record filters test the sending record's values in the sending table's
// file: 'any' keeps a record when one condition holds, 'all' drops it when
// one fails; conditions on columns the table lacks take no part.
class DbfFilters : public DbfExchange {
protected:
    void SetUp() override
    {
        DbfExchange::SetUp();
        mRec = TableRec(2);
        imexrec::PutI16(mRec.data(), kRecOptionsAt + imexopt::TABOPT_SENDFILTER_AT, 1);
        mSender = new CIMEXDBFTable(mRec.data(), std::vector<IMEXDBFFldDefRec>{});
        mSendNet.AddTable(mSender);
        ASSERT_EQ(mSender->OpenDbfForExchange(Pipes().c_str(), 1), 0);
        mSender->AddFld(new CIMEXDBFFld(CFldRef("DN"), 2, "DN", IMEXTYPENUM, -1, -1, nullptr));
        mRecv = mRecvNet.Add(2, "recv");
    }
    // Condition k (1..4) on Column.
    void Cond(int k, const char* Column, int Operand, const char* Value)
    {
        unsigned char* opts = mRec.data() + kRecOptionsAt;
        SearchFld cond;
        cond.Operand = int16_t(Operand);
        std::snprintf(cond.Text, sizeof cond.Text, "%s", Value);
        if (k == 1)
            cond.AnyOf = int16_t(mAny);
        WriteSearchFld(cond, opts + imexopt::TABOPT_CONDS_AT + k * int(SEARCHFLD_SIZE));
        imexrec::PutText(opts + imexopt::TABOPT_CONDREFS_AT + k * imexopt::FLDREF_SIZE, 0, 32, Column);
    }
    // The records of the sending file that reach the receiver.
    size_t Taken()
    {
        mRecv->mRecs.clear();
        for (int r = 0; r < 3; ++r) {
            int pos[2] = {r, 0};
            EXPECT_EQ(mRecv->TransferRecord(mSender, pos), 0);
        }
        return mRecv->mRecs.size();
    }

    std::vector<unsigned char> mRec;
    CIMEXNetWork mSendNet{0};
    zlxtest::MemNet mRecvNet;
    CIMEXDBFTable* mSender = nullptr;
    zlxtest::MemTable* mRecv = nullptr;
    int mAny = 0;
};

TEST_F(DbfFilters, AnyAndAllFiltersOnTheSendingValues)
{
    struct Case {
        int any;
        const char* column1;
        const char* column2;
        size_t taken;
    };
    const Case cases[] = {
        {1, "NOPE", "NONE", 0}, {0, "NOPE", "NONE", 3}, {0, "DN", "NONE", 2},
        {1, "DN", "NAME", 2},   {0, "DN", "NAME", 1},
    };
    for (const Case& c : cases) {
        mAny = c.any;
        Cond(1, c.column1, OP_GREATEREQ, "150");
        Cond(2, c.column2, OP_EQUAL, "R1");
        if (std::strcmp(c.column2, "NAME") == 0)
            mSender->AddFld(new CIMEXDBFFld(CFldRef("NAME"), 1, "NAME", IMEXTYPESTRING, -1, -1, nullptr));
        EXPECT_EQ(Taken(), c.taken) << c.any << c.column1 << c.column2;
    }
}

// The receiving table's filter applies to the records it receives, and it
// too tests the sending record's values.
TEST_F(DbfFilters, TheReceivingTablesFilterTestsTheSendingValues)
{
    imexrec::PutI16(mRec.data() + kRecOptionsAt, imexopt::TABOPT_SENDFILTER_AT, 0);
    unsigned char* opts = mRecv->mOpts.data();
    mRecv->Opt(imexopt::TABOPT_RECVFILTER_AT, 1);
    SearchFld cond;
    cond.Operand = OP_LESS;
    std::snprintf(cond.Text, sizeof cond.Text, "%s", "150");
    WriteSearchFld(cond, opts + imexopt::TABOPT_CONDS_AT + int(SEARCHFLD_SIZE));
    imexrec::PutText(opts + imexopt::TABOPT_CONDREFS_AT + imexopt::FLDREF_SIZE, 0, 32, "DN");
    EXPECT_EQ(mRecv->ReceiveFilterFlag(), 1);
    EXPECT_EQ(Taken(), 1u);
}

// A deleted record that also fails the filter is logged as filtered out.
TEST_F(DbfFilters, ADeletedRecordFailingTheFilterIsLoggedAsFiltered)
{
    mSender->DB()->Close();
    std::string bytes = Bytes(mScratch.path() / "pipes.dbf");
    const size_t header = size_t(uint8_t(bytes[8]) | (uint8_t(bytes[9]) << 8));
    bytes[header] = '*';
    WriteBytes((mScratch.path() / "pipes.dbf").string(), bytes);
    ASSERT_EQ(mSender->DB()->Open((mScratch.path() / "pipes.dbf").c_str(), 1), 0);
    InitLogTypes();
    {
        CLogFile log(9, 10, 0);
        mAny = 0;
        Cond(1, "DN", OP_GREATER, "500");
        EXPECT_EQ(Taken(), 0u);
        const std::string path = log.MainPath();
        log.Close();
        const std::string text = zlxtest::ScratchDir::read(path);
        EXPECT_EQ(Count(text, GetStr1(3230)), 3) << text;
        EXPECT_EQ(Count(text, GetStr1(3231)), 0) << text;
    }
    FreeLogTypes();
}

// From one DBF into another through the exchange fields: the receiving
// factor scales the values, and python3-dbfread reads the result.
TEST_F(DbfExchange, RecordsMoveBetweenTwoFilesAsDbfreadSees)
{
    const auto source = zlxtest::MakeDbfWithGdal(mScratch.path(), "source", {"NAME:C:10", "DN:N:8:3"},
                                                 {{"Ä1", "2.5"}, {"R;2", "0.15"}});
    const std::string target = MakeTable("target.dbf", {{"KNAM", 'C', 10, 0}, {"DNMM", 'N', 8, 0}}, {});
    CIMEXNetWork sendNet(0);
    CIMEXNetWork recvNet(0);
    auto* sender = new CIMEXDBFTable(2);
    auto* receiver = new CIMEXDBFTable(2);
    sendNet.AddTable(sender);
    recvNet.AddTable(receiver);
    ASSERT_EQ(sender->OpenDbfForExchange(source.c_str(), 1), 0);
    ASSERT_EQ(receiver->OpenDbfForExchange(target.c_str(), 0), 0);
    FldOpts factor;
    factor.Factor(1000);
    sender->AddFld(new CIMEXDBFFld(CFldRef("KNAM"), 1, "NAME", IMEXTYPESTRING, -1, -1, nullptr));
    sender->AddFld(new CIMEXDBFFld(CFldRef("DN"), 2, "DN", IMEXTYPENUM, -1, -1, nullptr));
    receiver->AddFld(new CIMEXDBFFld(CFldRef("KNAM"), 1, "KNAM", IMEXTYPESTRING, 10, -1, nullptr));
    receiver->AddFld(new CIMEXDBFFld(CFldRef("DN"), 2, "DNMM", IMEXTYPENUM, 8, 0, factor.data()));
    EXPECT_EQ(receiver->TransferAllRecords(sender), 0);
    EXPECT_EQ(recvNet.NewRecCount(), 2);
    receiver->Close();
    sender->Close();
    EXPECT_EQ(zlxtest::DbfColumnRepr(target, "KNAM"), (std::vector<std::string>{"'\xC3\x84" "1'", "'R;2'"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(target, "DNMM"), (std::vector<std::string>{"2500", "150"}));
}

} // namespace
