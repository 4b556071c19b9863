// The element manager over small registries: lookups by tag and index,
// short tags, the full registry, parent cycles, object-number lists, and
// the symbol pictures of types.
#include "tests/objects/ObjectsFixture.h"

#include "SOURCE/objects/SymbolBitmap.h"
#include "platform/kit/BmpPicture.h"
#include "tests/support/Oracle.h"

#include <string>

namespace {

class SmallRegistry : public ObjectsFixture {
protected:
    // Slot 0 and one type per tag.
    CElementMngr& Make(std::initializer_list<const char*> tags)
    {
        mMngr = std::make_unique<CElementMngr>();
        mMngr->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        for (const char* t : tags)
            mMngr->Add(-1, std::make_unique<CElementDesc>(t, 0, 1001, nullptr));
        gElementMngr = mMngr.get();
        return *mMngr;
    }
};

} // namespace

TEST_F(SmallRegistry, ShortTagsAreMadeUnique)
{
    Make({"PIPE", "PIPECON", "PIPEVALVE", "NODE"});
    GetElementDesc(4)->SetShortTag("KNO");
    MakeShortTagsUnique();
    EXPECT_STREQ(GetElementDesc(1)->ShortTag(), "PIP");
    EXPECT_STREQ(GetElementDesc(2)->ShortTag(), "PI1");
    EXPECT_STREQ(GetElementDesc(3)->ShortTag(), "PI2");
    EXPECT_STREQ(GetElementDesc(4)->ShortTag(), "KNO");
}

TEST_F(SmallRegistry, ShortTagsEndAtNine)
{
    Make({"AB9", "AB9X"});
    MakeShortTagsUnique();
    EXPECT_NE(TraceText().find("Tag[2] != '9'"), std::string::npos);
    EXPECT_STREQ(GetElementDesc(2)->ShortTag(), "AB9");
}

TEST_F(SmallRegistry, LookupsByTagAndIndex)
{
    CElementMngr& m = Make({"NODE", "PIPE"});
    EXPECT_EQ(GetMngrIndex("PIPE"), 2);
    EXPECT_EQ(GetMngrIndex("node", 0), 0);
    EXPECT_NE(TraceText().find("GetMngrIndex: ZOLVEX Objekt Typ \"node\" nicht gefunden\n"), std::string::npos);
    EXPECT_EQ(GetMngrIndex("", 1), 0);
    EXPECT_EQ(GetMngrIndex(nullptr, 1), 0);
    EXPECT_EQ(GetMngrIndex("   ", 1), 0);
    EXPECT_STREQ(MngrIDTag(0), "");
    EXPECT_STREQ(MngrIDTag(2), "PIPE");
    EXPECT_STREQ(MngrIDTag(m.Count() + 1), "???");
    EXPECT_STREQ(MngrIDTag(-5), "???");
    // A bad index gives the empty fallback descriptor.
    EXPECT_STREQ(GetElementDesc(9)->IDTag(), "");
    EXPECT_NE(TraceText().find("gElementMngr->HasDesc(i)"), std::string::npos);
}

TEST_F(SmallRegistry, AFullRegistryRefusesMore)
{
    CElementMngr& m = Make({});
    for (int i = 1; i < MAXMNGROBJCTS; ++i)
        m.Add(-1, std::make_unique<CElementDesc>(std::string("T").append(std::to_string(i)).c_str(), 0, 0, nullptr));
    EXPECT_EQ(m.Count(), MAXMNGROBJCTS - 1);
    m.Add(-1, std::make_unique<CElementDesc>("MORE", 0, 0, nullptr));
    EXPECT_EQ(m.Count(), MAXMNGROBJCTS - 1);
    EXPECT_NE(TraceText().find("mCount < MAXMNGROBJCTS"), std::string::npos);
    m.Add(5, std::make_unique<CElementDesc>("POS", 0, 0, nullptr));
    EXPECT_NE(TraceText().find("Pos == mCount"), std::string::npos);
}

TEST_F(SmallRegistry, ParentCyclesEnd)
{
    Make({"A", "B", "C"});
    GetElementDesc(1)->AddParent(2, 0);
    GetElementDesc(2)->AddParent(3, 0);
    GetElementDesc(3)->AddParent(1, 0);
    EXPECT_EQ(GetElementDesc(1)->HasParentMngr(3, 1, nullptr), 1);
    EXPECT_EQ(GetElementDesc(1)->HasParentMngr(7, 1, nullptr), 0);
    EXPECT_EQ(GetElementDesc(1)->HasParentMngr(3, 0, nullptr), 0);
}

TEST_F(SmallRegistry, ObjectNumberLists)
{
    Make({});
    for (int i = 1; i <= 40; ++i) {
        const std::string name = std::string("T").append(std::to_string(i));
        mMngr->Add(-1, std::make_unique<CElementDesc>(name.c_str(), 0, 0, nullptr));
    }
    COBJNOList inv;
    inv.Add(2, 0);
    inv.Add(38, 0);
    inv.SetInverted(1);
    EXPECT_EQ(inv.Count(), 38);
    EXPECT_EQ(inv.Get(0), 1);
    EXPECT_EQ(inv.Get(1), 3);
    EXPECT_EQ(inv.Get(37), 40);
    EXPECT_EQ(inv.Get(38), 0);
    EXPECT_EQ(inv.Value(0), 0);
    EXPECT_NE(TraceText().find("! mInverted"), std::string::npos);
    EXPECT_EQ(inv.IsListed(38), 1);
    // An inverted list means the types it does not list.
    EXPECT_EQ(inv.Contains(38), 0);
    EXPECT_EQ(inv.Contains(39), 1);

    COBJNOList full;
    for (int i = 1; i <= 7; ++i)
        full.Add(uint16_t(i), i * 10);
    EXPECT_NE(TraceText().find("No < MAXPARENTS"), std::string::npos);
    EXPECT_EQ(full.Count(), 6);
    EXPECT_EQ(full.Get(5), 6);
    EXPECT_EQ(full.Value(5), 60);
}

TEST_F(SmallRegistry, SymbolPicturesAreReadWhateverTheCase)
{
    ZLX_REQUIRE_ORACLE("convert");
    std::filesystem::create_directories(mScratch.path() / "BMP");
    const std::string path = (mScratch.path() / "BMP" / "Hydrant.BMP").string();
    std::string out;
    // Three pixels: red, green, blue, made by ImageMagick as a 24-bit BMP.
    ASSERT_EQ(zlxtest::RunCapture({"convert", "-size", "3x1", "xc:red", "-fill", "lime", "-draw", "point 1,0", "-fill", "blue",
                          "-draw", "point 2,0", "-type", "TrueColor", "BMP3:" + path},
                         out),
              0)
        << out;
    auto pic = LoadTypeSymbol("HYDRANT");
    ASSERT_NE(pic, nullptr);
    ASSERT_EQ(pic->Width, 3);
    ASSERT_EQ(pic->Height, 1);
    const uint8_t want[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    EXPECT_EQ(std::vector<uint8_t>(pic->Rgba.begin(), pic->Rgba.end()), std::vector<uint8_t>(want, want + 12));
}

TEST_F(SmallRegistry, SymbolTagsThatAreNoBareNameAreRefused)
{
    std::filesystem::create_directories(mScratch.path() / "BMP");
    mScratch.write("evil.bmp", "not read");
    for (const char* tag : {"../evil", "sub/x", "", "..", "a\\b"}) {
        EXPECT_EQ(LoadTypeSymbol(tag), nullptr) << tag;
    }
    EXPECT_NE(TraceText().find("Unable to read/write file"), std::string::npos);
    mScratch.write("BMP/BAD.bmp", "BMxxxx");
    EXPECT_EQ(LoadTypeSymbol("BAD"), nullptr);
}
