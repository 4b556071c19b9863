// The style list in the configuration files: every kind read back, the
// stored layout decoded by python's struct module in every format version,
// the styles an older list cannot carry, damaged and refused lists, adding
// and passing over; the type queries and replacing one style.
#include "tests/base/BaseFixture.h"
#include "tests/objects/HandMadeArrays.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/styles/StyleKinds.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/styles/StyleMngrFile.h"
#include "tests/support/Oracle.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class StyleMngrFileTest : public zlxtest::BaseFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mTypes.Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes.Add(-1, std::make_unique<CElementDesc>("NODE", 0, 1001, nullptr));
        mTypes.Add(-1, std::make_unique<CElementDesc>("PIPE", 0, 1002, nullptr));
        gElementMngr = &mTypes;
        OpenNet();
        Make(1, "NODE", 1001);
        Make(2, "PIPE", 1002);
        mSavedInit = gApplState.InitFinished;
        OpenTraceFile();
    }
    void TearDown() override
    {
        mMngr.DeleteAll();
        gApplState.InitFinished = mSavedInit;
        ReleaseArrays();
        gElementMngr = nullptr;
        BaseFixture::TearDown();
    }

    // A style of kind typ for manager mngr, named name.
    static std::unique_ptr<CStyle> Make1(int typ, int16_t mngr, const char* name, int flags = STYLE_AUTOSTEPS)
    {
        std::unique_ptr<CStyle> style = CStyleMngr::NewStyle(typ);
        style->mMngrIndex = mngr;
        style->mFlags = flags;
        std::snprintf(style->mName, sizeof style->mName, "%s", name);
        return style;
    }

    std::filesystem::path Write(CStyleMngr& mngr, int32_t version, const char* name = "list.bin")
    {
        const auto path = mScratch.path() / name;
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "wb"));
        EXPECT_EQ(mngr.ReadWrite(1, file, version), 0);
        EXPECT_EQ(file.Close(), 0);
        return path;
    }
    int Read(CStyleMngr& mngr, const std::filesystem::path& path, int32_t version)
    {
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "rb"));
        return mngr.ReadWrite(0, file, version);
    }

    CElementMngr mTypes;
    CStyleMngr mMngr;
    int mSavedInit = 0;
};

TEST_F(StyleMngrFileTest, EveryKindReadsBackWithItsFieldAndFilter)
{
    for (int typ = 1; typ <= 14; ++typ) {
        auto style = Make1(typ, int16_t(typ % 2 + 1), ("Stil " + std::to_string(typ)).c_str());
        auto* fld = dynamic_cast<CDbFldStyle*>(style.get());
        fld->mValueFld = CFldRef("DM");
        fld->mFilter = 1;
        fld->mFilterFlds[1] = CFldRef("MAT");
        std::snprintf(fld->mFilterConds[1].data() + 273, 32, "PE%d", typ);
        style->mStepCount = 2;
        style->mStepAttribs[1] = 1;
        style->SetOn(typ % 3 == 0);
        mMngr.AppendStyle(std::move(style));
    }
    const auto path = Write(mMngr, 1801);
    CStyleMngr in;
    ASSERT_EQ(Read(in, path, 1801), 0);
    ASSERT_EQ(in.Count(), 14);
    EXPECT_EQ(in.mStatesFromFile, 1);
    for (int i = 0; i < 14; ++i) {
        const int typ = i + 1;
        const auto* got = dynamic_cast<const CDbFldStyle*>(in.Style(i));
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->Typ(), typ);
        EXPECT_STREQ(got->mName, ("Stil " + std::to_string(typ)).c_str());
        EXPECT_EQ(got->mMngrIndex, typ % 2 + 1);
        EXPECT_STREQ(got->mMngrTag, typ % 2 ? "PIPE" : "NODE");
        EXPECT_STREQ(got->mValueFld.Name(), "DM");
        EXPECT_STREQ(got->mFilterFlds[1].Name(), "MAT");
        EXPECT_STREQ(got->mFilterConds[1].data() + 273, ("PE" + std::to_string(typ)).c_str());
        EXPECT_EQ(got->mOn, typ % 3 == 0 ? 1 : 0);
        EXPECT_EQ(got->mStepAttribs[1], 1);
        // Only the kinds with the record-filter option keep the switch.
        EXPECT_EQ(got->HasFilter(), (got->OptionMask() & STYLE_OPT_FILTER) ? 1 : 0) << typ;
    }
    // Names and filters are plain byte records, never swapped as numbers.
    EXPECT_EQ(TraceText().find("InvalidSwapMode"), std::string::npos);
    in.DeleteAll();
}

// The list as python's struct module decodes it, by format version: the
// record size, check record and count, then per style its type code, the
// field number item, the style's own items, the value field and the
// record filter.
constexpr const char* kDecodeList = R"PY(
import struct, sys
def take(fmt):
    global p
    r = struct.unpack_from('<' + fmt, b, p); p += struct.calcsize('<' + fmt); return r
def text(raw): return raw.split(b'\0')[0].decode('cp1252')
def sfield():
    plus, n = take('ci'); assert plus == b'+'; return text(take('%ds' % n)[0])
def fldref(v): return text(take('32s')[0]) if v < 502 else sfield()
for path, ver in zip(sys.argv[1::2], sys.argv[2::2]):
  v = int(ver); b = open(path, 'rb').read(); p = 0
  rec = take('h')[0]; ddr = sfield(); count = take('h')[0]
  out = [str(rec), ddr, str(count)]
  for _ in range(count):
    typ, old = take('2h'); name = sfield(); idx = take('h')[0]
    tag = text(take('16s')[0]) if v >= 500 else '-'
    if v >= 403: take('h')
    steps, auto, legend, on, asc = take('5h')
    zero = take('6h')[1] if v >= 900 else -1
    lf = (sfield() or '~') if v >= 907 else '-'
    attr = take('8h'); take('288s')
    fld = fldref(v) if v >= 500 else '-'
    filt, cond = -1, '-'
    if v >= 807:
      filt = take('h')[0]; flds = [fldref(v) for _ in range(3)]
      size = take('h')[0] if v >= 1700 else 88
      conds = [take('%ds' % size)[0] for _ in range(3)]
      at = 273 if v >= 1801 else 52
      cond = flds[1] + '=' + text(conds[1][at:at + 32])
    out += [str(typ), str(old), name, str(idx), tag, str(steps), str(on), str(zero), lf, str(attr[1]), fld,
            str(filt), cond]
  print(' '.join(out), len(b) - p)
)PY";

TEST_F(StyleMngrFileTest, ListLayoutDecodedByPython)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto script = mScratch.write("decode.py", kDecodeList);
    auto colour = Make1(1, 2, "Durchmesser", STYLE_AUTOSTEPS | STYLE_ZEROVALUES);
    auto* fld = dynamic_cast<CDbFldStyle*>(colour.get());
    fld->mValueFld = CFldRef("DM");
    fld->mFilter = 1;
    fld->mFilterFlds[1] = CFldRef("MAT");
    std::snprintf(fld->mFilterConds[1].data() + 273, 32, "PE");
    colour->mStepCount = 3;
    colour->mStepAttribs[1] = 9;
    colour->SetOn(1);
    std::snprintf(colour->mLayerFilter, sizeof colour->mLayerFilter, "A*");
    mMngr.AppendStyle(std::move(colour));
    auto width = Make1(2, 1, "Breite");
    dynamic_cast<CDbFldStyle*>(width.get())->mValueFld = CFldRef("Q");
    mMngr.AppendStyle(std::move(width));

    struct Case {
        int32_t version;
        const char* want;
    } cases[] = {
        {402, "1624 DDR 2 1 0 Durchmesser 2 - 3 1 -1 - 9 - -1 - 2 0 Breite 1 - 8 0 -1 - 1 - -1 - 0\n"},
        {500, "1624 DDR 2 1 0 Durchmesser 2 PIPE 3 1 -1 - 9 DM -1 - 2 0 Breite 1 NODE 8 0 -1 - 1 Q -1 - 0\n"},
        {900, "1624 DDR 2 1 0 Durchmesser 2 PIPE 3 1 1 - 9 DM 1 MAT=PE 2 0 Breite 1 NODE 8 0 0 - 1 Q 0 = 0\n"},
        {906, "1624 DDR 2 1 0 Durchmesser 2 PIPE 3 1 1 - 9 DM 1 MAT=PE 2 0 Breite 1 NODE 8 0 0 - 1 Q 0 = 0\n"},
        {907, "1624 DDR 2 1 0 Durchmesser 2 PIPE 3 1 1 A* 9 DM 1 MAT=PE 2 0 Breite 1 NODE 8 0 0 ~ 1 Q 0 = 0\n"},
        {1801, "1624 DDR 2 1 0 Durchmesser 2 PIPE 3 1 1 A* 9 DM 1 MAT=PE 2 0 Breite 1 NODE 8 0 0 ~ 1 Q 0 = 0\n"},
    };
    std::vector<std::string> argv{zlxtest::kPython, script.string()};
    std::string want;
    for (const Case& c : cases) {
        const std::string name = "list" + std::to_string(c.version) + ".bin";
        const auto path = Write(mMngr, c.version, name.c_str());
        argv.push_back(path.string());
        argv.push_back(std::to_string(c.version));
        want += c.want;

        // What the list wrote it reads back.
        CStyleMngr in;
        ASSERT_EQ(Read(in, path, c.version), 0) << c.version;
        ASSERT_EQ(in.Count(), 2);
        EXPECT_STREQ(in.Name(0), "Durchmesser");
        EXPECT_EQ(in.Style(0)->mMngrIndex, 2);
        EXPECT_EQ(in.Style(0)->mStepCount, 3);
        EXPECT_EQ(in.Style(0)->mUsable, 1);
        EXPECT_EQ(in.Style(0)->mFlags & STYLE_ZEROVALUES, c.version >= 900 ? STYLE_ZEROVALUES : 0);
        EXPECT_STREQ(in.Style(1)->mLayerFilter, "");
        const auto* got = dynamic_cast<const CDbFldStyle*>(in.Style(0));
        EXPECT_STREQ(got->mValueFld.Name(), c.version >= 500 ? "DM" : "");
        EXPECT_STREQ(got->mFilterConds[1].data() + 273, c.version >= 807 ? "PE" : "");
        in.DeleteAll();
    }
    std::string got;
    ASSERT_EQ(zlxtest::RunCapture(argv, got), 0) << got;
    EXPECT_EQ(got, want);
}

TEST_F(StyleMngrFileTest, StoredRecordSizeIsIgnoredAndConditionsOfOtherSizesFit)
{
    auto style = Make1(1, 1, "Alt");
    auto* fld = dynamic_cast<CDbFldStyle*>(style.get());
    std::snprintf(fld->mFilterConds[2].data() + 273, 32, "Stahl");
    mMngr.AppendStyle(std::move(style));
    const auto path = Write(mMngr, 1801);
    std::string bytes = zlxtest::ScratchDir::read(path);
    // Another record size in front of the list.
    bytes[0] = 7;
    bytes[1] = 0;
    // Conditions stored 320 bytes long: the last six of each are passed
    // over.
    const size_t sizeAt = bytes.size() - 3 * 314 - 2;
    ASSERT_EQ(bytes.substr(sizeAt, 2), std::string("\x3A\x01", 2));
    std::string longer = bytes.substr(0, sizeAt) + std::string("\x40\x01", 2);
    for (int k = 0; k < 3; ++k)
        longer += bytes.substr(sizeAt + 2 + size_t(k) * 314, 314) + std::string(6, 'x');
    mScratch.write("longer.bin", longer);
    for (const char* name : {"list.bin", "longer.bin"}) {
        if (std::string(name) == "list.bin")
            mScratch.write(name, bytes);
        CStyleMngr in;
        ASSERT_EQ(Read(in, mScratch.path() / name, 1801), 0) << name;
        ASSERT_EQ(in.Count(), 1);
        EXPECT_STREQ(dynamic_cast<const CDbFldStyle*>(in.Style(0))->mFilterConds[2].data() + 273, "Stahl");
        in.DeleteAll();
    }
}

TEST_F(StyleMngrFileTest, DamagedOrRefusedListsFailWithTheStylesReadSoFar)
{
    mMngr.AppendStyle(Make1(1, 1, "Eins"));
    mMngr.AppendStyle(Make1(2, 2, "Zwei"));
    const auto path = Write(mMngr, 1801);
    const std::string bytes = zlxtest::ScratchDir::read(path);
    mScratch.write("short.bin", bytes.substr(0, bytes.size() - 10));
    CStyleMngr in;
    EXPECT_EQ(Read(in, mScratch.path() / "short.bin", 1801), -1);
    ASSERT_EQ(in.Count(), 1);
    EXPECT_STREQ(in.Name(0), "Eins");
    EXPECT_EQ(in.mStatesFromFile, 0);

    // Manager indices below 1 or above the count are refused with text 1529.
    for (int16_t index : {int16_t(0), int16_t(-2), int16_t(61)}) {
        CStyleMngr bad;
        bad.AppendStyle(Make1(1, index, "Falsch"));
        // From 5.0 the tag names the manager; before, the index does.
        const auto badPath = Write(bad, 402, "bad.bin");
        CStyleMngr back;
        EXPECT_EQ(Read(back, badPath, 402), -1) << index;
        EXPECT_EQ(back.Count(), 0);
        bad.DeleteAll();
    }
    EXPECT_NE(TraceText().find(GetStr1(1529)), std::string::npos);
    in.DeleteAll();

    // A type code no kind has in the second style: damage, not a program
    // fault; the first style stays.
    CStyleMngr one;
    one.AppendStyle(Make1(1, 1, "Eins"));
    const size_t second = zlxtest::ScratchDir::read(Write(one, 1801, "one.bin")).size();
    one.DeleteAll();
    for (int16_t typ : {int16_t(15), int16_t(-1), int16_t(324)}) {
        std::string damaged = bytes;
        damaged[second] = char(uint16_t(typ) & 0xFF);
        damaged[second + 1] = char(uint16_t(typ) >> 8);
        mScratch.write("kind.bin", damaged);
        const size_t mark = TraceText().size();
        CStyleMngr back;
        EXPECT_EQ(Read(back, mScratch.path() / "kind.bin", 1801), -1) << typ;
        ASSERT_EQ(back.Count(), 1) << typ;
        EXPECT_STREQ(back.Name(0), "Eins");
        const std::string trace = TraceText().substr(mark);
        EXPECT_EQ(trace.find("Internal Error"), std::string::npos) << trace;
        EXPECT_NE(trace.find("Datensatz in CStyleMngr"), std::string::npos) << trace;
        back.DeleteAll();
    }
}

TEST_F(StyleMngrFileTest, OlderListsCarryTheStylesTheyCannotHold)
{
    CStyleMngr old;
    old.AppendStyle(Make1(1, 1, "Aus Datei"));
    const auto path = Write(old, 900);
    const auto current = Write(old, 907, "current.bin");
    old.DeleteAll();

    const auto fill = [this] {
        mMngr.DeleteAll();
        mMngr.AppendStyle(Make1(1, 1, "Schattiert", STYLE_ZEROVALUES));
        mMngr.AppendStyle(Make1(2, 2, "Breite"));
        mMngr.AppendStyle(Make1(12, 2, "Alarm", STYLE_ALARMSTATE2));
        mMngr.AppendStyle(Make1(2, 13, "Manager 13"));
    };
    struct Case {
        int init;
        std::filesystem::path file;
        int32_t version;
        std::vector<std::string> names;
    } cases[] = {
        {1, path, 900, {"Aus Datei", "", "Schattiert", "Alarm", "Manager 13"}},
        {0, path, 900, {"Aus Datei"}},
        {1, current, 907, {"Aus Datei"}},
    };
    for (const Case& c : cases) {
        fill();
        gApplState.InitFinished = c.init;
        ASSERT_EQ(Read(mMngr, c.file, c.version), 0);
        std::vector<std::string> names;
        for (int i = 0; i < mMngr.Count(); ++i)
            names.emplace_back(mMngr.Name(i));
        EXPECT_EQ(names, c.names) << c.init << " " << c.version;
    }
    // The carried styles keep their kind and flags; the gap is a colour style.
    EXPECT_EQ(mMngr.Count(), 1);
    fill();
    gApplState.InitFinished = 1;
    ASSERT_EQ(Read(mMngr, path, 900), 0);
    EXPECT_EQ(mMngr.Style(1)->Typ(), COLORSTYLE);
    EXPECT_EQ(mMngr.Style(3)->Typ(), 12);
    EXPECT_EQ(mMngr.Style(3)->mFlags & STYLE_ALARMSTATE2, STYLE_ALARMSTATE2);
}

TEST_F(StyleMngrFileTest, AddingTakesNewNamesAndPassingOverKeepsTheList)
{
    CStyleMngr file;
    file.AppendStyle(Make1(1, 1, "Druck"));
    file.AppendStyle(Make1(2, 2, "Neu"));
    const auto path = Write(file, 1801);
    file.DeleteAll();

    gStyleMngr.AppendStyle(Make1(1, 1, "Druck"));
    for (int mode : {1, 2}) {
        CBinFile in;
        ASSERT_TRUE(in.Open(path, "rb"));
        ASSERT_EQ(ReadWriteStyleList(0, in, 1801, mode), 0);
        // The whole block was read.
        char rest = 0;
        EXPECT_EQ(ReadWriteData(0, &rest, 1, 1, in, "rest"), 0u);
        EXPECT_EQ(StyleCount(), mode == 1 ? 1 : 2) << mode;
    }
    EXPECT_STREQ(gStyleMngr.Name(1), "Neu");
    EXPECT_EQ(gStyleMngr.Style(1)->Typ(), 2);
    EXPECT_EQ(gStyleMngr.mStatesFromFile, 0);
    EXPECT_NE(TraceText().find("gleichen Namens"), std::string::npos) << TraceText();
    gStyleMngr.DeleteAll();
}

TEST_F(StyleMngrFileTest, TypeQueriesAnswerForTheKind)
{
    struct Case {
        int typ, flags, kindText, mask, values, maxSteps;
    } cases[] = {
        {0, 0, 2321, 3595, 16, 8},     {1, STYLE_ZEROVALUES, 2321, 3595, 16, 3}, {3, 0, 1367, 3587, 18, 8},
        {7, 0, 2327, 3587, 20, 8},     {11, 0, 3277, 3587, 2, 2},                {12, 0, 3400, 3847, 16, 8},
        {13, 0, 3469, 1803, 16, 1},    {14, 0, 3471, 1539, 16, 3},               {10, 0, 3065, 1539, 16, 8},
        // Voronoi borders have one step; filled areas those of a colour. The
        // background fill is always shaded.
        {13, STYLE_FILLED, 3469, 1803, 16, 8},
    };
    for (const Case& c : cases) {
        char kind[256];
        char want[256];
        EXPECT_STREQ(CStyleMngr::TypKindName(c.typ, kind, sizeof kind), LoadResString(c.kindText, want, sizeof want))
            << c.typ;
        EXPECT_EQ(CStyleMngr::TypOptionMask(c.typ), c.mask) << c.typ;
        EXPECT_EQ(CStyleMngr::TypValueCount(c.typ), c.values) << c.typ;
        EXPECT_EQ(CStyleMngr::TypMaxStepCount(c.typ, c.flags), c.maxSteps) << c.typ;
    }
    auto style = Make1(1, 2, "Feld");
    dynamic_cast<CDbFldStyle*>(style.get())->mValueFld = CFldRef("DM");
    mMngr.AppendStyle(std::move(style));
    char buf[64];
    EXPECT_STREQ(mMngr.StyleFieldText(buf, sizeof buf, 0), "DM");
    EXPECT_EQ(mMngr.StyleFieldText(buf, sizeof buf, 1), nullptr);
    EXPECT_NE(TraceText().find("Index < mCount"), std::string::npos);
}

TEST_F(StyleMngrFileTest, ReplacingAStyleKeepsItsPlace)
{
    mMngr.AppendStyle(Make1(1, 1, "Erste"));
    mMngr.AppendStyle(Make1(1, 2, "Zweite"));
    mMngr.AppendStyle(Make1(1, 2, "Dritte"));
    auto edited = Make1(2, 2, "Geaendert");
    edited->mUsable = 0;
    CStyle* old = mMngr.Style(1);
    ASSERT_EQ(mMngr.ReplaceStyle(nullptr, 5, &old, edited.get(), 2), 0);
    ASSERT_EQ(mMngr.Count(), 3);
    EXPECT_EQ(old, mMngr.Style(1));
    EXPECT_EQ(old->Typ(), 2);
    EXPECT_STREQ(mMngr.Name(1), "Geaendert");
    EXPECT_EQ(old->mStyleNo, 5);
    EXPECT_STREQ(mMngr.Name(2), "Dritte");

    // A style no entry holds, and a call without table or styles.
    CStyle* stranger = edited.get();
    EXPECT_EQ(mMngr.ReplaceStyle(nullptr, 0, &stranger, edited.get(), 2), 1);
    EXPECT_EQ(mMngr.ReplaceStyle(nullptr, 0, nullptr, edited.get(), 2), -1);
    EXPECT_NE(TraceText().find("theDb || (OldStyle && theNewStyle)"), std::string::npos);
}

} // namespace
