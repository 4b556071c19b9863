// Display styles: the attribute bits each kind writes, the step
// calculation, the persisted block read back by a second style, and
// applying a style to a manager's objects.
#include "tests/objects/HandMadeArrays.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/DrawAttribs.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/styles/StyleKinds.h"
#include "SOURCE/tables/CDbObj.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

class StyleTest : public ::testing::Test, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        mTypes.Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes.Add(-1, std::make_unique<CElementDesc>("NODE", 0, 1001, nullptr));
        gElementMngr = &mTypes;
        OpenNet();
        Make(1, "NODE", 1024);
        Arr(1).AddObjects(4);
    }
    void TearDown() override
    {
        ReleaseArrays();
        gElementMngr = nullptr;
    }

    CCoreGraficObj* Obj(int n) { return Arr(1).GetObj(n); }
    CDrawAttribs& Attribs(int n) { return *StyleAttribsOf(Obj(n)); }

    CElementMngr mTypes;

    // Values of objects 1..n into an activated style.
    void Fill(CStyle& style, std::initializer_list<float> values)
    {
        // The base activation: the value array (no table behind the field).
        ASSERT_EQ(style.CStyle::Activate(), 0);
        int n = 1;
        for (float v : values)
            style.SetVal(n++, v);
    }
};

TEST_F(StyleTest, KindsWriteTheirOwnBits)
{
    CColorStyle color;
    color.ApplyValue(Obj(1), 15);
    EXPECT_EQ(Attribs(1).ColorRow(), 16);
    EXPECT_EQ((Attribs(1).mWord[1] >> 12) & 0x1F, 16u);
    color.ResetObj(Obj(1));
    EXPECT_EQ(Attribs(1).ColorRow(), 0);

    CTextSizeStyle text;
    Attribs(1).mWord[0] |= 1u << 19;
    text.ApplyValue(Obj(1), 19);
    EXPECT_EQ(Attribs(1).TextSizeValue(), 32);
    EXPECT_EQ(Attribs(1).TextIsScale(), 0);

    CBoldStyle bold;
    CItalicStyle italic;
    bold.ApplyValue(Obj(1), 1);
    italic.ApplyValue(Obj(1), 1);
    EXPECT_EQ(Attribs(1).TextStyle(), 3);
    italic.ResetObj(Obj(1));
    EXPECT_EQ(Attribs(1).TextStyle(), 1);

    CAlarmStyle alarm;
    alarm.mFlags |= STYLE_ALARMSTATE2 | STYLE_FILLED;
    alarm.ApplyValue(Obj(2), 5);
    EXPECT_EQ((Attribs(2).mWord[0] >> 1) & 3u, 2u);
    EXPECT_NE(Attribs(2).mWord[0] & 8u, 0u);
    EXPECT_EQ(Attribs(2).AlarmColorRow(), 5);
    alarm.ApplyValue(Obj(2), 0);
    EXPECT_EQ(Attribs(2).mWord[0] & 0xEu, 0u);
    EXPECT_EQ(Attribs(2).AlarmColorRow(), 0);

    // Resetting one kind leaves the bits of the others.
    CLineWidthStyle width;
    width.ApplyValue(Obj(3), 3);
    color.ApplyValue(Obj(3), 2);
    width.ResetObj(Obj(3));
    EXPECT_EQ(Attribs(3).LineWidthCode(), 0);
    EXPECT_EQ(Attribs(3).ColorRow(), 3);
}

TEST_F(StyleTest, ShadedColourHasTwoIntervalsAndFourLegendRows)
{
    CColorShadeStyle shade;
    shade.mStepCount = 3;
    EXPECT_EQ(shade.StepCount(), 2);
    EXPECT_EQ(shade.LegendRowCount(), 4);
    shade.mFlags &= ~STYLE_ZEROVALUES;
    EXPECT_EQ(shade.StepCount(), 3);
}

TEST_F(StyleTest, StepCalculation)
{
    {   // No values: every bound 0.
        CLineWidthStyle s;
        s.mAutoSteps = 1;
        s.mStepCount = 4;
        Arr(1).mCount = 0;
        ASSERT_EQ(s.CStyle::Activate(), 0);
        s.CalcSteps();
        for (int i = 0; i <= 4; ++i)
            EXPECT_EQ(s.mStepBounds[size_t(i)], 0.0f);
        Arr(1).mCount = 4;
    }
    {   // All zero without flag bit 3: no zero class.
        CLineWidthStyle s;
        s.mAutoSteps = 1;
        s.mFlags = STYLE_AUTOSTEPS;
        Fill(s, {0, 0, 0, 0});
        s.CalcSteps();
        EXPECT_EQ(s.mZeroClass, 0);
    }
    {   // Manual labels: outer bounds follow the data, blanks spaced evenly.
        CLineWidthStyle s;
        s.mFlags = 0;
        s.mStepCount = 5;
        const char* labels[] = {"100", "90", "", " ", "30", "20"};
        for (int i = 0; i < 6; ++i)
            std::snprintf(s.mLabels[size_t(i)].data(), STYLE_LABEL_LEN, "%s", labels[i]);
        Fill(s, {25, 60, 95, 40});
        s.CalcSteps();
        const float want[] = {95, 90, 70, 50, 30, 25};
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(s.mStepBounds[size_t(i)], want[i]) << i;
        EXPECT_EQ(s.StepOfValue(90), 0);  // on a bound: the lower step
        EXPECT_EQ(s.StepOfValue(-5), 4);  // outside: the last step
    }
    {   // Quadratic spacing with a largest value of 0.
        CLineWidthStyle s;
        s.mAutoSteps = 1;
        s.mFlags = STYLE_AUTOSTEPS | STYLE_ZEROVALUES | STYLE_QUADRATIC;
        Fill(s, {0, 0, 0, 0});
        s.CalcSteps();
        for (float b : s.mStepBounds)
            EXPECT_EQ(b, 0.0f);
    }
}

TEST_F(StyleTest, BlockReadsBackInEveryVersion)
{
    zlxtest::ScratchDir dir;
    for (int32_t version : {402, 500, 900, 906, 907}) {
        CTextSizeStyle out;
        std::snprintf(out.mName, sizeof out.mName, "Druck");
        std::snprintf(out.mLayerFilter, sizeof out.mLayerFilter, "A*;B");
        std::snprintf(out.mLabels[2].data(), STYLE_LABEL_LEN, "7:mid");
        out.mStepCount = 5;
        out.mUsable = 0;
        out.mFlags = STYLE_ASCENDING | STYLE_QUADRATIC;
        out.mStepAttribs[3] = 12;
        const auto path = dir / "style.bin";
        {
            CBinFile file;
            ASSERT_TRUE(file.Open(path, "wb"));
            ASSERT_EQ(out.ReadWrite(1, file, version), 0);
            ASSERT_EQ(file.Close(), 0);
        }
        CTextSizeStyle in;
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "rb"));
        ASSERT_EQ(in.ReadWrite(0, file, version), 0) << version;
        EXPECT_STREQ(in.mName, "Druck");
        EXPECT_EQ(in.mStepCount, 5);
        EXPECT_EQ(in.mUsable, version >= 403 ? 0 : 1);
        EXPECT_EQ(in.mFlags & STYLE_QUADRATIC, version >= 900 ? STYLE_QUADRATIC : 0);
        EXPECT_EQ(in.mFlags & STYLE_ASCENDING, STYLE_ASCENDING);
        EXPECT_STREQ(in.mLayerFilter, version >= 907 ? "A*;B" : "");
        EXPECT_EQ(in.mStepAttribs[3], 12);
        EXPECT_STREQ(in.mLabels[2].data(), "7:mid");
    }
}

TEST_F(StyleTest, SetAllAttribsAppliesEveryObject)
{
    CColorStyle s;
    s.mAutoSteps = 1;
    s.mStepCount = 2;
    s.mStepAttribs = {3, 7};
    Fill(s, {10, 20, 30, 40});
    EXPECT_EQ(s.SetAllAttribs(), 0);
    EXPECT_EQ(Attribs(1).ColorRow(), 8);
    EXPECT_EQ(Attribs(4).ColorRow(), 4);
    s.ResetAllAttribs();
    EXPECT_EQ(Attribs(4).ColorRow(), 0);

    CColorStyle text;
    text.mTextValues = 1;
    EXPECT_EQ(text.SetAllAttribs(), 1);
}

// Python's struct module decodes the block as its byte layout says: name
// record, manager index, tag, usable, step items, flags, layer filter,
// attributes and labels.
constexpr const char* kDecodeBlock = R"PY(
import struct, sys
def take(fmt):
    global p
    r = struct.unpack_from('<' + fmt, b, p); p += struct.calcsize('<' + fmt); return r
for path, ver in zip(sys.argv[1::2], sys.argv[2::2]):
  v = int(ver); b = open(path, 'rb').read(); p = 0
  plus, n = take('ci'); name = take('32s')[0].split(b'\0')[0].decode()
  idx = take('h')[0]
  tag = take('16s')[0].split(b'\0')[0].decode() if v >= 500 else '-'
  usable = take('h')[0] if v >= 403 else -1
  steps, auto, legend, on, asc = take('5h')
  quad = take('5h')[4] if v >= 900 else -1
  if v >= 900: take('h')
  lf = '-'
  if v >= 907:
      take('ci'); lf = take('32s')[0].split(b'\0')[0].decode()
  attr = take('8h'); lab = take('32s32s32s')[2].split(b'\0')[0].decode(); take('192x')
  print(plus.decode(), n, name, idx, tag, usable, steps, auto, legend, on, asc, quad, lf, attr[3], lab, len(b) - p)
)PY";

TEST_F(StyleTest, BlockLayoutDecodedByPython)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::ScratchDir dir;
    const auto script = dir.write("decode.py", kDecodeBlock);
    struct Case {
        int32_t version;
        const char* want;
    } cases[] = {
        {402, "+ 32 Druck 1 - -1 5 1 1 0 1 -1 - 12 7:mid 0\n"},
        {500, "+ 32 Druck 1 NODE 0 5 1 1 0 1 -1 - 12 7:mid 0\n"},
        {900, "+ 32 Druck 1 NODE 0 5 1 1 0 1 1 - 12 7:mid 0\n"},
        {906, "+ 32 Druck 1 NODE 0 5 1 1 0 1 1 - 12 7:mid 0\n"},
        {907, "+ 32 Druck 1 NODE 0 5 1 1 0 1 1 A*;B 12 7:mid 0\n"},
    };
    std::vector<std::string> argv{zlxtest::kPython, script.string()};
    std::string want;
    for (const Case& c : cases) {
        CTextSizeStyle out;
        std::snprintf(out.mName, sizeof out.mName, "Druck");
        std::snprintf(out.mLayerFilter, sizeof out.mLayerFilter, "A*;B");
        std::snprintf(out.mLabels[2].data(), STYLE_LABEL_LEN, "7:mid");
        out.mStepCount = 5;
        out.mUsable = 0;
        out.mFlags = STYLE_AUTOSTEPS | STYLE_ASCENDING | STYLE_QUADRATIC;
        out.mStepAttribs[3] = 12;
        const auto path = dir / ("block" + std::to_string(c.version) + ".bin");
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        // The style block alone, without the field-bound items around it.
        ASSERT_EQ(out.CStyle::ReadWrite(1, file, c.version), 0);
        ASSERT_EQ(file.Close(), 0);
        argv.push_back(path.string());
        argv.push_back(std::to_string(c.version));
        want += c.want;
    }
    std::string got;
    ASSERT_EQ(zlxtest::RunCapture(argv, got), 0);
    EXPECT_EQ(got, want);
}

TEST_F(StyleTest, UnknownManagerIndexAndStoredCountsAreRefusedOrClamped)
{
    zlxtest::ScratchDir dir;
    const auto path = dir / "bad.bin";
    for (int16_t index : {int16_t(0), int16_t(-3), int16_t(61)}) {
        CColorStyle out;
        out.mMngrIndex = index;
        {
            CBinFile file;
            ASSERT_TRUE(file.Open(path, "wb"));
            ASSERT_EQ(out.ReadWrite(1, file, 400), 0);
            ASSERT_EQ(file.Close(), 0);
        }
        CColorStyle in;
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "rb"));
        EXPECT_EQ(in.ReadWrite(0, file, 400), -1) << index;
    }
    // A stored step count of 0 becomes 2 and attributes beyond the kind's
    // values are limited to its last value.
    CTextSizeStyle out;
    out.mStepCount = 0;
    out.mStepAttribs[0] = 25;
    out.mStepAttribs[1] = -4;
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        ASSERT_EQ(out.ReadWrite(1, file, 907), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    CTextSizeStyle in;
    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    ASSERT_EQ(in.ReadWrite(0, file, 907), 0);
    EXPECT_EQ(in.mStepCount, 2);
    EXPECT_EQ(in.mStepAttribs[0], 19);
    EXPECT_EQ(in.mStepAttribs[1], 0);
}

TEST_F(StyleTest, PoolGivesTheAttributesOfTheSequentialPass)
{
    Arr(1).AddObjects(20000 - 4);
    const auto colours = [this] {
        std::vector<int> rows;
        for (int n = 1; n <= Arr(1).Count(); ++n)
            rows.push_back(Attribs(n).ColorRow());
        return rows;
    };
    const auto apply = [this](bool onWorker) {
        CColorStyle s;
        s.mAutoSteps = 1;
        s.mFlags = STYLE_AUTOSTEPS;
        s.mStepAttribs = {0, 1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(s.CStyle::Activate(), 0);
        for (int n = 1; n <= Arr(1).Count(); ++n)
            s.SetVal(n, float(n % 97));
        if (onWorker)
            std::thread([&s] { s.SetAllAttribs(); }).join();
        else
            s.SetAllAttribs();
        s.FreeValArr();
    };
    gMultiThreader.Stop();
    ASSERT_EQ(gMultiThreader.Start(4), 0);
    apply(false);
    const std::vector<int> pooled = colours();
    for (int n = 1; n <= Arr(1).Count(); ++n)
        Attribs(n).SetColorRow(0);
    apply(true);
    EXPECT_EQ(colours(), pooled);
    // Zeros (object 97) open a zero class below the smallest value 1, which
    // lies on the bound of step 6 and so takes that step.
    EXPECT_EQ(pooled[0], 7);
    EXPECT_EQ(pooled[96], 8);
    EXPECT_EQ(pooled[95], 1);
}


// A colour-state table of 27 fields made by python3-dbf, one record for
// each usable text (the logical field 6; None leaves it blank).
std::filesystem::path MakeColorStates(const zlxtest::ScratchDir& dir, const std::vector<std::string>& usables)
{
    std::string columns = "NAME C(40); MNGR N(4,0); FIELD C(10); STEPS N(3,0); FILTER C(10); USABLE L";
    for (int i = 0; i <= 8; ++i)
        columns += "; LABEL" + std::to_string(i) + " C(32)";
    for (int i = 0; i < 8; ++i)
        columns += "; ATTR" + std::to_string(i) + " N(4,0)";
    columns += "; TYP N(3,0); LEGEND L; ISON L; EXTRA C(10)";
    const auto path = dir / "FARBEN.DBF";
    std::string script = std::string("import dbf\n") + "t = dbf.Table(r'" + path.string() + "', '" + columns +
                         "', codepage='cp1252')\nt.open(dbf.READ_WRITE)\n";
    for (const std::string& usable : usables)
        script += "t.append(('Durchmesser der Leitungen im Netz 1', 1, 'DM', 12, '', " + usable +
                  ", '100', '90', '', '', '30', '20', 'x', 'y', 'z', 3, 30, 0, 1, 2, 3, 4, 5, 1, False, True, 'e'))\n";
    script += "t.close()\n";
    std::string out;
    EXPECT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out), 0) << out;
    return path;
}

TEST_F(StyleTest, ReadRecordTakesTheColourStateFields)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::ScratchDir dir;
    const std::vector<std::string> usables{"None", "False", "True"};
    const int want[] = {1, 0, 1};
    const auto path = MakeColorStates(dir, usables);
    CDbObj db;
    ASSERT_EQ(db.Open(path.string().c_str(), 1), 0);
    for (int rec = 0; rec < 3; ++rec) {
        ASSERT_EQ(db.ReadRec(rec), 0);
        CColorStyle s;
        s.mUsable = 1;
        ASSERT_EQ(s.ReadRecord(&db), 0);
        EXPECT_STREQ(s.mName, "Durchmesser der Leitungen im Ne");
        EXPECT_EQ(s.mMngrIndex, 1);
        EXPECT_STREQ(s.mValueFld.Name(), "DM");
        EXPECT_EQ(s.mStepCount, 8);
        EXPECT_STREQ(s.mLabels[0].data(), "100");
        EXPECT_STREQ(s.mLabels[8].data(), "z");
        EXPECT_EQ(s.mStepAttribs[0], 3);
        EXPECT_EQ(s.mStepAttribs[1], 15); // 30 limited to the last colour
        EXPECT_EQ(s.mInLegend, 0);
        EXPECT_EQ(s.mOn, 1);
        EXPECT_EQ(s.mUsable, want[rec]) << usables[size_t(rec)];
    }
    db.Close();
}

TEST_F(StyleTest, LabelItemsKeepBlanksBeforeCommas)
{
    CColorStyle s;
    std::snprintf(s.mLabels[0].data(), STYLE_LABEL_LEN, "A , B:legend");
    char item[STYLE_LABEL_LEN];
    EXPECT_STREQ(s.LabelItem(0, 0, item, sizeof item), "A ");
    EXPECT_STREQ(s.LabelItem(0, 1, item, sizeof item), "B");
    EXPECT_EQ(s.LabelItem(0, 2, item, sizeof item), nullptr);

    // Text values: the first step whose item matches wins, else the last.
    s.mStepCount = 3;
    s.mStepAttribs = {4, 5, 6};
    std::snprintf(s.mLabels[1].data(), STYLE_LABEL_LEN, "PE*,pvc");
    s.ApplyText(Obj(1), "PVC");
    EXPECT_EQ(Attribs(1).ColorRow(), 6);
    s.ApplyText(Obj(1), "steel");
    EXPECT_EQ(Attribs(1).ColorRow(), 7);
}

TEST_F(StyleTest, LayerFilterNeedsAMatchingLayerSwitchedOn)
{
    CColorStyle s;
    std::snprintf(s.mLayerFilter, sizeof s.mLayerFilter, "A*;B");
    CProjectMap& layers = gNetzMngr->Data()->ProjectMap();
    CProjectRec* abc = layers.Add(1, "abc");
    abc->mFlags &= ~PRJ_VISIBLE;
    layers.Add(2, "other");
    EXPECT_EQ(s.IsLayerFiltered(-1), 1);
    EXPECT_EQ(s.mLayerFiltered, 1);
    abc->mFlags |= PRJ_VISIBLE;
    EXPECT_EQ(s.IsLayerFiltered(-1), 0);
    EXPECT_EQ(s.IsLayerFiltered(0), 0);
    layers.Clear();
}

TEST_F(StyleTest, ConflictsNeedOneManagerAndKindWithoutBothFilters)
{
    CColorStyle a, b;
    CLineWidthStyle width;
    EXPECT_EQ(a.ConflictsWith(b), 1);
    EXPECT_EQ(a.ConflictsWith(width), 0);
    b.mMngrIndex = 2;
    EXPECT_EQ(a.ConflictsWith(b), 0);
    b.mMngrIndex = 1;
    a.SetFilter(1);
    EXPECT_EQ(a.ConflictsWith(b), 1);
    b.SetFilter(1);
    EXPECT_EQ(a.ConflictsWith(b), 0);
}

TEST_F(StyleTest, ObjectsAppendedUnderAnActiveStyleGrowTheValues)
{
    CColorStyle s;
    s.mAutoSteps = 1;
    s.mStepCount = 2;
    s.mStepAttribs = {1, 2};
    Fill(s, {1, 2, 3, 4});
    ASSERT_EQ(s.AlloCount(), 54);
    Arr(1).AddObjects(60);
    CCoreGraficObj* last = Arr(1).GetObj(64);
    s.SetObjValue(last, 9);
    EXPECT_GE(s.AlloCount(), 65);
    EXPECT_EQ(s.ValArr()[64], 9.0f);
    EXPECT_EQ(Attribs(64).ColorRow(), 2);
}

TEST_F(StyleTest, FieldItemsReadBackAndFilterNeedsTheKindsOption)
{
    zlxtest::ScratchDir dir;
    const auto path = dir / "fld.bin";
    const auto roundTrip = [&path](CDbFldStyle& out, CDbFldStyle& in, int32_t version) {
        out.mValueFld = CFldRef("DM");
        out.mFilter = 1;
        std::snprintf(out.mFilterConds[2].data(), STYLE_FILTER_SIZE, "MAT = 'PE'");
        out.mFilterFlds[2] = CFldRef("MAT");
        {
            CBinFile file;
            ASSERT_TRUE(file.Open(path, "wb"));
            ASSERT_EQ(out.ReadWrite(1, file, version), 0);
            ASSERT_EQ(file.Close(), 0);
        }
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "rb"));
        ASSERT_EQ(in.ReadWrite(0, file, version), 0);
        EXPECT_STREQ(in.mValueFld.Name(), "DM");
        EXPECT_STREQ(in.mFilterConds[2].data(), "MAT = 'PE'");
        EXPECT_STREQ(in.mFilterFlds[2].Name(), "MAT");
    };
    for (int32_t version : {907, 1700}) {
        CColorStyle out, in;
        roundTrip(out, in, version);
        EXPECT_EQ(in.HasFilter(), 1) << version;
    }
    CContourMapStyle out, in;
    roundTrip(out, in, 1700);
    EXPECT_EQ(in.HasFilter(), 0);
}

// A stored condition size larger than the record: the first 314 bytes are
// the condition, the rest is passed over; a size beyond any record of ours
// is refused. The conditions are the file's last bytes, their size the
// two bytes before them.
TEST_F(StyleTest, LongerStoredConditionsAreCutAndHugeOnesRefused)
{
    zlxtest::ScratchDir dir;
    const auto path = dir / "fld.bin";
    CColorStyle out;
    out.mValueFld = CFldRef("DM");
    out.mFilter = 1;
    std::snprintf(out.mFilterConds[1].data() + 273, 32, "Text");
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        ASSERT_EQ(out.ReadWrite(1, file, 1801), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t conds = bytes.size() - 3 * STYLE_FILTER_SIZE;
    ASSERT_EQ(uint8_t(bytes[conds - 2]) | (uint8_t(bytes[conds - 1]) << 8), STYLE_FILTER_SIZE);
    const auto withSize = [&](int size) {
        std::string b = bytes.substr(0, conds - 2);
        b += char(size & 0xFF);
        b += char(size >> 8);
        for (int i = 0; i < 3; ++i)
            b += bytes.substr(conds + size_t(i) * STYLE_FILTER_SIZE, STYLE_FILTER_SIZE) +
                 std::string(size_t(std::max(0, size - STYLE_FILTER_SIZE)), 'x');
        std::ofstream(path, std::ios::binary | std::ios::trunc) << b;
    };
    withSize(400);
    {
        CColorStyle in;
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "rb"));
        ASSERT_EQ(in.ReadWrite(0, file, 1801), 0);
        EXPECT_STREQ(in.mFilterConds[1].data() + 273, "Text");
        EXPECT_EQ(in.mFilterConds[2], out.mFilterConds[2]);
    }
    withSize(5000);
    CColorStyle in;
    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    EXPECT_EQ(in.ReadWrite(0, file, 1801), -1);
}

} // namespace
