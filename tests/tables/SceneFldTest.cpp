// Scenario fields: scene fields built from the scene list, their numbers
// and descriptions, storing and restoring scenes, keeping values when the
// scene list changes, and the scene block of the network file (checked
// with python's struct).
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/tables/CDbScenario.h"
#include "tests/support/Oracle.h"
#include "tests/tables/CacheFixture.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

using namespace zlxtest;

namespace {

constexpr uint16_t kPress = 0x0002;

// An element table's rebuild of its field set-up, as far as the scene
// fields need it: new scene fields and caches from the current scene list.
class SceneTable : public CDbScenario {
public:
    using CDbScenario::CDbScenario;
    int ReSetup(int) override
    {
        for (int i = FileFldCount() + 1; i < d_MaxdBFlds; ++i)
            (*mVirtSetUp)[size_t(i)].reset();
        SetupScenes();
        SetupCaches();
        return AllocCaches(1, 0);
    }
};

class SceneFlds : public CacheFixture {
protected:
    void SetUp() override
    {
        CacheFixture::SetUp();
        gSceneList = &mScenes;
    }

    // Fields F01 .. Fnn, N10.3, record r holding r + f / 10 in field f.
    std::string Table(int fields, int records, const char* name = "SCN.DBF")
    {
        std::vector<FieldSpec> specs;
        for (int f = 1; f <= fields; ++f)
            specs.push_back({mNames.emplace_back(FldName(f)).c_str(), 'N', 10, 3});
        std::vector<std::vector<std::string>> recs(static_cast<size_t>(records));
        for (int r = 0; r < records; ++r)
            for (int f = 1; f <= fields; ++f)
                recs[size_t(r)].push_back(std::to_string(r) + "." + std::to_string(f % 10));
        return MakeTable(name, specs, recs);
    }

    static std::string FldName(int f)
    {
        char name[8];
        std::snprintf(name, sizeof name, "F%02d", f);
        return name;
    }

    // Definitions of F01 .. Fnn; the listed ones are working fields of the
    // pressure class with the cache type given.
    CDefaultFldDefList WorkDefs(int fields, std::vector<int> working, int cacheTyp)
    {
        CDefaultFldDefList defs;
        for (int f = 1; f <= fields; ++f) {
            const bool work = std::find(working.begin(), working.end(), f) != working.end();
            defs.push_back(Def(FldName(f).c_str(), 'N', 10, 3, work ? cacheTyp : 0, work ? kPress : 0));
        }
        defs.push_back(CDefaultFldDef{});
        return defs;
    }

    std::unique_ptr<SceneTable> Open(CDefaultFldDefList& defs, const std::string& path, int mode = CACHE_DEFINED)
    {
        auto t = std::make_unique<SceneTable>(defs.data());
        t->SetCachingMode(mode, 0);
        EXPECT_EQ(0, t->Open(path.c_str(), 0));
        Fill(*t);
        return t;
    }

    static double Val(CDbScenario& t, int16_t no, int32_t rec)
    {
        t.ReadRec(rec);
        return t.GetDouble(no);
    }

    CSceneList mScenes;
    std::deque<std::string> mNames;
};

} // namespace

TEST_F(SceneFlds, ScenesTimesMatchingFieldsAreNumberedAfterTheFile)
{
    for (int i = 0; i < 3; ++i)
        mScenes.Insert(-1, std::string("Fall ").append(std::to_string(i)).c_str(), 100 * (i + 1), kPress);
    mScenes.Insert(-1, "Andere Klasse", 999, 0x0100);
    const std::string path = Table(20, 2);
    CDefaultFldDefList defs = WorkDefs(20, {3, 7, 11, 15}, TYPDOUBLE);
    auto t = Open(defs, path);
    EXPECT_EQ(12, t->SceneFldCount());
    EXPECT_EQ(32, t->FldCount());
    EXPECT_EQ(20, t->FileFldCount());
    EXPECT_EQ(nullptr, t->GetSceneDef(20));
    EXPECT_EQ(nullptr, t->GetSceneDef(33));
    const struct {
        int16_t no;
        const char* name;
        int32_t id;
    } cases[] = {{21, "SCN 0:F03", 100}, {24, "SCN 0:F15", 100}, {25, "SCN 1:F03", 200}, {32, "SCN 2:F15", 300}};
    for (const auto& c : cases) {
        ASSERT_NE(nullptr, t->GetSceneDef(c.no)) << c.no;
        EXPECT_EQ(c.id, t->GetSceneDef(c.no)->SceneID);
        OneObjFld d;
        ASSERT_EQ(0, t->FillFldDesc(c.no, &d));
        EXPECT_STREQ(c.name, d.Ref.Name());
        EXPECT_EQ(c.no, d.Ref.FldNo());
        EXPECT_EQ(0, d.Editable);
        EXPECT_TRUE(d.Origin & FLDORIGIN_SCENE);
    }
    EXPECT_EQ(1, t->HasSceneFld("F07", 200));
    EXPECT_EQ(0, t->HasSceneFld("F08", 200));
    // Scene fields have their own arrays and read as 0 before a scene is stored.
    EXPECT_NE(nullptr, t->Arr(21));
    EXPECT_EQ(0.0, Val(*t, 21, 1));
    int16_t no = 26;
    ASSERT_EQ(1, t->TranslateFld(&no, nullptr));
    EXPECT_EQ(7, no);
}

TEST_F(SceneFlds, SceneFieldTextIsCutTo47Characters)
{
    mScenes.Insert(-1, std::string(30, 'S').c_str(), 1, kPress);
    const std::string path = Table(2, 1);
    CDefaultFldDefList defs = WorkDefs(2, {2}, TYPDOUBLE);
    std::snprintf(defs[1].Text, sizeof defs[1].Text, "%s", std::string(40, 'T').c_str());
    auto t = Open(defs, path);
    OneObjFld d;
    ASSERT_EQ(0, t->FillFldDesc(3, &d));
    EXPECT_EQ(std::string(30, 'S') + std::string(17, 'T'), d.Text);
}

TEST_F(SceneFlds, StoringWithFactorsAndRestoring)
{
    for (int i = 0; i < 3; ++i)
        mScenes.Insert(-1, std::string("Fall ").append(std::to_string(i)).c_str(), i + 1, kPress);
    const std::string path = Table(2, 3);
    CDefaultFldDefList defs = WorkDefs(2, {2}, TYPDOUBLE);
    auto t = Open(defs, path);
    const int16_t scene2 = 5; // file fields 2, scenes 0 and 1 before
    for (int r = 0; r < 3; ++r) {
        t->ReadRec(r);
        t->PutDouble(2, 10.0 * (r + 1));
    }
    ASSERT_EQ(0, t->StoreScene(2, 1.0, 1));
    EXPECT_EQ(20.0, Val(*t, scene2, 1));
    EXPECT_EQ(0.0, Val(*t, 4, 1)); // scene 1 untouched
    ASSERT_EQ(0, t->StoreScene(2, 0.0, 1));
    EXPECT_EQ(0.0, Val(*t, scene2, 1));
    ASSERT_EQ(0, t->StoreScene(2, 1.0, 1));
    ASSERT_EQ(0, t->StoreScene(2, 0.5, 1));
    EXPECT_EQ(30.0, Val(*t, scene2, 1));

    for (int r = 0; r < 3; ++r) {
        t->ReadRec(r);
        t->PutDouble(2, -1.0);
    }
    EXPECT_EQ(0, t->RestoreScene(2));
    EXPECT_EQ(45.0, Val(*t, 2, 2));
    t->ReadRec(0);
    t->PutDouble(2, -1.0);
    ASSERT_EQ(0, t->StoreScene(-9998, 1.0, 0));
    EXPECT_EQ(15.0, Val(*t, 2, 0));
    EXPECT_EQ(-1, t->StoreScene(3, 1.0, 1));
}

TEST_F(SceneFlds, UncachedWorkingFieldsKeepTheirPrecision)
{
    mScenes.Insert(-1, "Fall", 7, kPress);
    const std::string path = MakeTable("U.DBF", {{"XRECHTS", 'N', 12, 3}}, {{"3500000.123"}, {"-12.5"}});
    CDefaultFldDefList defs = Defs({Def("XRECHTS", 'N', 12, 3, 0, kPress)});
    auto t = Open(defs, path);
    ASSERT_EQ(TYPDOUBLE, t->SizeTyp(2));
    EXPECT_EQ(4, t->SceneElemSize(0)); // the network file holds 4-byte floats
    ASSERT_EQ(0, t->StoreScene(0, 1.0, 1));
    EXPECT_DOUBLE_EQ(3500000.123, Val(*t, 2, 0));
    t->ReadRec(0);
    t->PutText(1, "1.0");
    ASSERT_EQ(0, t->RestoreScene(0));
    t->Close();
    EXPECT_NE(std::string::npos, Bytes(path).find(" 3500000.123"));
}

TEST_F(SceneFlds, StoredValuesFollowTheirSceneWhenTheListChanges)
{
    mScenes.Insert(-1, "Eins", 10, kPress);
    mScenes.Insert(-1, "Zwei", 20, kPress);
    const std::string path = Table(2, 3);
    CDefaultFldDefList defs = WorkDefs(2, {1}, TYPDOUBLE);
    auto t = Open(defs, path);
    const auto setWork = [&](double factor) {
        for (int r = 0; r < 3; ++r) {
            t->ReadRec(r);
            t->PutDouble(1, factor * (r + 1));
        }
    };
    setWork(1.0);
    ASSERT_EQ(0, t->StoreScene(0, 1.0, 1));
    setWork(10.0);
    ASSERT_EQ(0, t->StoreScene(1, 1.0, 1));
    mScenes.Insert(0, "Neu", 5, kPress);
    gTraceLevel = 2;
    ASSERT_EQ(0, t->TransferOldScenes());
    ASSERT_EQ(3, t->SceneFldCount());
    EXPECT_EQ(5, t->GetSceneDef(3)->SceneID);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(0.0, Val(*t, 3, r));
        EXPECT_EQ(r + 1.0, Val(*t, 4, r));
        EXPECT_EQ(10.0 * (r + 1), Val(*t, 5, r));
    }
    EXPECT_NE(std::string::npos, Trace().find("Alter Rechenfall EinsF01 wurde"));
}

TEST_F(SceneFlds, TooManySceneFieldsAreCut)
{
    CNetzManager netz;
    gNetzMngr = &netz;
    for (int i = 0; i < 100; ++i)
        mScenes.Insert(-1, std::string("Fall ").append(std::to_string(i)).c_str(), i + 1, kPress);
    const std::string path = Table(40, 1);
    std::vector<int> all;
    for (int f = 1; f <= 40; ++f)
        all.push_back(f);
    CDefaultFldDefList defs = WorkDefs(40, all, 0);
    auto t = Open(defs, path, CACHE_NONE);
    EXPECT_EQ(kMaxSceneFlds, t->SceneFldCount());
    EXPECT_EQ(40 + kMaxSceneFlds, t->FldCount());
    EXPECT_EQ(1, netz.Data()->mCutSceneFlds);
    EXPECT_NE(std::string::npos, Trace().find("Zu viele Rechenfall-Felder"));
}

namespace {

class SceneBlock : public SceneFlds {
protected:
    // Two scenes over F01 (cached with the type given) and text field T.
    std::unique_ptr<SceneTable> Make(const char* name, int records, int cacheTyp)
    {
        mScenes.DeleteAll();
        mScenes.Insert(-1, "Eins", 11, kPress);
        mScenes.Insert(-1, "Zwei", 22, kPress);
        std::vector<std::vector<std::string>> recs;
        for (int r = 0; r < records; ++r)
            recs.push_back({std::to_string(r) + ".25", std::string("t").append(std::to_string(r))});
        const std::string path = MakeTable(name, {{"F01", 'N', 10, 3}, {"T", 'C', 6, 0}}, recs);
        mDefs.push_back(Defs({Def("F01", 'N', 10, 3, cacheTyp, kPress), Def("T", 'C', 6, 0, TYPTEXT, kPress)}));
        auto t = Open(mDefs.back(), path);
        t->StoreScene(0, 1.0, 1);
        t->StoreScene(1, 2.0, 1);
        return t;
    }

    // Writes the table's scene block followed by a marker.
    std::string Write(SceneTable& t, const char* name)
    {
        const std::string path = (mScratch.path() / name).string();
        CBinFile f;
        EXPECT_TRUE(f.Open(path, "wb"));
        EXPECT_EQ(0, t.ReadWriteScenes(1, f, "8.4", 0));
        int32_t marker = 4711;
        EXPECT_EQ(1u, ReadWriteDataSwap(1, &marker, 4, 1, f, "test", 1));
        EXPECT_EQ(0, f.Close());
        return path;
    }

    // Reads a block into the table; gives its result and the marker behind it.
    std::pair<int, int32_t> Read(SceneTable& t, const std::string& path)
    {
        CBinFile f;
        EXPECT_TRUE(f.Open(path, "rb"));
        const int r = t.ReadWriteScenes(0, f, "8.4", 0);
        // A marker that cannot be read stays 0, which the tests check.
        int32_t marker = 0;
        (void)ReadWriteDataSwap(0, &marker, 4, 1, f, "test", 1);
        return {r, marker};
    }

    std::deque<CDefaultFldDefList> mDefs;
};

} // namespace

TEST_F(SceneBlock, RoundTripReadByPythonStruct)
{
    ZLX_REQUIRE_ORACLE(kPython);
    auto t = Make("A.DBF", 3, TYPDOUBLE);
    const std::string path = Write(*t, "scenes.bin");
    const std::string script =
        "import sys, struct\n"
        "b = open(sys.argv[1], 'rb').read()\n"
        "def ddr(p):\n"
        "    assert b[p:p + 1] == b'+' and struct.unpack_from('<i', b, p + 1)[0] == 4\n"
        "    assert b[p + 5:p + 9] == b'DDR\\0'\n"
        "    return p + 9\n"
        "p = ddr(0)\n"
        "zero, n, recs = struct.unpack_from('<hhi', b, p)\n"
        "p += 8\n"
        "print(zero, n, recs)\n"
        "for k in range(n):\n"
        "    sid, name, size = struct.unpack_from('<i32si', b, p); p += 40\n"
        "    data = b[p:p + size * recs]; p += size * recs\n"
        "    vals = list(struct.unpack('<%dd' % recs, data)) if size == 8 else data.decode('latin-1')\n"
        "    print(sid, name.rstrip(b'\\0').decode(), size, vals)\n"
        "    p = ddr(p)\n"
        "print(struct.unpack_from('<i', b, p)[0], len(b) - p)\n";
    std::string out;
    ASSERT_EQ(0, RunCapture({kPython, "-c", script, path}, out)) << out;
    EXPECT_EQ("0 4 3\n"
              "11 F01 8 [0.25, 1.25, 2.25]\n"
              "11 T 6 t0    t1    t2    \n"
              "22 F01 8 [0.5, 2.5, 4.5]\n"
              "22 T 6 t0    t1    t2    \n"
              "4711 4\n",
              out);

    auto back = Make("B.DBF", 3, TYPDOUBLE);
    for (int k = 0; k < 4; ++k)
        std::memset(back->Arr(int16_t(3 + k)), 0, 24);
    const auto [r, marker] = Read(*back, path);
    EXPECT_EQ(0, r);
    EXPECT_EQ(4711, marker);
    EXPECT_EQ(4.5, Val(*back, 5, 2));
    char text[256];
    back->ReadRec(1);
    EXPECT_STREQ("t1", back->GetText(6, text));
}

TEST_F(SceneBlock, ADifferentElementSizeSkipsTheBlock)
{
    auto t = Make("A.DBF", 3, TYPFLOAT);
    const std::string path = Write(*t, "floats.bin");
    auto back = Make("B.DBF", 3, TYPDOUBLE);
    const auto [r, marker] = Read(*back, path);
    EXPECT_EQ(1, r);
    EXPECT_EQ(4711, marker); // the file stands behind the block
    EXPECT_NE(std::string::npos, Trace().find("Unable to restore scene as 4 != 8 in "));
}

TEST_F(SceneBlock, MoreRecordsThanTheTableHasSkipsTheBlock)
{
    auto t = Make("A.DBF", 5, TYPDOUBLE);
    const std::string path = Write(*t, "five.bin");
    auto back = Make("B.DBF", 3, TYPDOUBLE);
    const auto [r, marker] = Read(*back, path);
    EXPECT_EQ(1, r);
    EXPECT_EQ(4711, marker);
    EXPECT_NE(std::string::npos, Trace().find("Unable to restore scene RecCount = 5 (Old = 3)"));
    EXPECT_EQ(0.0, Val(*back, 3, 0) - 0.25);
}

namespace {

// A scene block in its stored bytes, built without the writer under test.
class BlockBytes {
public:
    BlockBytes& Tag() { return Raw("+").I32(4).Raw(std::string("DDR\0", 4)); }
    BlockBytes& I16(int16_t v) { return Le(v); }
    BlockBytes& I32(int32_t v) { return Le(v); }
    BlockBytes& F32(float v) { return Le(v); }
    BlockBytes& Name(const char* n) { return Raw(std::string(n).append(32 - std::strlen(n), '\0')); }
    BlockBytes& Raw(const std::string& b)
    {
        mBytes += b;
        return *this;
    }
    const std::string& Str() const { return mBytes; }

private:
    template <class T>
    BlockBytes& Le(T v)
    {
        char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        return Raw(std::string(b, sizeof b));
    }
    std::string mBytes;
};

// The block of Make's table with F01 uncached: F01 as floats, T as text,
// the records listed, then the marker 4711.
std::string FloatBlock(const std::vector<int>& recs)
{
    const float f01[2][3] = {{0.1f, -2.5f, 3.4e38f}, {1e-30f, 7.0f, -0.0f}};
    const char* texts[2][3] = {{"a     ", "bb    ", "ccc   "}, {"x\"y;  ", "      ", "z     "}};
    BlockBytes b;
    b.Tag().I16(0).I16(4).I32(int32_t(recs.size()));
    for (int s = 0; s < 2; ++s) {
        b.I32(s ? 22 : 11).Name("F01").I32(4);
        for (int r : recs)
            b.F32(f01[s][r]);
        b.Tag().I32(s ? 22 : 11).Name("T").I32(6);
        for (int r : recs)
            b.Raw(texts[s][r]);
        b.Tag();
    }
    return b.I32(4711).Str();
}

} // namespace

TEST_F(SceneBlock, StoredFloatsOfAnUncachedFieldAreRestoredAndWrittenBackUnchanged)
{
    const std::string path = (mScratch.path() / "stored.bin").string();
    WriteBytes(path, FloatBlock({0, 1, 2}));
    auto t = Make("A.DBF", 3, 0);
    ASSERT_EQ(TYPDOUBLE, t->SizeTyp(3));
    ASSERT_EQ(4, t->SceneElemSize(0));
    const auto [r, marker] = Read(*t, path);
    ASSERT_EQ(0, r) << Trace();
    EXPECT_EQ(4711, marker);
    EXPECT_EQ(double(0.1f), Val(*t, 3, 0));
    EXPECT_EQ(double(3.4e38f), Val(*t, 3, 2));
    EXPECT_EQ(7.0, Val(*t, 5, 1));
    char text[256];
    t->ReadRec(0);
    EXPECT_STREQ("x\"y;", t->GetText(6, text));

    EXPECT_EQ(FloatBlock({0, 1, 2}), Bytes(Write(*t, "again.bin")));

    // Leaving out deleted records keeps the stored element size too.
    t->ReadRec(1);
    t->SetDel();
    const std::string kept = (mScratch.path() / "kept.bin").string();
    {
        CBinFile f;
        ASSERT_TRUE(f.Open(kept, "wb"));
        ASSERT_EQ(0, t->ReadWriteScenes(1, f, "8.4", 1));
        int32_t m = 4711;
        ASSERT_EQ(1u, ReadWriteDataSwap(1, &m, 4, 1, f, "test", 1));
    }
    EXPECT_EQ(FloatBlock({0, 2}), Bytes(kept));
}
