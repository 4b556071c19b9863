// The text partner: values put into and taken out of records, files
// written in every layout and read back (Python's csv module reads the
// delimited ones), and the reader's answers to damaged files.
#include "SOURCE/imex/ExchangeNet.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/watch/WatchSettings.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "tests/imex/MemTables.h"
#include "tests/objects/TableTypes.h"
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace imextext;

class TextNetFixture : public zlxtest::TablesFixture {
protected:
    // A network of one table (element type 1, start tag "T") with the
    // file-wide settings given.
    void MakeNet(const char* Delim, const char* Decimal = ".", const char* Quote = "", int Layout = 0)
    {
        mDesc.fill(0);
        PutText(mDesc.data(), IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT, Delim);
        PutText(mDesc.data(), IMEXNET_DECIMALSEP_AT, IMEXNET_SHORT_TEXT, Decimal);
        PutText(mDesc.data(), IMEXNET_STRINGDELIM_AT, IMEXNET_SHORT_TEXT, Quote);
        PutI16(mDesc.data(), IMEXNET_TEXTFORMAT_AT, Layout);
        mNet = std::make_unique<CTEXTNetWork>(mDesc.data(), 0);
        mNet->SetDir(mScratch.path().c_str());
        mNet->SetFileName("data.txt");
        mTable = AddTable(1, "T");
    }
    CTEXTTable* AddTable(short Typ, const char* Tag)
    {
        std::array<unsigned char, TAB_TEXT_TABLE_SIZE> rec{};
        PutI16(rec.data(), TAB_TYP_AT, Typ);
        PutI16(rec.data(), TAB_LINES_AT, 1);
        PutText(rec.data(), TAB_TAG_AT, TAB_TAG_SIZE, Tag);
        auto* t = new CTEXTTable(rec.data());
        EXPECT_EQ(mNet->AddTable(t), 0);
        return t;
    }
    CTEXTFld* AddFld(CTEXTTable* Table, int Typ, int Start, int End, double Multiply = 0, const char* Name = "F")
    {
        auto* f = new CTEXTFld(CFldRef(Name), Typ, Start, End, 0, 0, Multiply, "", "");
        EXPECT_EQ(Table->AddFld(f), 0);
        return f;
    }
    // The value Block puts into an empty record of the field.
    std::string PutValue(CTEXTFld* Fld, IMEXValueBlock Block)
    {
        int pos[2] = {0, 0};
        EXPECT_EQ(mTable->AppendRec(pos), 0);
        EXPECT_EQ(Fld->Put(pos, Block), 0);
        return mNet->Buff();
    }
    IMEXValueBlock GetValue(CTEXTFld* Fld, const std::string& Record, int As)
    {
        mNet->Buff() = Record;
        IMEXValueBlock block;
        EXPECT_EQ(Fld->Get(nullptr, block, As), 0);
        return block;
    }
    static IMEXValueBlock Number(double Value, int Decimals)
    {
        IMEXValueBlock b;
        b.Flags = IMEXVAL_NUMBER;
        b.Number = Value;
        b.Decimals = Decimals;
        return b;
    }
    static IMEXValueBlock Text(const std::string& Value)
    {
        IMEXValueBlock b;
        b.Flags = IMEXVAL_TEXT;
        b.Text = Value;
        return b;
    }
    void WriteFile(const std::string& Content)
    {
        std::ofstream(mScratch.path() / "data.txt", std::ios::binary) << Content;
    }

    std::array<unsigned char, IMEXCONF_REC_SIZE> mDesc{};
    std::unique_ptr<CTEXTNetWork> mNet;
    CTEXTTable* mTable = nullptr;
};

// Numbers read with a decimal comma drop the thousands points first; a
// time's colon is a decimal point.
TEST_F(TextNetFixture, NumbersAreReadWithTheFilesDecimalSeparator)
{
    struct Case {
        const char* decimal;
        const char* text;
        double value;
    };
    const Case cases[] = {{",", "1,5", 1.5}, {",", "1.234,5", 1234.5}, {".", "1,234.5", 1234.5}, {".", "12:30", 12.3},
                          {".", " -7.25 ", -7.25}};
    for (const Case& c : cases) {
        MakeNet(";", c.decimal);
        CTEXTFld* f = AddFld(mTable, IMEXTYPENUM, 1, -1);
        const IMEXValueBlock b = GetValue(f, std::string("T;") + c.text, IMEXTYPENUM);
        EXPECT_TRUE(b.HasNumber()) << c.text;
        EXPECT_DOUBLE_EQ(b.Number, c.value) << c.text;
    }
}

// What a value becomes in the record: decimals from the value, the
// factor's extra decimals, no minus before a zero, the decimal comma,
// yes/no texts as 1 and 0, the delimiter inside a text replaced.
TEST_F(TextNetFixture, ValuesArePutAsTheFormatWants)
{
    MakeNet(";", ",");
    EXPECT_EQ(PutValue(AddFld(mTable, IMEXTYPENUM, 0, -1), Number(-0.0004, 2)), "0,00");
    MakeNet(";");
    EXPECT_EQ(PutValue(AddFld(mTable, IMEXTYPENUM, 0, -1, 0.001), Number(1.25, 2)), "1.25000");
    MakeNet(";");
    CTEXTFld* yesNo = AddFld(mTable, IMEXTYPEYESNO, 0, -1);
    for (auto [text, written] : {std::pair{"Ja", "1"}, {"yes", "1"}, {"1", "1"}, {"nein", "0"}, {"", "0"}})
        EXPECT_EQ(PutValue(yesNo, Text(text)), written) << text;
    MakeNet(";");
    CTEXTFld* text = AddFld(mTable, IMEXTYPESTRING, 0, -1);
    EXPECT_EQ(PutValue(text, Text("a;b;c")), "a_b_c");
    EXPECT_EQ(text->ReplacedDelimiters(), 1);
    EXPECT_EQ(PutValue(text, Text("two\nlines")), "two lines");
    MakeNet("_");
    EXPECT_EQ(PutValue(AddFld(mTable, IMEXTYPESTRING, 0, -1), Text("a_b")), "a~b");
    MakeNet(";", ".", "\"");
    EXPECT_EQ(PutValue(AddFld(mTable, IMEXTYPESTRING, 0, -1), Text("a;\"b\"")), "\"a;\"\"b\"\"\"");
    MakeNet("");
    EXPECT_EQ(PutValue(AddFld(mTable, IMEXTYPENUM, 2, 10), Number(3.5, 1)), "  3.5     ");
}

// Fixed columns: the characters from the start column up to the end
// column, blanks round them removed; a field of a missing line gives 9.
TEST_F(TextNetFixture, FixedColumnsAndMissingLines)
{
    MakeNet("");
    CTEXTFld* f = AddFld(mTable, IMEXTYPESTRING, 3, 8);
    EXPECT_EQ(GetValue(f, "AB  xyz  rest", IMEXTYPESTRING).Text, "xyz");
    auto* second = new CTEXTFld(CFldRef("G"), IMEXTYPESTRING, 0, 3, 1, 0, 0, "", "");
    ASSERT_EQ(mTable->AddFld(second), 0);
    mNet->Buff() = "only one line";
    IMEXValueBlock block;
    EXPECT_EQ(second->Get(nullptr, block, IMEXTYPESTRING), IMEX_FIELD_MISSING);
}

// A file written through the table and read back gives the same values,
// also the awkward ones; Python's csv module reads the delimited file.
TEST_F(TextNetFixture, DelimitedRecordsReadBackAndPythonCsvAgrees)
{
    MakeNet(";", ".", "\"");
    CTEXTFld* name = AddFld(mTable, IMEXTYPESTRING, 0, -1, 0, "NAME");
    CTEXTFld* value = AddFld(mTable, IMEXTYPENUM, 1, -1, 0, "VALUE");
    const std::vector<std::pair<std::string, double>> rows = {
        {"plain", 1.5}, {"semi;colon", -2}, {"quote\"d", 1e9}, {"", 0}, {"caf\xe9 \x81", 0.25}};
    ASSERT_EQ(mNet->Open(0), 0);
    for (const auto& [text, number] : rows) {
        int pos[2] = {0, 0};
        ASSERT_EQ(mTable->AppendRec(pos), 0);
        IMEXValueBlock t = Text(text);
        IMEXValueBlock n = Number(number, 2);
        ASSERT_EQ(name->Put(pos, t), 0);
        ASSERT_EQ(value->Put(pos, n), 0);
        ASSERT_EQ(mTable->WriteRec(pos), 0);
    }
    ASSERT_EQ(mNet->Close(), 0);
    std::string out;
    const std::string path = (mScratch.path() / "data.txt").string();
    ASSERT_EQ(zlxtest::RunCapture({"/usr/bin/python3", "-c",
                                   "import csv,sys\n"
                                   "for r in csv.reader(open(sys.argv[1], encoding='cp1252', newline=''), "
                                   "delimiter=';'): print(repr(r[0]), float(r[1]))",
                                   path},
                                  out),
              0)
        << out;
    EXPECT_EQ(out, "'plain' 1.5\n'semi;colon' -2.0\n'quote\"d' 1000000000.0\n'' 0.0\n'caf\u00e9 \u00fc' 0.25\n");
    ASSERT_EQ(mNet->Open(1), 0);
    for (const auto& [text, number] : rows) {
        int pos[2] = {0, 0};
        ASSERT_EQ(mTable->ReadRec(pos), 0);
        IMEXValueBlock t;
        IMEXValueBlock n;
        ASSERT_EQ(name->Get(pos, t, IMEXTYPESTRING), 0);
        ASSERT_EQ(value->Get(pos, n, IMEXTYPENUM), 0);
        EXPECT_EQ(t.Text, text);
        EXPECT_DOUBLE_EQ(n.Number, number);
    }
    int pos[2] = {0, 0};
    EXPECT_EQ(mTable->ReadRec(pos), IMEX_END_OF_DATA);
    mNet->Close();
}

// Comment lines are logged and passed over; a line longer than a record
// can hold fails with 18 rather than being cut into two records; a
// blank record is not valid.
TEST_F(TextNetFixture, ReadingSkipsCommentsAndRefusesOverlongLines)
{
    MakeNet(";");
    PutText(mDesc.data(), IMEXNET_COMMENT_AT, IMEXNET_SHORT_TEXT, "#");
    mNet = std::make_unique<CTEXTNetWork>(mDesc.data(), 0);
    mNet->SetDir(mScratch.path().c_str());
    mNet->SetFileName("DATA.TXT");
    mTable = AddTable(1, "T");
    WriteFile("a;1\n  # a comment\nb;2\n\n" + std::string(MAXDATALENGTH + 10, 'x') + "\n");
    ASSERT_EQ(mNet->Open(1), 0) << "found whatever its case";
    std::vector<std::string> records;
    int pos[2] = {0, 0};
    int rc = 0;
    while ((rc = mTable->ReadRec(pos)) == 0)
        records.push_back(mNet->Buff() + (mTable->IsRecValid(pos) ? "" : "(blank)"));
    EXPECT_EQ(records, (std::vector<std::string>{"a;1", "b;2", "(blank)"}));
    EXPECT_EQ(rc, IMEX_RECORD_TOO_LONG);
    mNet->Close();
}

// Opening: a file that is not there gives 13; header lines that the file
// lacks give 10.
TEST_F(TextNetFixture, OpeningFailures)
{
    MakeNet(";");
    mNet->SetFileName("missing.txt");
    EXPECT_EQ(mNet->Open(1), IMEX_CANNOT_OPEN);
    MakeNet(";");
    PutI32(mTable->Rec(), TAB_HEADERLINES_AT, 3);
    WriteFile("one\ntwo\n");
    ASSERT_EQ(mNet->Open(1), 0);
    EXPECT_EQ(mTable->Open(1, nullptr), IMEX_HEADER_MISSING);
    mNet->Close();
}

// Layouts: no comment block without a prefix, the block header with the
// record count and a line break, no separator before the first table.
TEST_F(TextNetFixture, LayoutsWriteTheirHeaders)
{
    MakeNet(";", ".", "", IMEXNET_FORMAT_HEADED);
    mTable->SetStartTag("[T $RecCount]\\nnext");
    ASSERT_EQ(mNet->Open(0), 0);
    ASSERT_EQ(mTable->Open(0, nullptr), 0);
    ASSERT_EQ(mNet->Close(), 0);
    EXPECT_EQ(Bytes((mScratch.path() / "data.txt").string()), "[T 0]\nnext\n");

    MakeNet(";", ".", "", IMEXNET_FORMAT_SEPARATED);
    PutText(mDesc.data(), IMEXNET_TABLESEP_AT, IMEXNET_LONG_TEXT, "----");
    mNet = std::make_unique<CTEXTNetWork>(mDesc.data(), 0);
    mNet->SetDir(mScratch.path().c_str());
    mNet->SetFileName("data.txt");
    CTEXTTable* a = AddTable(1, "A");
    CTEXTTable* b = AddTable(2, "B");
    ASSERT_EQ(mNet->Open(0), 0);
    ASSERT_EQ(a->Open(0, nullptr), 0);
    ASSERT_EQ(b->Open(0, nullptr), 0);
    ASSERT_EQ(mNet->Close(), 0);
    EXPECT_EQ(Bytes((mScratch.path() / "data.txt").string()), "----\n");
}

// While the German library is in use the OEM umlauts of a record are
// written with their Windows-1252 codes, and reading turns them back, so
// that an export and import keep them.
TEST_F(TextNetFixture, UmlautsKeepTheirCodesThroughWriteAndRead)
{
    ASSERT_EQ(gLanguage, 0);
    MakeNet(";");
    CTEXTFld* f = AddFld(mTable, IMEXTYPESTRING, 0, -1);
    const std::string oem = "\x84\x94\x81\x8e\x99\x9a\xe1";
    ASSERT_EQ(mNet->Open(0), 0);
    int pos[2] = {0, 0};
    ASSERT_EQ(mTable->AppendRec(pos), 0);
    IMEXValueBlock t = Text(oem);
    ASSERT_EQ(f->Put(pos, t), 0);
    ASSERT_EQ(mTable->WriteRec(pos), 0);
    ASSERT_EQ(mNet->Close(), 0);
    const std::string path = (mScratch.path() / "data.txt").string();
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({"/usr/bin/iconv", "-f", "CP1252", "-t", "UTF-8", path}, out), 0);
    EXPECT_EQ(out, "\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00df\n");
    ASSERT_EQ(mNet->Open(1), 0);
    ASSERT_EQ(mTable->ReadRec(pos), 0);
    IMEXValueBlock back;
    ASSERT_EQ(f->Get(pos, back, IMEXTYPESTRING), 0);
    EXPECT_EQ(back.Text, oem);
    mNet->Close();
}

// Tagged lines: a keyword record runs to its end tag and takes the blank
// and repeated end-tag lines after it; the next record starts at the first
// other line. A record of several lines is completed when its first line
// opens it.
TEST_F(TextNetFixture, TaggedRecordsAreCompleted)
{
    MakeNet(";", ".", "", IMEXNET_FORMAT_TAGGED);
    PutI16(mTable->Rec(), TAB_BY_TITLE_AT, 1);
    PutText(mTable->Rec(), TAB_TITLE_TAG_AT, TAB_TAG_SIZE, "END");
    CTEXTTable* pair = AddTable(2, "P");
    PutI16(pair->Rec(), TAB_LINES_AT, 2);
    WriteFile("T;first\nA;1\nEND\n\n  END\nP;x\nsecond line\nT;again\nEND\n");
    ASSERT_EQ(mNet->Open(1), 0);
    std::vector<std::string> seen;
    int pos[2] = {0, 0};
    while (mTable->ReadRec(pos) == 0) {
        CIMEXTable* t = nullptr;
        if (mNet->NextTableOfLine(&t, pos, nullptr) && t)
            seen.push_back(t->Name() + ":" + mNet->Buff());
        else
            seen.push_back("none:" + mNet->Buff());
    }
    mNet->Close();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].substr(seen[0].find(':') + 1), "T;first\nA;1\nEND");
    EXPECT_EQ(seen[1].substr(seen[1].find(':') + 1), "P;x\nsecond line");
    EXPECT_EQ(seen[2].substr(seen[2].find(':') + 1), "T;again\nEND");

    // A keyword record that outgrows the buffer ends the reading with 18.
    WriteFile("T;big\n" + std::string(20000, 'a') + "\n" + std::string(20000, 'b') + "\nEND\n");
    ASSERT_EQ(mNet->Open(1), 0);
    ASSERT_EQ(mTable->ReadRec(pos), 0);
    CIMEXTable* t = nullptr;
    EXPECT_EQ(mNet->NextTableOfLine(&t, pos, nullptr), 0);
    EXPECT_EQ(mTable->ReadRec(pos), IMEX_RECORD_TOO_LONG);
    mNet->Close();
}

// One file per table: each table writes the file its record names, and
// the network opens none of its own.
TEST_F(TextNetFixture, EveryTableHasItsOwnFile)
{
    MakeNet(";", ".", "", IMEXNET_FORMAT_FILES);
    EXPECT_TRUE(mNet->Attribs() & UseSeperateFiles);
    PutText(mTable->Rec(), TAB_FILE_AT, TAB_FILE_SIZE, "first.txt");
    CTEXTTable* other = AddTable(2, "O");
    PutText(other->Rec(), TAB_FILE_AT, TAB_FILE_SIZE, "second.txt");
    ASSERT_EQ(mNet->Open(0), 0);
    for (auto [table, text] : {std::pair{mTable, "one"}, std::pair{other, "two"}}) {
        CTEXTFld* f = AddFld(table, IMEXTYPESTRING, 0, -1);
        ASSERT_EQ(table->Open(0, nullptr), 0);
        int pos[2] = {0, 0};
        ASSERT_EQ(table->AppendRec(pos), 0);
        IMEXValueBlock b = Text(text);
        ASSERT_EQ(f->Put(pos, b), 0);
        ASSERT_EQ(table->WriteRec(pos), 0);
        ASSERT_EQ(table->Close(), 0);
    }
    ASSERT_EQ(mNet->Close(), 0);
    EXPECT_EQ(Bytes((mScratch.path() / "first.txt").string()), "one\n");
    EXPECT_EQ(Bytes((mScratch.path() / "second.txt").string()), "two\n");
    EXPECT_FALSE(std::filesystem::exists(mScratch.path() / "data.txt"));
}

// The count header: its lines hold each counted table's record count in
// that table's counting field.
TEST_F(TextNetFixture, TheCountHeaderGivesTheRecordCounts)
{
    MakeNet(";");
    PutI16(mDesc.data(), IMEXNET_HEADERLINES_AT, 2);
    mNet = std::make_unique<CTEXTNetWork>(mDesc.data(), 0);
    mNet->SetDir(mScratch.path().c_str());
    mNet->SetFileName("data.txt");
    mTable = AddTable(1, "A");
    CTEXTTable* b = AddTable(2, "B");
    for (auto [table, line, field] : {std::tuple{mTable, 0, 1}, std::tuple{b, 1, 0}}) {
        PutI16(table->Rec(), TAB_COUNT_FROM_FILE_AT, 1);
        PutI16(table->Rec(), TAB_COUNT_POS_AT + FLD_START_AT, field);
        PutI16(table->Rec(), TAB_COUNT_POS_AT + FLD_END_AT, -1);
        PutI16(table->Rec(), TAB_COUNT_POS_AT + FLD_LINE_AT, line);
    }
    WriteFile("counts;12\n7\nrecords\n");
    ASSERT_EQ(mNet->Open(1), 0);
    ASSERT_EQ(mNet->BeginRead(), 0);
    EXPECT_EQ(mTable->RecCount(), 12);
    EXPECT_EQ(b->RecCount(), 7);
    mNet->Close();
    WriteFile("counts;12\n");
    ASSERT_EQ(mNet->Open(1), 0);
    EXPECT_EQ(mNet->BeginRead(), IMEX_END_OF_DATA);
    mNet->Close();
}

// In a watch-folder job an earlier file of the name must vanish before it
// is written again; one that stays gives 19 and is left as it was.
TEST_F(TextNetFixture, AWatchFolderJobWaitsForTheOldFile)
{
    MakeNet(";");
    WriteFile("old");
    WatchServices services;
    services.SleepMs = [](int) {};
    const WatchServices before = SetWatchServices(services);
    gImExFromWatchFolder = 1;
    EXPECT_EQ(mNet->Open(0), IMEX_FILE_STAYS);
    gImExFromWatchFolder = 0;
    SetWatchServices(before);
    EXPECT_EQ(Bytes((mScratch.path() / "data.txt").string()), "old");
}

// The value helpers of the format partners: fixed columns at a running
// position, or delimited fields one after the other; texts quoted.
TEST_F(TextNetFixture, ValueHelpersPlaceValuesOneAfterTheOther)
{
    for (auto [delim, written] : {std::pair{"", "'AB' 12  3.50"}, std::pair{";", "'AB';12; 3.50"}}) {
        MakeNet(delim, ".", "'");
        mNet->Buff().clear();
        int cursor = 0;
        EXPECT_EQ(mTable->PutTextSeq(&cursor, 5, "AB"), 0);
        EXPECT_EQ(mTable->PutIntSeq(&cursor, 3, 12), 0);
        EXPECT_EQ(mTable->PutNumberSeq(&cursor, 5, 3.5, "%5.2f"), 0);
        EXPECT_EQ(mNet->Buff(), written) << delim;
    }
}

// A written file opens with the comment block only when the configuration
// has a comment prefix; a value that does not fit the record gives 4.
TEST_F(TextNetFixture, TheCommentBlockAndAValueTooLong)
{
    for (const char* prefix : {"", "#"}) {
        MakeNet(";");
        PutText(mDesc.data(), IMEXNET_COMMENT_AT, IMEXNET_SHORT_TEXT, prefix);
        mNet = std::make_unique<CTEXTNetWork>(mDesc.data(), 0);
        mNet->SetDir(mScratch.path().c_str());
        mNet->SetFileName("data.txt");
        ASSERT_EQ(mNet->Open(0), 0);
        ASSERT_EQ(mNet->Close(), 0);
        const std::string text = Bytes((mScratch.path() / "data.txt").string());
        if (*prefix)
            EXPECT_TRUE(text.starts_with("#\n#    Created: ") && text.find("#    ZOLVEX 8.4.41 (") != std::string::npos &&
                        text.ends_with("\n#\n"))
                << text;
        else
            EXPECT_EQ(text, "");
    }
    MakeNet(";");
    CTEXTFld* a = AddFld(mTable, IMEXTYPESTRING, 0, -1);
    CTEXTFld* b = AddFld(mTable, IMEXTYPESTRING, 1, -1);
    int pos[2] = {0, 0};
    ASSERT_EQ(mTable->AppendRec(pos), 0);
    IMEXValueBlock half = Text(std::string(20000, 'x'));
    EXPECT_EQ(a->Put(pos, half), 0);
    EXPECT_EQ(b->Put(pos, half), IMEX_VALUE_NOT_PLACED);
    EXPECT_EQ(mNet->Buff(), std::string(20000, 'x')) << "the record keeps what fitted";
}

// Towards the loaded network's partner, blanks and commas in the start-node
// name, end-node name and identifier columns of the type's field map become
// "$"; other texts, and every text towards another partner, stay.
TEST_F(TextNetFixture, BlanksInIdentifiersAreReplacedThroughTheFieldMap)
{
    CElementMngr types;
    types.Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
    types.Add(-1, zlxtest::TableType("PIPE", 1002, 'S', 0, 0, 1, 2));
    gElementMngr = &types;
    for (uint32_t partnerAttribs : {UseCurrentNetwork, 0u}) {
        MakeNet(";");
        CTEXTNetWork net(mDesc.data(), ReplaceBlanksInIDs);
        net.SetDir(mScratch.path().c_str());
        net.SetFileName("ids.txt");
        std::array<unsigned char, TAB_TEXT_TABLE_SIZE> rec{};
        PutI16(rec.data(), TAB_TYP_AT, 1);
        PutI16(rec.data(), TAB_LINES_AT, 1);
        auto* t = new CTEXTTable(rec.data());
        ASSERT_EQ(net.AddTable(t), 0);
        const char* columns[] = {"ANFNAM", "ENDNAM", "ZOLVEXID", "KNAM", "BEM"};
        CIMEXNetWork partner(partnerAttribs);
        auto* from = new zlxtest::MemTable(1, "pipes");
        partner.AddTable(from);
        std::map<std::string, std::string> row;
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(t->AddFld(new CTEXTFld(CFldRef(columns[i]), IMEXTYPESTRING, i, -1, 0, 0, 0, "", "")), 0);
            from->Add(columns[i], columns[i]);
            row[columns[i]] = "a b,c";
        }
        from->mRecs = {row};
        from->mRecCount = 1;
        ASSERT_EQ(net.Transfer(&partner), 0) << Trace();
        std::ifstream in(mScratch.path() / "ids.txt");
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, partnerAttribs ? "a$b$c;a$b$c;a$b$c;a b,c;a b,c" : "a b,c;a b,c;a b,c;a b,c;a b,c");
    }
    gElementMngr = nullptr;
}

// A restarting table reads again from the position remembered before;
// any other table remembers where it begins.
TEST_F(TextNetFixture, ARestartingTableReadsAgainFromTheRememberedPosition)
{
    MakeNet(";");
    CTEXTTable* again = AddTable(2, "T");
    PutI16(again->Rec(), TAB_NO_SECTION_AT, 1);
    WriteFile("first\nsecond\nthird\n");
    ASSERT_EQ(mNet->Open(1), 0);
    int pos[2] = {0, 0};
    ASSERT_EQ(mNet->BeginTable(0), 0);
    ASSERT_EQ(mTable->ReadRec(pos), 0);
    ASSERT_EQ(mTable->ReadRec(pos), 0);
    EXPECT_EQ(mNet->Buff(), "second");
    ASSERT_EQ(mNet->BeginTable(1), 0);
    ASSERT_EQ(again->ReadRec(pos), 0);
    EXPECT_EQ(mNet->Buff(), "second");
    EXPECT_EQ(mNet->LineNo(), 2);
    ASSERT_EQ(mNet->BeginTable(0), 0);
    ASSERT_EQ(mTable->ReadRec(pos), 0);
    EXPECT_EQ(mNet->Buff(), "third");
    EXPECT_EQ(mNet->BeginTable(5), -1);
    mNet->Close();
}

// Export and import give the records back in every layout, in fixed
// columns and delimited (quoted or not, with a decimal point or comma),
// with the awkward values. What
// the format itself changes is expected: blanks round a value are removed
// on reading, an unquoted delimiter inside a text is written as "_", a
// negative value printing as zero loses its minus.
class TextRoundTrip : public TextNetFixture {
protected:
    struct Row {
        std::string text;
        double number;
        int decimals;
    };
    enum Mode { Fixed, Quoted, Unquoted, DecimalComma };
    struct Side {
        CTEXTTable* table;
        CTEXTFld* name;
        CTEXTFld* value;
    };

    void MakeRoundTripNet(int Layout, Mode M)
    {
        MakeNet(M == Fixed ? "" : ";", M == DecimalComma ? "," : ".", M == Unquoted ? "" : "\"", Layout);
        PutText(mDesc.data(), IMEXNET_TABLESEP_AT, IMEXNET_LONG_TEXT, "----");
        mNet = std::make_unique<CTEXTNetWork>(mDesc.data(), 0);
        mNet->SetDir(mScratch.path().c_str());
        mNet->SetFileName("data.txt");
        mSides.clear();
        const int tables = Layout == IMEXNET_FORMAT_COUNTED ? 1 : 2;
        for (int i = 0; i < tables; ++i) {
            const std::string tag = Layout == IMEXNET_FORMAT_HEADED ? std::string("[") + char('A' + i) + "]"
                                                                    : std::string(1, char('A' + i));
            CTEXTTable* t = AddTable(short(i + 1), tag.c_str());
            PutText(t->Rec(), TAB_FILE_AT, TAB_FILE_SIZE, i ? "second.txt" : "first.txt");
            const bool fixed = M == Fixed;
            Side side{t, AddFld(t, IMEXTYPESTRING, fixed ? 4 : 1, fixed ? 60 : -1, 0, "NAME"),
                      AddFld(t, IMEXTYPENUM, fixed ? 60 : 2, fixed ? 420 : -1, 0, "VALUE")};
            mSides.push_back(side);
        }
    }
    void Export(const std::vector<Row>& Rows)
    {
        ASSERT_EQ(mNet->Open(0), 0);
        for (const Side& s : mSides) {
            ASSERT_EQ(s.table->Open(0, nullptr), 0);
            for (const Row& r : Rows) {
                int pos[2] = {0, 0};
                ASSERT_EQ(s.table->AppendRec(pos), 0);
                IMEXValueBlock t = Text(r.text);
                IMEXValueBlock n = Number(r.number, r.decimals);
                ASSERT_EQ(s.name->Put(pos, t), 0);
                ASSERT_EQ(s.value->Put(pos, n), 0);
                ASSERT_EQ(s.table->WriteRec(pos), 0);
            }
            ASSERT_EQ(s.table->Close(), 0);
        }
        ASSERT_EQ(mNet->Close(), 0);
    }
    // Every record read, as "table|name|value", the table found the way
    // the layout tells it.
    std::vector<std::string> Import(int Layout)
    {
        std::vector<std::string> got;
        EXPECT_EQ(mNet->Open(1), 0);
        const size_t files = Layout == IMEXNET_FORMAT_FILES ? mSides.size() : 1;
        for (size_t i = 0; i < files; ++i) {
            EXPECT_EQ(mSides[i].table->Open(1, nullptr), 0);
            ReadAll(Layout, i, got);
            if (Layout == IMEXNET_FORMAT_FILES)
                mSides[i].table->Close();
        }
        mNet->Close();
        return got;
    }
    void ReadAll(int Layout, size_t FileTable, std::vector<std::string>& Got)
    {
        size_t current = FileTable;
        int pos[2] = {0, 0};
        int rc = 0;
        while ((rc = mSides[current].table->ReadRec(pos)) == 0) {
            CIMEXTable* opened = nullptr;
            const int switches = mNet->NextTableOfLine(&opened, pos, nullptr);
            if (Layout == IMEXNET_FORMAT_SEPARATED && switches) {
                ++current;
                continue;
            }
            if (switches && opened)
                current = size_t(std::find_if(mSides.begin(), mSides.end(),
                                              [&](const Side& s) { return s.table == opened; }) -
                                 mSides.begin());
            if (Layout == IMEXNET_FORMAT_HEADED && switches)
                continue;
            const Side& s = mSides.at(current);
            IMEXValueBlock t;
            IMEXValueBlock n;
            EXPECT_EQ(s.name->Get(pos, t, IMEXTYPESTRING), 0);
            EXPECT_EQ(s.value->Get(pos, n, IMEXTYPENUM), 0);
            char number[400];
            std::snprintf(number, sizeof number, "%.17g", n.Number);
            Got.push_back(std::string(1, char('A' + current)) + "|" + t.Text + "|" + number);
        }
        EXPECT_EQ(rc, IMEX_END_OF_DATA);
    }
    // Python's csv module finds the texts as they were given, blanks at
    // both ends and separators included, and the umlauts as Windows-1252.
    void ExpectPythonCsvReads(const std::vector<Row>& Rows)
    {
        std::string out;
        const std::string path = (mScratch.path() / "data.txt").string();
        ASSERT_EQ(zlxtest::RunCapture({"/usr/bin/python3", "-c",
                                       "import csv,sys\n"
                                       "for r in csv.reader(open(sys.argv[1], encoding='cp1252', newline=''), "
                                       "delimiter=';'): print('[' + r[1] + ']', float(r[2]) == float(sys.argv[2]) "
                                       "if r[1] == 'lowest' else r[2][:12])",
                                       path, "-1.7976931348623157e308"},
                                      out),
                  0)
            << out;
        std::string want;
        for (const Row& r : Rows) {
            std::string text = r.text == Rows[5].text ? "\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00df caf\u00e9" : r.text;
            char number[400];
            std::snprintf(number, sizeof number, "%.*f", r.decimals, r.number == -0.0004 ? 0.0 : r.number);
            want += "[" + text + "] " + (r.text == "lowest" ? std::string("True") : std::string(number).substr(0, 12)) +
                    "\n";
        }
        EXPECT_EQ(out, want);
    }
    std::vector<Side> mSides;
};

TEST_F(TextRoundTrip, EveryLayoutGivesTheRecordsBack)
{
    const double big = std::numeric_limits<double>::max();
    const std::vector<Row> rows = {{"plain", 1.5, 2},
                                   {"semi;colon", -2, 0},
                                   {"quote\"d \"twice\"", 1e9, 0},
                                   {"  both ends  ", 0.001, 3},
                                   {"", 0, 2},
                                   {"\x84\x94\x81\x8e\x99\x9a\xe1 caf\xe9", big, 0},
                                   {"lowest", -big, 0},
                                   {"int", 2147483647, 0},
                                   {"minus zero", -0.0004, 2}};
    const auto expected = [&](Mode M, const Row& r) {
        std::string text = r.text;
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        if (M == Unquoted)
            std::replace(text.begin(), text.end(), ';', '_');
        char number[400];
        std::snprintf(number, sizeof number, "%.17g", r.number == -0.0004 ? 0.0 : r.number);
        return text + "|" + number;
    };
    for (int layout = IMEXNET_FORMAT_COUNTED; layout <= IMEXNET_FORMAT_FILES; ++layout) {
        for (Mode mode : {Fixed, Quoted, Unquoted, DecimalComma}) {
            SCOPED_TRACE(::testing::Message() << "layout " << layout << " mode " << int(mode));
            MakeRoundTripNet(layout, mode);
            Export(rows);
            if (layout == IMEXNET_FORMAT_COUNTED && mode == Quoted)
                ExpectPythonCsvReads(rows);
            std::vector<std::string> want;
            for (size_t t = 0; t < mSides.size(); ++t)
                for (const Row& r : rows)
                    want.push_back(std::string(1, char('A' + t)) + "|" + expected(mode, r));
            const std::vector<std::string> got = Import(layout);
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < want.size(); ++i)
                EXPECT_EQ(got[i], want[i]) << "record " << i;
        }
    }
}

} // namespace
