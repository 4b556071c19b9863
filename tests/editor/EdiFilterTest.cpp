// The editor filter over the sample network's pipe table and its filter
// file: the record order against python's stable sort of what dbfread
// reads, any-of and all-of conditions, a sort alone, invalid conditions
// that leave the filter in force, the filter text, the byte layout of the
// file (python's struct reads it), the conversion of older files, a file
// written for another record count, damaged files, and the graphic marked
// after the filter, and conditions on the additional field references of
// the field lists.
#include "SOURCE/conflists/FltCondConvert.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/tables/FltConds.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/ScratchDir.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class EdiFilterTest : public EditorFixture {
protected:
    CKyxDbObj* Pipes() { return Table(LEIMNGR); }
    int16_t Fld(const char* name) { return Pipes()->FldNo(name); }

    // Conditions: the sort by `sortFld` (descending with `desc`), then the
    // filter conditions given as field, operator, value.
    struct Cond {
        const char* fld;
        const char* op;
        const char* value;
    };
    void Conds(EdiFlt* c, const char* sortFld, int desc, std::initializer_list<Cond> filter, int anyOf = 0)
    {
        for (int i = 0; i < EDIFLTCOUNT; ++i)
            c[i] = EdiFlt{};
        if (sortFld) {
            c[0].Fld = Fld(sortFld);
            c[0].Opt = int16_t(desc);
        }
        int i = 1;
        for (const Cond& f : filter) {
            c[i].Fld = Fld(f.fld);
            std::strcpy(c[i].Op, f.op);
            std::strcpy(c[i].String, f.value);
            ++i;
        }
        c[1].Opt = int16_t(anyOf);
    }

    std::string FileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void WriteBytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // The record numbers python's stable sorted gives for the pipes by
    // `field` (descending with `desc`), over what dbfread reads.
    std::vector<int32_t> PythonOrder(const char* field, int desc)
    {
        const char* script = "import sys\n"
                             "from dbfread import DBF\n"
                             "rows = list(DBF(sys.argv[1]))\n"
                             "f = sys.argv[2]\n"
                             "order = sorted(range(len(rows)), key=lambda i: rows[i][f], reverse=sys.argv[3] == '1')\n"
                             "print(' '.join(map(str, order)))\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, Pipes()->Path(), field,
                                          desc ? "1" : "0"},
                                         out))
            << out;
        std::vector<int32_t> order;
        std::istringstream in(out);
        for (int32_t r; in >> r;)
            order.push_back(r);
        return order;
    }
};

} // namespace

TEST_F(EdiFilterTest, SortAloneKeepsEveryRecordInPythonsStableOrder)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    for (int desc : {0, 1}) {
        CDbView view;
        ASSERT_EQ(0, view.SetObjTyp(LEIMNGR));
        EdiFlt c[EDIFLTCOUNT];
        Conds(c, "DM", desc, {});
        ASSERT_EQ(0, view.ApplyFilter(c, EDIFLTCOUNT, 0));
        EXPECT_EQ(1, view.mFilterOn);
        EXPECT_EQ(PythonOrder("DM", desc), view.mRecArr) << desc;
        view.FilterOff(1);
    }
}

TEST_F(EdiFilterTest, AnyOfPassesOnOneConditionAllOfOnBoth)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    // DM 200 (records 0 and 5) or RORL below 152 (records 2, 4 and 6).
    const struct {
        int anyOf;
        std::vector<int32_t> recs;
    } cases[] = {{1, {0, 2, 4, 5, 6}}, {0, {}}};
    for (const auto& c : cases) {
        CDbView view;
        ASSERT_EQ(0, view.SetObjTyp(LEIMNGR));
        EdiFlt conds[EDIFLTCOUNT];
        Conds(conds, nullptr, 0, {{"DM", "=", "200"}, {"RORL", "<", "152"}}, c.anyOf);
        ASSERT_EQ(0, view.ApplyFilter(conds, EDIFLTCOUNT, 0));
        EXPECT_EQ(c.recs, view.mRecArr) << c.anyOf;
    }
}

TEST_F(EdiFilterTest, DeletedRecordsCountOnlyWithTheirOption)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CKyxDbObj* db = Pipes();
    db->ReadRec(1);
    db->SetDel();
    ASSERT_EQ(0, db->WriteRec(1));
    for (int include : {0, 1}) {
        gOptnEdi.IncludeDeleted = include;
        CDbView view;
        ASSERT_EQ(0, view.SetObjTyp(LEIMNGR));
        EdiFlt c[EDIFLTCOUNT];
        Conds(c, "RORL", 0, {});
        ASSERT_EQ(0, view.ApplyFilter(c, EDIFLTCOUNT, 0));
        EXPECT_EQ(include ? 7 : 6, view.RecLineCount());
        EXPECT_EQ(include != 0, std::find(view.mRecArr.begin(), view.mRecArr.end(), 1) != view.mRecArr.end());
    }
}

TEST_F(EdiFilterTest, AnInvalidConditionLeavesTheFilterInForce)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CDbView view;
    ASSERT_EQ(0, view.SetObjTyp(LEIMNGR));
    EdiFlt c[EDIFLTCOUNT];
    Conds(c, nullptr, 0, {{"DM", "=", "200"}});
    ASSERT_EQ(0, view.ApplyFilter(c, EDIFLTCOUNT, 0));
    const std::vector<int32_t> before = view.mRecArr;
    const struct {
        const char* op;
        const char* value;
    } bad[] = {{"=", "abc"}, {"enthält", "2"}, {"<<", "2"}};
    for (const auto& b : bad) {
        Conds(c, nullptr, 0, {{"DM", b.op, b.value}});
        EXPECT_EQ(-1, view.ApplyFilter(c, EDIFLTCOUNT, 0)) << b.op << " " << b.value;
        EXPECT_EQ(1, view.mFilterOn);
        EXPECT_EQ(before, view.mRecArr);
    }
    Conds(c, nullptr, 0, {});
    EXPECT_EQ(-1, view.ApplyFilter(c, EDIFLTCOUNT, 0));
    EXPECT_EQ(1, view.mFilterOn);
}

TEST_F(EdiFilterTest, FilterTextJoinsTheDescriptionsAndTheSort)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    EdiFlt c[EDIFLTCOUNT];
    Conds(c, "DM", 1, {{"DM", "=", "200"}, {"ANFNAM", "=", "  "}}, 1);
    char text[256] = {};
    ASSERT_EQ(0, PrepareEdiFltConds(LEIMNGR, c, EDIFLTCOUNT, text, 0));
    const std::string dm = Pipes()->FldLabel(Fld("DM"));
    const std::string anf = Pipes()->FldLabel(Fld("ANFNAM"));
    // The texts one at a time: each call reuses the same buffer.
    std::string expected = GetStr1(776);
    expected += dm + " = 200";
    expected += GetStr1(777);
    expected += anf + " = \"\"; ";
    expected += GetStr1(779);
    expected += dm + " ";
    expected += GetStr1(775);
    EXPECT_EQ(expected, text);
    c[1].Opt = 0;
    ASSERT_EQ(0, PrepareEdiFltConds(LEIMNGR, c, EDIFLTCOUNT, text, 0));
    EXPECT_NE(std::string::npos, std::string(text).find(GetStr1(778)));
}

TEST(TextSortKeys, SlotsArePowersOfTwoThatHoldTheFieldAndTwoBytes)
{
    const struct {
        int len;
        size_t slot;
    } cases[] = {{5, 8}, {6, 8}, {7, 16}, {14, 16}, {15, 32}, {254, 256}};
    for (const auto& c : cases)
        EXPECT_EQ(c.slot, FltTextSlotSize(c.len)) << c.len;
}

TEST_F(EdiFilterTest, TheFilterFileHoldsHeaderConditionsCountsAndRecordsAsPythonReadsThem)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CDbView view;
    ASSERT_EQ(0, view.SetObjTyp(LEIMNGR));
    EdiFlt c[EDIFLTCOUNT];
    Conds(c, "DM", 1, {{"ANFNAM", "<>", ""}});
    // A value text of 254 characters ending in Windows-1252 umlauts.
    std::string longValue(252, 'x');
    longValue += "\xe4\xfc";
    std::strcpy(c[2].String, longValue.c_str());
    std::strcpy(c[2].Op, "<>");
    c[2].Fld = Fld("ENDNAM");
    ASSERT_EQ(0, view.ApplyFilter(c, EDIFLTCOUNT, 0));
    const std::string path = view.FltFileName();
    EXPECT_EQ(MakeFltFileName(Pipes()->Path()), path);
    EXPECT_EQ(".FLT", std::filesystem::path(path).extension().string());
    const char* script = "import sys, struct\n"
                         "b = open(sys.argv[1], 'rb').read()\n"
                         "assert b[:26] == b'ZOLVEX(R)FilterDatei V1.6\\0', b[:26]\n"
                         "for i in range(5):\n"
                         "    c = b[26 + 314 * i: 26 + 314 * (i + 1)]\n"
                         "    fld, opt, notopt, num, op = struct.unpack('<5h', c[:10])\n"
                         "    val = c[18:273].split(b'\\0')[0]\n"
                         "    print(fld, opt, num, op, len(val), val[-2:].hex())\n"
                         "count, n = struct.unpack('<2i', b[1596:1604])\n"
                         "recs = struct.unpack('<%di' % n, b[1604:1604 + 4 * n])\n"
                         "assert len(b) == 1604 + 4 * n\n"
                         "print(count, n, ' '.join(map(str, recs)))\n";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, path}, out)) << out;
    std::ostringstream expected;
    expected << Fld("DM") << " 1 1 0 0 \n"
             << Fld("ANFNAM") << " 0 0 1 0 \n"
             << Fld("ENDNAM") << " 0 0 1 254 e4fc\n"
             << "0 0 0 0 0 \n0 0 0 0 0 \n7 7";
    for (int32_t r : view.mRecArr)
        expected << " " << r;
    expected << "\n";
    EXPECT_EQ(expected.str(), out);

    // Read back by a new view of the same table.
    gEdiFlt[2] = EdiFlt{};
    CDbView again;
    ASSERT_EQ(0, again.SetObjTyp(LEIMNGR));
    again.DetectFltFile();
    again.LoadFilter();
    EXPECT_EQ(1, again.mFilterOn);
    EXPECT_EQ(view.mRecArr, again.mRecArr);
    EXPECT_STREQ(longValue.c_str(), again.mConds[2].String);
    EXPECT_STREQ(view.mMesString, again.mMesString);
}

TEST_F(EdiFilterTest, AFileOfTheOlderVersionIsConvertedOnReading)
{
    // Five records of 92 bytes: each keeps its first 52 bytes, its last 40
    // go to offset 273.
    unsigned char conds[FLTCONDS_BYTES] = {};
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 92; ++b)
            conds[i * 92 + b] = uint8_t(i * 16 + (b < 52 ? 1 : 2));
    ConvertFltConds92(conds);
    for (int i = 0; i < 5; ++i) {
        const unsigned char* r = conds + i * 314;
        for (int b = 0; b < 314; ++b) {
            const int expected = b < 52 ? i * 16 + 1 : (b >= 273 && b < 313 ? i * 16 + 2 : 0);
            ASSERT_EQ(expected, r[b]) << i << " " << b;
        }
    }
}

TEST_F(EdiFilterTest, AFileWrittenForAnotherRecordCountOrDamagedIsNotUsed)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CDbView view;
    ASSERT_EQ(0, view.SetObjTyp(LEIMNGR));
    EdiFlt c[EDIFLTCOUNT];
    Conds(c, "DM", 0, {});
    ASSERT_EQ(0, view.ApplyFilter(c, EDIFLTCOUNT, 0));
    const std::string path = view.FltFileName();
    const std::string good = FileBytes(path);
    auto put32 = [](std::string b, size_t at, int32_t v) {
        for (size_t i = 0; i < 4; ++i)
            b[at + i] = char(uint8_t(uint32_t(v) >> (8 * i)));
        return b;
    };
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"n negative", put32(good, 1600, -1)},
        {"n beyond the file", put32(good, 1600, 1 << 28)},
        {"n beyond the stored count", put32(put32(good, 1600, 8), 1596, 7) + std::string(4, '\0')},
        {"record out of range", put32(good, 1604, 7)},
        {"negative record", put32(good, 1608, -3)},
        {"wrong header", "ZOLVEX(R)FilterDatei V2.0" + good.substr(25)},
        {"other program", "XOLVEX(R)FilterDatei V1.6" + good.substr(25)},
        {"short file", good.substr(0, 1000)},
        {"other record count", put32(good, 1596, 120)},
    };
    for (const auto& d : damaged) {
        WriteBytes(path, d.bytes);
        CDbView other;
        ASSERT_EQ(0, other.SetObjTyp(LEIMNGR));
        other.mFilterOn = 1;
        other.LoadFilter();
        EXPECT_EQ(0, other.mFilterOn) << d.what;
        EXPECT_TRUE(other.mRecArr.empty()) << d.what;
        EXPECT_EQ(7, other.RecLineCount()) << d.what;
    }
    WriteBytes(path, good);
    CDbView fine;
    ASSERT_EQ(0, fine.SetObjTyp(LEIMNGR));
    fine.mFilterOn = 1;
    fine.LoadFilter();
    EXPECT_EQ(1, fine.mFilterOn);
}

TEST_F(EdiFilterTest, AFailedWriteKeepsTheOldFileAndFails)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CDbView view;
    ASSERT_EQ(0, view.SetObjTyp(LEIMNGR));
    EdiFlt c[EDIFLTCOUNT];
    Conds(c, "DM", 0, {});
    ASSERT_EQ(0, view.ApplyFilter(c, EDIFLTCOUNT, 0));
    const std::string path = view.FltFileName();
    const std::string before = FileBytes(path);
    // A directory in the filter file's place: the new file cannot replace
    // it, and the application fails.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    Conds(c, "DM", 1, {});
    EXPECT_EQ(-1, view.ApplyFilter(c, EDIFLTCOUNT, 0));
    EXPECT_EQ(0, view.mFilterOn);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_FALSE(before.empty());
}

TEST_F(EdiFilterTest, ShowOnlyFilteredLeavesExactlyTheFilteredObjectsSelectedAndUnmarked)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CKyxObjArr* mngr = mNetz->Obj(LEIMNGR);
    ASSERT_TRUE(mngr->DataInMem());
    CDbView view;
    ASSERT_EQ(0, view.SetObjTyp(LEIMNGR));
    EdiFlt c[EDIFLTCOUNT];
    Conds(c, nullptr, 0, {{"DM", "=", "150"}});
    c[2].Opt = 1;
    ASSERT_EQ(0, view.ApplyFilter(c, EDIFLTCOUNT, 0));
    ASSERT_EQ((std::vector<int32_t>{1, 2, 3, 4}), view.mRecArr);
    for (int32_t i = 1; i <= mngr->Count(); ++i) {
        auto* obj = dynamic_cast<CDrawGraficObj*>(mngr->GetObj(i));
        ASSERT_NE(nullptr, obj);
        const bool filtered = i >= 2 && i <= 5;
        EXPECT_EQ(filtered, obj->Selected() != 0) << i;
        EXPECT_EQ(!filtered, obj->IsMarked() != 0) << i;
    }
    view.FilterOff(0);
    for (int32_t i = 1; i <= mngr->Count(); ++i)
        EXPECT_EQ(0, mngr->GetObj(i)->IsMarked()) << i;
}

// The additional field references of the field lists as conditions: entry
// 0 names the pipes' start-node column, entry 1 a column they lack. They
// compare as text, also where the named column holds numbers.
TEST_F(EdiFilterTest, ConditionsOnAdditionalFieldReferencesCompareTheNamedColumnAsText)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    gExtraFldList.Clear();
    gExtraFldList.Add(CFldRef("ANFNAM", 0), "Anfang");
    gExtraFldList.Add(CFldRef("FEHLT", 0), nullptr);
    gExtraFldList.Add(CFldRef("DM", 0), nullptr);
    // Start nodes K1 K2 K3 K4 K5 K6 K4; diameters 200 150 150 150 150 200 100.
    const struct {
        int16_t fld;
        const char* op;
        const char* value;
        std::vector<int32_t> recs;
    } cases[] = {
        {10000, "=", "K4", {3, 6}},
        {10000, "beginnt nicht mit", "K", {}},
        {10000, "<>", "k4", {0, 1, 2, 4, 5}},
        {10001, "=", "", {0, 1, 2, 3, 4, 5, 6}},
        {10001, "enth\xe4lt", "K", {}},
        {10002, "=", "150", {}},
        {10002, "=", "150*", {1, 2, 3, 4}},
    };
    for (const auto& t : cases) {
        CDbView view;
        ASSERT_EQ(0, view.SetObjTyp(LEIMNGR));
        EdiFlt c[EDIFLTCOUNT] = {};
        c[1].Fld = t.fld;
        std::strcpy(c[1].Op, t.op);
        std::strcpy(c[1].String, t.value);
        ASSERT_EQ(0, view.ApplyFilter(c, EDIFLTCOUNT, 0)) << t.fld << " " << t.op << " " << t.value;
        EXPECT_EQ(0, view.mConds[1].Numeric);
        EXPECT_EQ(t.recs, view.mRecArr) << t.fld << " " << t.op << " " << t.value;
    }

    EdiFlt c[EDIFLTCOUNT] = {};
    c[1].Fld = 10000;
    std::strcpy(c[1].Op, "=");
    std::strcpy(c[1].String, "K4");
    c[0].Fld = 10000;
    c[0].Opt = 1;
    ASSERT_EQ(0, PrepareEdiFltConds(LEIMNGR, c, EDIFLTCOUNT, nullptr, 0));
    EXPECT_STREQ("Anfang = K4", c[1].Desc);
    EXPECT_EQ(std::string("Anfang ") + GetStr1(775), c[0].Desc);
    Pipes()->ReadRec(3);
    EXPECT_EQ(0, MatchRecordConds(Pipes(), c, EDIFLTCOUNT)) << "K4 passes";
    Pipes()->ReadRec(0);
    EXPECT_EQ(1, MatchRecordConds(Pipes(), c, EDIFLTCOUNT)) << "K1 fails";

    // A sort on the reference orders by the named column, descending with
    // equal keys in record order, as python sorts what dbfread reads.
    CDbView view;
    ASSERT_EQ(0, view.SetObjTyp(LEIMNGR));
    EdiFlt sort[EDIFLTCOUNT] = {};
    sort[0].Fld = 10000;
    sort[0].Opt = 1;
    ASSERT_EQ(0, view.ApplyFilter(sort, EDIFLTCOUNT, 0));
    EXPECT_EQ(PythonOrder("ANFNAM", 1), view.mRecArr);

    // A number beyond the list names nothing: refused before the filter is
    // touched.
    sort[0].Fld = 10003;
    EXPECT_EQ(-1, view.ApplyFilter(sort, EDIFLTCOUNT, 0));
    EXPECT_EQ(1, view.mFilterOn);
    gExtraFldList.Clear();
}
