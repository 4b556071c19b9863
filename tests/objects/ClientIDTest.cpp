// Client identifiers: inline and heap names, resolving and relinking after
// objects were renumbered, validity of records of types without objects,
// the record columns (read back by dbfread) and the two binary forms, ID
// names of records and new unique ID names with their prefix rules.
#include "tests/objects/ClientIDFixture.h"
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/draw/DevLines.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace zlxtest;
using ClientIDTest = ClientIDFixture;

TEST_F(ClientIDTest, NamesUpTo31BytesStayInlineLongerOnesAreOwnedOnTheHeap)
{
    const std::string inlineName(31, 'A');
    const std::string heapName = std::string(31, 'B') + "C";
    CClientID a;
    a.SetName(inlineName.c_str());
    EXPECT_EQ(std::string(a.NameBytes()), inlineName);
    a.SetName(heapName.c_str());
    EXPECT_EQ(a.NameBytes()[0], 7);
    EXPECT_EQ(std::string(a.Name()), heapName);

    // Copies are deep, and a name set from itself survives.
    CClientID copy(a);
    CClientID assigned;
    assigned = a;
    a.SetName(a.Name());
    EXPECT_EQ(std::string(a.Name()), heapName);
    a.SetName("short");
    EXPECT_EQ(std::string(copy.Name()), heapName);
    EXPECT_EQ(std::string(assigned.Name()), heapName);

    // The network parameters have a fixed name; the empty reference clears
    // every name byte, also after a heap name.
    copy.Set(GENMNGR, 0, nullptr);
    EXPECT_STREQ(copy.Name(), "NETWORK_PARAMS");
    assigned.Set(0, 0, nullptr);
    EXPECT_EQ(std::string(assigned.NameBytes(), 32), std::string(32, '\0'));
    EXPECT_STREQ(assigned.Name(), "");
    EXPECT_EQ(assigned.mTyp, 0);
    EXPECT_EQ(assigned.mArrNo, 0);

    // German OEM umlauts of a stored name become Windows-1252.
    a.SetName("M\x81HLE\xE1");
    EXPECT_STREQ(a.Name(), "M\xFCHLE\xDF");

    // Only the names are compared, byte for byte.
    CClientID x, y;
    x.Set(LEIMNGR, 2, "ID-7");
    y.Set(HYSMNGR, 9, "ID-7");
    EXPECT_TRUE(x == y);
    y.SetName("id-7");
    EXPECT_TRUE(x != y);
}

TEST_F(ClientIDTest, NumbersGoStaleWhenEarlierObjectsAreRemovedUntilRelink)
{
    CKyxDbObj* table = Nodes(4);
    CClientID ref(Node(3));
    EXPECT_STREQ(ref.Name(), "K3");
    EXPECT_EQ(ref.mTyp, KNOMNGR);
    EXPECT_EQ(ref.mArrNo, 3);
    EXPECT_EQ(ref.ObjExists(), 1);
    EXPECT_EQ(ref.IsObj(Node(3)), 1);

    // Objects not flagged in memory exist only while a network is opened;
    // Obj does not ask.
    Arr(KNOMNGR).mInMem = 0;
    EXPECT_EQ(ref.ObjExists(), 0);
    EXPECT_EQ(ref.Obj(), Node(3));
    gApplState.ReadingNetz = 1;
    EXPECT_EQ(ref.ObjExists(), 1);
    gApplState.ReadingNetz = 0;
    Arr(KNOMNGR).mInMem = 1;

    // Object 1 goes; the table and the index follow as a reorganised
    // network has them.
    ASSERT_EQ(Arr(KNOMNGR).RemoveObj(1), 0);
    for (int32_t rec = 0; rec < 3; ++rec) {
        table->ReadRec(rec);
        table->PutText(table->FldNo("ZOLVEXID"), std::string("K").append(std::to_string(rec + 2)).c_str());
    }
    EXPECT_GE(table->Flush(), 0);
    ClearIDIndexes();
    for (int32_t n = 1; n <= 3; ++n)
        ASSERT_EQ(AddObjZOLVEXID(Node(n)), 0);

    char name[IDNAME_BUFSIZE] = {};
    ASSERT_NE(ref.Obj(), nullptr);
    EXPECT_STREQ(GetObjIDName(ref.Obj(), name, sizeof name), "K4");
    EXPECT_EQ(ref.Relink(), 1);
    EXPECT_EQ(ref.mArrNo, 2);
    EXPECT_STREQ(GetObjIDName(ref.Obj(), name, sizeof name), "K3");
    EXPECT_EQ(ref.Relink(), 0);

    // A name the index does not know empties type and number, not the name.
    CClientID lost;
    lost.Set(KNOMNGR, 3, "K99");
    EXPECT_EQ(lost.Relink(), 1);
    EXPECT_EQ(lost.mTyp, 0);
    EXPECT_EQ(lost.mArrNo, 0);
    EXPECT_STREQ(lost.Name(), "K99");
}

TEST_F(ClientIDTest, RelinkAndStoreWritesTheRepairedReferenceThatDbfreadReads)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Nodes(3);
    auto* owner = dynamic_cast<CKyxDrawObj*>(Node(1));
    CClientID ref;
    ref.Set(KNOMNGR, 7, "K3");
    EXPECT_EQ(ref.RelinkAndStore(owner), 1);
    CClientID second;
    second.Set(LEIMNGR, 5, (std::string(40, 'L') + "-5").c_str());
    ASSERT_EQ(second.ReadWriteObjRec(owner, 1, 1), 0);
    EXPECT_GE(mTables[KNOMNGR]->Flush(), 0);
    mTables[KNOMNGR]->Close();

    std::string out;
    const std::string script = "import dbfread\n"
                               "r = list(dbfread.DBF('" + mPaths[KNOMNGR] + "'))[0]\n"
                               "print(r['CLIENTID'], r['CLIENTTYP'], r['CLIENTNO'])\n"
                               "print(r['CLIENT2ID'], r['CLIENT2TYP'], r['CLIENT2NO'])\n";
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out), 0);
    EXPECT_EQ(out, std::string("K3 1 3\n").append(40, 'L') + "-5 2 5\n");

    // Read back through the identifier.
    ASSERT_EQ(mTables[KNOMNGR]->Open(mPaths[KNOMNGR].c_str(), 0), 0);
    CClientID back;
    ASSERT_EQ(back.ReadWriteObjRec(owner, 0, 1), 0);
    EXPECT_EQ(back, second);
    EXPECT_EQ(back.mTyp, LEIMNGR);
    EXPECT_EQ(back.mArrNo, 5);
}

TEST_F(ClientIDTest, ColumnsTheMapLacksAreSkippedAndColumnsTheTableLacksReadEmpty)
{
    Nodes(1);
    auto* owner = dynamic_cast<CKyxDrawObj*>(Node(1));
    CClientID ref;
    ref.Set(LEIMNGR, 4, "P4");
    ASSERT_EQ(ref.ReadWriteObjRec(owner, 1, 0), 0);

    // The map knows no number column: the number stays.
    CFldMap partial(Map(KNOMNGR));
    partial[CFldMap::kClientNo].Set("", 0);
    CClientID read;
    read.mArrNo = 77;
    owner->GoToRec();
    ASSERT_EQ(read.ReadWriteRec(mTables[KNOMNGR].get(), &partial, 0, 0), 0);
    EXPECT_STREQ(read.Name(), "P4");
    EXPECT_EQ(read.mTyp, LEIMNGR);
    EXPECT_EQ(read.mArrNo, 77);

    // Another table without the columns: empty name, type and number 0,
    // and the map keeps its numbers for its own table.
    const std::string other = MakeTable("OTHER.DBF", {{"NAME", 'C', 10, 0}}, {{"X"}});
    CDbObj db;
    ASSERT_EQ(db.Open(other.c_str(), 0), 0);
    db.ReadRec(0);
    ASSERT_EQ(read.ReadWriteRec(&db, &Map(KNOMNGR), 0, 0), 0);
    EXPECT_STREQ(read.Name(), "");
    EXPECT_EQ(read.mTyp, 0);
    EXPECT_EQ(read.mArrNo, 0);
    EXPECT_GT(Map(KNOMNGR)[CFldMap::kClientTyp].FldNo(), 0);
    db.Close();

    EXPECT_EQ(ref.ReadWriteRec(nullptr, &Map(KNOMNGR), 0, 0), -1);
}

TEST_F(ClientIDTest, ValidityOfParametersRecordsAndObjects)
{
    Nodes(2);
    Table(kResults, {{"VALUE", 'N', 8, 2}}, {{"1"}, {"2"}, {"3"}}, {});
    struct Case {
        uint16_t typ;
        int32_t no;
        int anyType;
        int valid;
    } cases[] = {
        {GENMNGR, 0, 0, 1},  {GENMNGR, 1, 0, 1},  {GENMNGR, 2, 0, 0},  {kResults, 3, 0, 1},
        {kResults, 4, 0, 0}, {kResults, 0, 0, 0}, {KNOMNGR, 2, 0, 1},   {KNOMNGR, 3, 0, 0},
        {0, 0, 0, 0},        {61, 1, 0, 0},
    };
    for (const Case& c : cases) {
        CClientID ref;
        ref.Set(c.typ, c.no, "X");
        EXPECT_EQ(ref.IsValid(nullptr, c.anyType), c.valid) << c.typ << "/" << c.no;
    }

    // With anyType, records of a type with objects count even when the
    // objects are not in memory.
    Arr(KNOMNGR).mInMem = 0;
    CClientID node;
    node.Set(KNOMNGR, 2, "K2");
    EXPECT_EQ(node.IsValid(nullptr, 0), 0);
    EXPECT_EQ(node.IsValid(nullptr, 1), 1);
    Arr(KNOMNGR).mInMem = 1;

    // Deletion: the record's mark, or the object's state.
    mTables[kResults]->ReadRec(1);
    mTables[kResults]->SetDel();
    EXPECT_GE(mTables[kResults]->Flush(), 0);
    CClientID rec;
    rec.Set(kResults, 2, "R2");
    EXPECT_EQ(rec.IsDeleted(), 1);
    rec.Set(kResults, 1, "R1");
    EXPECT_EQ(rec.IsDeleted(), 0);
    EXPECT_EQ(node.IsDeleted(), 0);
    Node(2)->SetDeleted(1);
    EXPECT_EQ(node.IsDeleted(), 1);
}

TEST_F(ClientIDTest, DescriptionsAndTheReportOfAnInvalidReference)
{
    Nodes(2);
    Table(kResults, {{"VALUE", 'N', 8, 2}}, {{"1"}, {"2"}}, {});
    char text[IDNAME_BUFSIZE] = {};
    char expected[IDNAME_BUFSIZE] = {};
    CClientID node(Node(2));
    EXPECT_STREQ(node.Description(text, sizeof text), Node(2)->Describe(expected));
    EXPECT_STREQ(node.Describe(text), expected);
    CClientID rec;
    rec.Set(kResults, 2, "R2");
    EXPECT_EQ(std::string(rec.Description(text, sizeof text)), std::string(Arr(kResults).Caption()) + " 2");
    CClientID gone;
    gone.Set(KNOMNGR, 9, "K9");
    EXPECT_STREQ(gone.Description(text, sizeof text), "Unbekanntes Objekt (K9)");
    EXPECT_STREQ(gone.Describe(text), "???");
    float r[4] = {1, 1, 1, 1};
    gone.ObjRect(r);
    EXPECT_EQ(r[0] + r[1] + r[2] + r[3], 0.0f);

    // A long name is cut to the caller's buffer.
    char small[16] = {};
    gone.SetName(std::string(100, 'Z').c_str());
    EXPECT_EQ(std::strlen(gone.Description(small, sizeof small)), sizeof small - 1);

    // With a reporter the invalid reference is reported.
    CKyxObjArr rules(nullptr, 84);
    CControlRuleObj rule(&rules);
    gone.SetName("K9");
    EXPECT_EQ(gone.IsValid(&rule, 0), 0);
    EXPECT_EQ(Count(Trace(), "verweist auf ein Objekt, das nicht vorhanden ist: Unbekanntes Objekt (K9)"), 1);
}

TEST_F(ClientIDTest, BinaryFormsRoundTrip)
{
    const auto path = mScratch.path() / "ids.bin";
    const std::string longName = std::string(40, 'Q');
    CClientID heap, fixed, empty;
    heap.Set(KNOMNGR, 3, longName.c_str());
    fixed.Set(KNOMNGR, 4, std::string(31, 'F').c_str());
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        EXPECT_EQ(heap.ReadWriteLong(1, file, 406), 0);
        EXPECT_EQ(fixed.ReadWriteFixed(1, file, 406), 0);
        // A heap name has no fixed form: nothing is written.
        EXPECT_EQ(heap.ReadWriteFixed(1, file, 406), -1);
        EXPECT_EQ(empty.ReadWriteLong(1, file, 406), 0);
    }
    const std::string bytes = Bytes(path.string());
    ASSERT_EQ(bytes.size(), size_t(1 + 4 + 41 + 32 + 1 + 4 + 1));
    EXPECT_EQ(bytes[0], '+');
    EXPECT_EQ(bytes.substr(1, 4), std::string("\x29\0\0\0", 4));
    EXPECT_EQ(bytes.substr(5, 41), longName + '\0');
    EXPECT_EQ(bytes.substr(46, 32), std::string(31, 'F') + '\0');

    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    CClientID a, b, c;
    c.SetName("old");
    EXPECT_EQ(a.ReadWriteLong(0, file, 406), 0);
    EXPECT_EQ(b.ReadWriteFixed(0, file, 406), 0);
    EXPECT_EQ(c.ReadWriteLong(0, file, 406), 0);
    EXPECT_EQ(a, heap);
    EXPECT_EQ(b, fixed);
    EXPECT_STREQ(c.Name(), "");
    // Type and number come with the relink after reading.
    EXPECT_EQ(a.mTyp, 0);
}

TEST_F(ClientIDTest, AFixedNameWithoutEndIsReportedAndCut)
{
    const auto path = mScratch.path() / "bad.bin";
    WriteBytes(path.string(), std::string(32, 'X'));
    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    CClientID id;
    EXPECT_EQ(id.ReadWriteFixed(0, file, 406), 0);
    EXPECT_EQ(std::string(id.Name()), std::string(31, 'X'));
    EXPECT_NE(Trace().find("strlen(mNameOrPtr) < sizeof(mNameOrPtr)"), std::string::npos);
    // A short file fails.
    CClientID more;
    EXPECT_EQ(more.ReadWriteFixed(0, file, 406), -1);
}

TEST_F(ClientIDTest, IDNamesOfRecords)
{
    Nodes(2);
    CKyxDbObj* nodes = mTables[KNOMNGR].get();
    nodes->ReadRec(1);
    nodes->PutText(nodes->FldNo("ZOLVEXID"), "");
    EXPECT_GE(nodes->Flush(), 0);
    Table(LEIMNGR, {{"ANFNAM", 'C', 20, 0}, {"ENDNAM", 'C', 20, 0}, {"PARALLEL", 'N', 3, 0}},
          {{"A", "B", "0"}, {"A", "B", "2"}, {"A", "", "0"}},
          {{CFldMap::kKnoName, "ANFNAM"}, {CFldMap::kEndName, "ENDNAM"}, {CFldMap::kParallel, "PARALLEL"}});
    // The pipe valves' table has no PARALLEL column.
    Table(HYSMNGR, {{"ANFNAM", 'C', 20, 0}, {"ENDNAM", 'C', 20, 0}}, {{"S", "E"}, {"SE", ""}},
          {{CFldMap::kKnoName, "ANFNAM"}, {CFldMap::kEndName, "ENDNAM"}, {CFldMap::kParallel, "PARALLEL"}});
    Table(kResults, {{"VALUE", 'N', 8, 2}}, {{"1"}}, {});

    // A ZOLVEXID text is the name as it stands; an empty one without a
    // unique-name column gives nothing.
    EXPECT_EQ(IDName(KNOMNGR, 0), "K1");
    EXPECT_EQ(IDName(KNOMNGR, 1), "(null)");
    Map(KNOMNGR)[30].Set("NAME", 0);
    Map(KNOMNGR).Resolve(nodes);
    EXPECT_EQ(IDName(KNOMNGR, 1), "NODE N2");
    EXPECT_EQ(IDName(LEIMNGR, 0), "PIPE A B 0");
    EXPECT_EQ(IDName(LEIMNGR, 1), "PIPE A B 2");
    EXPECT_EQ(IDName(LEIMNGR, 2), "(null)");
    EXPECT_EQ(IDName(HYSMNGR, 0), "PIPEVALVE  E 0");
    EXPECT_EQ(IDName(HYSMNGR, 1), "(null)");
    EXPECT_EQ(IDName(kResults, 0), "(null)");
    char out[IDNAME_BUFSIZE] = {};
    EXPECT_STREQ(GetIDName(GENMNGR, nullptr, nullptr, out, sizeof out, 0), "NETWORK_PARAMS");

    // Quiet, nothing was reported; not quiet, a type without a naming rule
    // is.
    EXPECT_EQ(Trace().find("Name definition"), std::string::npos);
    EXPECT_EQ(IDName(kResults, 0, 0), "(null)");
    const std::string trace = Trace();
    EXPECT_NE(trace.find("No IDName definition for Type"), std::string::npos);
    EXPECT_NE(trace.find("No unique Name definition Type"), std::string::npos);

    // A short buffer takes what fits.
    char small[8] = {};
    mTables[LEIMNGR]->ReadRec(0);
    EXPECT_STREQ(GetIDName(LEIMNGR, mTables[LEIMNGR].get(), &Map(LEIMNGR), small, sizeof small, 1), "PIPE A ");
}

TEST_F(ClientIDTest, LongLinkNamesAreKeptWhole)
{
    const std::string a(200, 'A'), b(200, 'B');
    Table(LEIMNGR, {{"ANFNAM", 'C', 200, 0}, {"ENDNAM", 'C', 200, 0}}, {{a, b}},
          {{CFldMap::kKnoName, "ANFNAM"}, {CFldMap::kEndName, "ENDNAM"}});
    const std::string expected = "PIPE " + a + " " + b + " 0";
    EXPECT_EQ(IDName(LEIMNGR, 0), expected);
    CClientID ref;
    ref.Set(LEIMNGR, 1, nullptr);
    EXPECT_EQ(std::string(ref.Name()), expected);
}

TEST_F(ClientIDTest, CheckObjIDNameTellsWhyAnObjectHasNoName)
{
    Nodes(2);
    CKyxDbObj* nodes = mTables[KNOMNGR].get();
    nodes->ReadRec(1);
    nodes->PutText(nodes->FldNo("ZOLVEXID"), "");
    EXPECT_GE(nodes->Flush(), 0);
    EXPECT_EQ(CheckObjIDName(dynamic_cast<CKyxDrawObj*>(Node(1))), 1);
    EXPECT_EQ(CheckObjIDName(dynamic_cast<CKyxDrawObj*>(Node(2))), 0);
    EXPECT_EQ(Count(Trace(), "hat keine ZOLVEX-ID"), 1);
    EXPECT_EQ(CheckObjIDName(nullptr), 0);
}

TEST_F(ClientIDTest, UniqueIDNamesKeepTheirPrefixAndDropLeadingDigits)
{
    mDescs[KNOMNGR]->SetShortTag("KNO");
    struct Case {
        const char* option;
        std::string prefix;
        size_t dropped;
    } cases[] = {
        {"", "KNO", 0},
        {" .. \t", "KNO", 0},
        {" AB\t", "ABKNO", 0},
        {"ABCDEFG", "ABCDEFGKNO", 4},
        {"ABCDEFGHIJKLM", "ABCDEFGHIJKLMKNO", 10},
        // A longer option loses its end, so that 8 hex characters fit the
        // 24-character column behind the prefix.
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMKNO", 10},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMKNO", 10},
    };
    for (const Case& c : cases) {
        std::strcpy(gNewObjPrefs.ZolvexIDPrefix, c.option);
        const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        char buf[64] = {};
        const std::string name = MakeUniqueIDName(buf, KNOMNGR, 0x12AB34);
        SCOPED_TRACE(name);
        ASSERT_EQ(name.substr(0, c.prefix.size()), c.prefix);
        const std::string digits = name.substr(c.prefix.size());
        EXPECT_EQ(digits.size(), 18 - c.dropped);
        EXPECT_LE(name.size(), 24u);
        EXPECT_EQ(digits.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        if (c.dropped == 0) {
            EXPECT_EQ(digits.substr(0, 6), "12AB34");
            const long long t = std::stoll(digits.substr(6, 8), nullptr, 16);
            EXPECT_GE(t, before & 0xFFFFFFFF);
            EXPECT_LE(t, (before + 2) & 0xFFFFFFFF);
        } else if (c.dropped == 4) {
            EXPECT_EQ(digits.substr(0, 2), "34");
        }
    }
    // A prefix that is not blank is trimmed in the option itself.
    std::strcpy(gNewObjPrefs.ZolvexIDPrefix, " AB\t");
    char buf[64] = {};
    MakeUniqueIDName(buf, KNOMNGR, 1);
    EXPECT_STREQ(gNewObjPrefs.ZolvexIDPrefix, "AB");

    Nodes(2);
    EXPECT_EQ(std::string(MakeObjUniqueIDName(Node(2), buf)).substr(0, 11), "ABKNO000002");
    EXPECT_STREQ(MakeObjUniqueIDName(nullptr, buf), "");
}

TEST_F(ClientIDTest, UniqueIDNamesWithALongPrefixDifferWithinOneSecond)
{
    // A 20-character prefix: the option and the short ID.
    mDescs[KNOMNGR]->SetShortTag("KNO");
    const auto second = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::strcpy(gNewObjPrefs.ZolvexIDPrefix, "ABCDEFGHIJKLMNOPQ");
        const auto before = second();
        char a[64] = {};
        char b[64] = {};
        MakeUniqueIDName(a, KNOMNGR, 1);
        // Far more than one step of the counter, far less than a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        MakeUniqueIDName(b, KNOMNGR, 2);
        if (second() != before)
            continue; // a second boundary passed: try again within one second
        SCOPED_TRACE(std::string(a) + " / " + b);
        // Both fit the ZOLVEXID column whole and differ there.
        EXPECT_LE(std::strlen(a), 24u);
        EXPECT_LE(std::strlen(b), 24u);
        EXPECT_NE(std::string(a).substr(0, 24), std::string(b).substr(0, 24));
        return;
    }
    FAIL() << "no two names made within one second";
}

TEST_F(ClientIDTest, TheDottedLineLeavesEachBoxOnItsFacingSide)
{
    Nodes(3);
    auto* a = dynamic_cast<CCorePntObj*>(Node(1));
    auto* b = dynamic_cast<CCorePntObj*>(Node(2));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->mPos.SetDev(100, 100);
    b->mPos.SetDev(200, 110);
    const int ha = a->SymWidth() / 2, hb = b->SymWidth() / 2;
    CClientID ref(b);
    TakeDrawRecord();
    ref.DrawLink(dynamic_cast<CKyxDrawObj*>(a), 4, 0);
    // Mostly horizontal: the line runs between the left and right sides.
    const std::vector<std::string> expected = {
        "HcDevSetPenPattern 2",
        std::string("HcDevDrawPolyline 2 (").append(std::to_string(100 + ha + gConnectGap)) + ",100) (" +
            std::to_string(200 - hb - gConnectGap) + ",110)",
        "HcDevSetPenPattern 1",
    };
    std::vector<std::string> record = TakeDrawRecord();
    record.erase(std::remove_if(record.begin(), record.end(),
                                [](const std::string& l) { return l.rfind("SetDrawPen", 0) == 0; }),
                 record.end());
    EXPECT_EQ(record, expected);
    EXPECT_EQ(gDrawState.ColorIndex, 4);

    // Mostly vertical, keeping the pen.
    b->mPos.SetDev(105, 300);
    const int vb = b->SymHeight() / 2, va = a->SymHeight() / 2;
    ref.DrawLink(dynamic_cast<CKyxDrawObj*>(a), 7, 1);
    record = TakeDrawRecord();
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[1], std::string("HcDevDrawPolyline 2 (100,").append(std::to_string(100 + va + gConnectGap)) +
                             ") (105," + std::to_string(300 - vb - gConnectGap) + ")");
    EXPECT_EQ(gDrawState.ColorIndex, 4);

    // Nothing for a reference that does not resolve.
    CClientID none;
    none.Set(KNOMNGR, 9, "K9");
    none.DrawLink(dynamic_cast<CKyxDrawObj*>(a), 4, 1);
    EXPECT_TRUE(TakeDrawRecord().empty());
}

} // namespace
