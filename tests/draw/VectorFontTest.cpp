// Stroke fonts: files built byte by byte are read, refused with their error
// codes, or read without the glyphs whose strokes run outside the file;
// glyphs are drawn as turned, scaled polylines (recorded in GSS
// coordinates); texts are measured; the two program fonts are loaded from
// Bin, the fallback and the program directory; and the fonts the build made
// from the Hershey glyphs have the advances and heights that python reads
// from the Hershey source.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/draw/VectorFont.h"
#include "SOURCE/shell/OptionVars.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Item {
    char Command;
    int Dx;
    int Dy;
};

struct GlyphDef {
    uint8_t Code;
    int Advance;
    int Height;
    std::vector<Item> Items;
};

void Put16(std::string& out, int v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

// The bytes of a font file holding the glyphs, with the cell size given.
std::string FontBytes(const std::vector<GlyphDef>& glyphs, int cellWidth = 10, int cellHeight = 20)
{
    std::string table;
    std::string strokes;
    for (const GlyphDef& g : glyphs) {
        table += char(g.Code);
        Put16(table, int(strokes.size()));
        Put16(table, int(g.Items.size()));
        table += char(int8_t(g.Advance));
        table += char(int8_t(g.Height));
        table += std::string(2, '\0');
        for (const Item& i : g.Items) {
            strokes += i.Command;
            strokes += char(int8_t(i.Dx));
            strokes += char(int8_t(i.Dy));
        }
    }
    std::string out;
    Put16(out, int(glyphs.size()));
    Put16(out, int(table.size()));
    Put16(out, int(strokes.size()));
    Put16(out, cellWidth);
    Put16(out, cellHeight);
    return out + table + strokes;
}

// A: one stroke with a skipped item; b: no line; B: from the origin.
const std::vector<GlyphDef> kGlyphs = {
    {'A', 8, 12, {{'B', 2, 0}, {'D', 0, 4}, {'W', 9, 9}, {'D', 3, 0}, {'U', 1, 1}, {'D', 0, -2}}},
    {'B', 4, 10, {{'D', 3, 0}}},
    {'0', 6, 15, {{'B', 5, 5}, {'D', 1, 0}}},
};

class VectorFontTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        mSavedSetup = {gOptnGraf.FachDatVect, gOptnGraf.LabelVect};
        gApplWin.GSSyMax = 1000;
        TakeDrawRecord();
    }
    void TearDown() override
    {
        std::snprintf(gOptnGraf.FachDatVect, sizeof gOptnGraf.FachDatVect, "%s", mSavedSetup[0].c_str());
        std::snprintf(gOptnGraf.LabelVect, sizeof gOptnGraf.LabelVect, "%s", mSavedSetup[1].c_str());
        gVectorFont = VectorFontState{};
        gApplSetup.VfFach.reset();
        gApplSetup.VfLbl.reset();
        gApplSetup.ZOLVEXDir.clear();
        gApplWin.GSSyMax = 0;
        BaseFixture::TearDown();
    }

    fs::path Write(const std::string& name, const std::string& bytes)
    {
        const fs::path p = mScratch.path() / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    VectorFontPtr Read(const std::string& bytes, int* status)
    {
        return ReadVectorFont(Write("F.VEC", bytes), status);
    }

    // A font of kGlyphs drawn at one device unit per font unit.
    VectorFontPtr UnitFont(float cos = 1.0f, float sin = 0.0f, int fixedPitch = 0, int bold = 0)
    {
        int status = 0;
        VectorFontPtr font = Read(FontBytes(kGlyphs), &status);
        EXPECT_EQ(3, status);
        SetVectorFont(NULL_WIN, font, 1, 1.0f / 60.0f, cos, sin, fixedPitch, 100, bold, 0);
        TakeDrawRecord();
        return font;
    }

    std::vector<std::string> mSavedSetup;
};

TEST_F(VectorFontTest, ReadsHeaderGlyphTableAndStrokes)
{
    int status = 0;
    const VectorFontPtr font = Read(FontBytes(kGlyphs, 30, 25), &status);
    ASSERT_TRUE(font);
    EXPECT_EQ(3, status);
    EXPECT_EQ(3, font->Header.Count);
    EXPECT_EQ(27, font->Header.TableSize);
    EXPECT_EQ(27, font->Header.StrokeSize);
    EXPECT_EQ(30, font->Header.CellWidth);
    EXPECT_EQ(25, font->Header.CellHeight);
    EXPECT_EQ(1.0f, font->Size);
    int advance = 0, height = 0, extra = -1;
    EXPECT_EQ(1, GetGlyphMetrics(font.get(), 'B', &advance, &height, &extra));
    EXPECT_EQ(4, advance);
    EXPECT_EQ(10, height);
    EXPECT_EQ(0, extra);
    EXPECT_EQ(2, FindGlyph(font.get(), '0'));
    EXPECT_EQ(-1, FindGlyph(font.get(), 'Z'));
}

TEST_F(VectorFontTest, RefusesMissingShortAndCutFiles)
{
    const std::string good = FontBytes(kGlyphs);
    std::string tableNotNine = good;
    tableNotNine[2] = char(26);
    std::string noGlyphs = good;
    noGlyphs[0] = noGlyphs[1] = '\0';
    noGlyphs[2] = noGlyphs[3] = '\0';
    std::string negative = good;
    negative[1] = char(0xFF);
    const struct {
        const char* Name;
        std::string Bytes;
        int Status;
    } cases[] = {
        {"header of 9 bytes", good.substr(0, 9), VF_BAD_HEADER},
        {"table size not 9 n", tableNotNine, VF_BAD_HEADER},
        {"no glyphs", noGlyphs, VF_BAD_HEADER},
        {"negative count", negative, VF_BAD_HEADER},
        {"table cut", good.substr(0, 10 + 20), VF_TABLE_SHORT},
        {"strokes cut", good.substr(0, good.size() - 1), VF_STROKES_SHORT},
    };
    for (const auto& c : cases) {
        int status = 0;
        EXPECT_FALSE(Read(c.Bytes, &status)) << c.Name;
        EXPECT_EQ(c.Status, status) << c.Name;
    }
    int status = 0;
    EXPECT_FALSE(ReadVectorFont(mScratch.path() / "NONE.VEC", &status));
    EXPECT_EQ(VF_MISSING, status);
    EXPECT_FALSE(ReadVectorFont(mScratch.path(), &status));
    EXPECT_EQ(VF_MISSING, status);
}

TEST_F(VectorFontTest, DropsGlyphsWhoseStrokesRunOutsideTheData)
{
    std::string bytes = FontBytes(kGlyphs);
    // Glyph 'B' (second record) claims 9 items from its offset 18.
    bytes[10 + 9 + 3] = char(9);
    int status = 0;
    const VectorFontPtr font = Read(bytes, &status);
    ASSERT_TRUE(font);
    EXPECT_EQ(-1, FindGlyph(font.get(), 'B'));
    EXPECT_EQ(0, FindGlyph(font.get(), 'A'));
    EXPECT_EQ(1, FindGlyph(font.get(), '0'));
    EXPECT_NE(TraceText().find("glyph 66 (9 items at 18) reaches beyond"), std::string::npos);
}

TEST_F(VectorFontTest, MapsMissingLowerCaseToUpperCase)
{
    const VectorFontPtr font = UnitFont();
    const struct {
        char In;
        int Result;
        char Out;
    } cases[] = {{'a', 0, 'A'}, {'A', 0, 'A'}, {'0', 0, '0'}, {'z', -1, 'z'}, {char(0xE4), -1, char(0xE4)}};
    for (const auto& c : cases) {
        char ch = c.In;
        EXPECT_EQ(c.Result, MapGlyphChar(font.get(), &ch)) << c.In;
        EXPECT_EQ(c.Out, ch) << c.In;
    }
}

TEST_F(VectorFontTest, DrawsStrokesSkippingWItemsAndExtendingStraightEnds)
{
    UnitFont();
    EXPECT_EQ(8, DrawVectorGlyph('A', 100, 200));
    const std::vector<std::string> expected = {"VectorPolyline 3 (102,200) (102,204) (106,204)",
                                               "VectorPolyline 2 (106,205) (106,202)"};
    EXPECT_EQ(expected, TakeDrawRecord());
    EXPECT_EQ(-1, DrawVectorGlyph('Q', 0, 0));
    EXPECT_TRUE(TakeDrawRecord().empty());
}

TEST_F(VectorFontTest, BeginsFromTheOriginOnlyWithoutALeadingMove)
{
    UnitFont();
    DrawVectorGlyph('B', 10, 20);
    DrawVectorGlyph('0', 10, 20);
    const std::vector<std::string> expected = {"VectorPolyline 2 (10,20) (14,20)", "VectorPolyline 2 (15,25) (17,25)"};
    EXPECT_EQ(expected, TakeDrawRecord());
}

TEST_F(VectorFontTest, TurnsScalesCentresAndKeepsBoldEnds)
{
    UnitFont(0.0f, 1.0f);
    DrawVectorGlyph('B', 10, 20);
    EXPECT_EQ(std::vector<std::string>{"VectorPolyline 2 (10,20) (10,24)"}, TakeDrawRecord());

    int status = 0;
    const VectorFontPtr font = Read(FontBytes(kGlyphs), &status);
    // Scale 2/60: two device units per font unit; fixed pitch centres the
    // 4 wide glyph in its 10 wide cell; bold leaves the end as it is.
    SetVectorFont(NULL_WIN, font, 1, 2.0f / 60.0f, 1.0f, 0.0f, 1, 100, 1, 0);
    EXPECT_EQ(20, gVectorFont.StepX);
    EXPECT_EQ(0, gVectorFont.StepY);
    TakeDrawRecord();
    DrawVectorGlyph('B', 0, 0);
    EXPECT_EQ(std::vector<std::string>{"VectorPolyline 2 (6,0) (12,0)"}, TakeDrawRecord());
}

TEST_F(VectorFontTest, StopsAStrokeOfMoreThan128Points)
{
    GlyphDef many{'M', 5, 5, {{'B', 0, 0}}};
    for (int i = 0; i < 130; ++i)
        many.Items.push_back({'D', 1, 0});
    int status = 0;
    const VectorFontPtr font = Read(FontBytes({many}), &status);
    SetVectorFont(NULL_WIN, font, 1, 1.0f / 60.0f, 1.0f, 0.0f, 0, 100, 0, 0);
    TakeDrawRecord();
    EXPECT_EQ(5, DrawVectorGlyph('M', 0, 0));
    const std::vector<std::string> record = TakeDrawRecord();
    ASSERT_EQ(1u, record.size());
    EXPECT_EQ(0u, record[0].find("VectorPolyline 128 (0,0) (1,0)"));
    EXPECT_NE(TraceText().find("Too many Points"), std::string::npos);
}

TEST_F(VectorFontTest, MeasuresProportionalAndFixedPitchTexts)
{
    const VectorFontPtr font = UnitFont();
    float width = 0, height = 0;
    EXPECT_EQ(0, MeasureVectorText("aB0x", &width, &height));
    EXPECT_FLOAT_EQ(18.0f, width); // 8 + 4 + 6, the x is missing
    EXPECT_FLOAT_EQ(15.0f, height);
    SetVectorFont(NULL_WIN, font, 1, 3.0f / 60.0f, 1.0f, 0.0f, 1, 50, 0, 0);
    MeasureVectorText("aB0x", &width, &height);
    EXPECT_FLOAT_EQ(4 * 5 * 3.0f, width);
    EXPECT_FLOAT_EQ(45.0f, height);
}

TEST_F(VectorFontTest, SetsColoursAndSizeAndRefusesNoFont)
{
    const VectorFontPtr font = UnitFont();
    SetVectorFont(NULL_WIN, font, 4, 1.0f, 1.0f, 0.0f, 0, 100, 0, 0);
    EXPECT_EQ(4, gKyxDrwTx.ColorIdx);
    SetVectorFont(NULL_WIN, nullptr, 5, 1.0f, 1.0f, 0.0f, 0, 100, 0, 0);
    EXPECT_EQ(4, gKyxDrwTx.ColorIdx);
    EXPECT_NE(TraceText().find("\"vect\""), std::string::npos);
    EXPECT_EQ(-1, SetVectorFontSize(font.get(), 0.0));
    EXPECT_EQ(1.0f, font->Size);
    EXPECT_EQ(0, SetVectorFontSize(font.get(), 2.0));
    EXPECT_EQ(120.0f, font->Size);
}

std::vector<std::string> gShown;

class LoadVectorFontsTest : public VectorFontTest {
protected:
    void SetUp() override
    {
        VectorFontTest::SetUp();
        gShown.clear();
        MessageHooks hooks;
        hooks.Message = [](const char* text) { gShown.emplace_back(text); };
        mSavedHooks = SetMessageHooks(hooks);
        gApplSetup.ZOLVEXDir = mScratch.path() / "prog";
        fs::create_directories(gApplSetup.ZOLVEXDir / "Bin");
        std::snprintf(gOptnGraf.FachDatVect, sizeof gOptnGraf.FachDatVect, "%s", "SCN1.VEC");
        std::snprintf(gOptnGraf.LabelVect, sizeof gOptnGraf.LabelVect, "%s", "SCN1.VEC");
    }
    void TearDown() override
    {
        SetMessageHooks(mSavedHooks);
        VectorFontTest::TearDown();
    }
    void Put(const fs::path& path, int digitHeight)
    {
        std::vector<GlyphDef> glyphs = kGlyphs;
        glyphs[2].Height = digitHeight;
        std::ofstream(path, std::ios::binary) << FontBytes(glyphs);
    }
    MessageHooks mSavedHooks;
};

TEST_F(LoadVectorFontsTest, FallsBackToK0URAndThenToTheProgramDirectory)
{
    const fs::path cwd = fs::current_path();
    Put(gApplSetup.ZOLVEXDir / "Bin" / "k0ur.vec", 7);
    LoadVectorFonts();
    ASSERT_TRUE(gApplSetup.VfFach);
    ASSERT_TRUE(gApplSetup.VfLbl);
    EXPECT_EQ(420.0f, gApplSetup.LblDigitHeight);
    // One message for each font, naming the file that was missing.
    ASSERT_EQ(2u, gShown.size());
    EXPECT_NE(gShown[0].find(GetStr1(2298)), std::string::npos) << gShown[0];
    EXPECT_NE(gShown[0].find("\"SCN1.VEC\""), std::string::npos) << gShown[0];

    fs::remove(gApplSetup.ZOLVEXDir / "Bin" / "k0ur.vec");
    Put(gApplSetup.ZOLVEXDir / "SCN1.VEC", 9);
    LoadVectorFonts();
    ASSERT_TRUE(gApplSetup.VfLbl);
    EXPECT_EQ(540.0f, gApplSetup.LblDigitHeight);
    EXPECT_EQ(cwd, fs::current_path());
}

TEST_F(LoadVectorFontsTest, ReportsFontsMissingEverywhere)
{
    fs::remove(gApplSetup.ZOLVEXDir / "Bin");
    LoadVectorFonts();
    EXPECT_FALSE(gApplSetup.VfFach);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find(GetStr1(2120)), std::string::npos);
    EXPECT_NE(trace.find("gApplSetup.VfFach != NULL && gApplSetup.VfLbl != NULL"), std::string::npos);
}

// The fonts the build made: every character 32..126 keeps the advance and
// height that the Hershey source gives (python reads the source itself).
TEST(GeneratedVectorFonts, MatchTheHersheySource)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const struct {
        const char* Font;
        const char* Source;
    } fonts[] = {{"SCN1.VEC", "rowmans.jhf"}, {"K0UR.VEC", "scripts.jhf"}};
    for (const auto& f : fonts) {
        int status = 0;
        const VectorFontPtr font = ReadVectorFont(fs::path(ZLX_VECTOR_FONT_DIR) / f.Font, &status);
        ASSERT_TRUE(font) << f.Font << " " << status;
        EXPECT_EQ(size_t(font->Header.Count), font->Glyphs.size()) << f.Font;
        EXPECT_GT(font->Header.CellHeight, 0) << f.Font;
        std::string oracle;
        const std::string script = std::string("import sys\n"
                                               "for i, l in enumerate(open('/usr/share/hershey-fonts/") +
                                   f.Source +
                                   "').read().split('\\n')[:95]):\n"
                                   "    n = int(l[5:8]); p = l[8:8 + 2 * n]\n"
                                   "    ys = [9 - (ord(p[k + 1]) - 82) for k in range(2, 2 * n, 2) if p[k:k + 2] != ' R']\n"
                                   "    print(32 + i, ord(p[1]) - ord(p[0]), max([0] + ys))\n";
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, oracle));
        std::istringstream lines(oracle);
        int code = 0, advance = 0, height = 0, count = 0;
        while (lines >> code >> advance >> height) {
            int a = -1, h = -1;
            ASSERT_GE(GetGlyphMetrics(font.get(), char(code), &a, &h, nullptr), 0) << f.Font << " " << code;
            EXPECT_EQ(advance, a) << f.Font << " " << code;
            EXPECT_EQ(height, h) << f.Font << " " << code;
            ++count;
        }
        EXPECT_EQ(95, count) << f.Font;
    }
}

} // namespace
