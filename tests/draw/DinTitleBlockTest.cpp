// The DIN title block: the grid and everything in it shrinking with the
// DIN scale, the plot-scale cell, word-wrapped fields and the texts kept
// in the graphic file (exact bytes, a round trip of awkward values, fields
// stored longer or without a terminator, damaged lengths and a write that
// really fails).
#include "tests/draw/DrawWinFixture.h"
#include "tests/draw/DrawnRecord.h"
#include "tests/draw/LegendFont.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/draw/DinTitleBlock.h"
#include "SOURCE/draw/TextDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace zlxtest;

namespace {

bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void Copy(char* field, size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}
#define SET(field, text) Copy(field, sizeof field, text)

class DinTitleBlock : public DrawWinFixture {
protected:
    void SetUp() override
    {
        DrawWinFixture::SetUp();
        mFont.Use();
        mGraf = gOptnGraf;
        mPrn = gOptnPrn;
        mSheet.Set(0, 0, 2000, 1400, GSS);
        ClearDinLegend();
    }
    void TearDown() override
    {
        ClearDinLegend();
        gOptnGraf = mGraf;
        gOptnPrn = mPrn;
        mFont.Restore();
        DrawWinFixture::TearDown();
    }

    std::vector<Drawn> Draw(WINDOW win)
    {
        TakeDrawRecord();
        DrawDinTitleBlock(win, mSheet, 9.0f);
        return ParseDrawn(TakeDrawRecord());
    }

    // Short fields everywhere, so that none wraps at either scale.
    void FillShort()
    {
        DinLegend& t = gDinLegend;
        t.Flag = 1;
        SET(t.F1, "WERK");
        SET(t.F2, "AB");
        SET(t.F3, "C");
        SET(t.F4, "PLAN");
        SET(t.F5, "F5");
        SET(t.F6, "F6");
        SET(t.F7, "NETZ");
        SET(t.F8, "WASSER");
        SET(t.F9, "NORD");
        SET(t.F10, "10");
        SET(t.F11, "11");
        SET(t.F12, "12");
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 4; ++c)
                SET(t.Rev[r][c], std::string(1, char('A' + r)) + char('0' + c));
        for (int a = 0; a < 6; ++a)
            SET(t.A[a], "A" + std::to_string(a + 1));
    }

    LegendFont mFont;
    OptnGraf mGraf;
    OptnPrn mPrn;
    CWRect mSheet{GSS};
};

TEST_F(DinTitleBlock, HalfTheDinScaleHalvesBlockInsetsAndTextSizes)
{
    FillShort();
    gOptnPrn.UserWrldScale = 0;
    const std::vector<Drawn> full = Draw(mWin);
    // 72 columns of 2.6 mm and 13 rows of 4.25 mm at 9 units per mm, inset
    // by half the thick pen (6 units).
    EXPECT_NEAR(gApplWin.InfoRect.x1, 2000 - 72 * 2.6 * 9 + 3, 1e-6);
    EXPECT_NEAR(gApplWin.InfoRect.y2, 13 * 4.25 * 9 - 3, 1e-6);
    EXPECT_NEAR(gApplWin.InfoRect.x2, 1997, 1e-6);
    EXPECT_NEAR(gApplWin.InfoRect.y1, 3, 1e-6);
    int lines = 0;
    for (const Drawn& d : full)
        lines += d.Text.empty();
    EXPECT_EQ(lines, 26) << "every rule but the outline";
    const std::vector<std::string> texts = DrawnTexts(full);
    EXPECT_EQ(texts.size(), 3u + 3 + 3 + 2 + 4 + 32 + 12) << "captions, approvals, revisions and fields";
    for (const char* t : {"Bearbeitet", "Datum", "Name", "Zust.", "\xC4nderung", "WASSER", "A1", "H3"})
        EXPECT_TRUE(Has(texts, t)) << t;

    gOptnGraf.DinScale = 50;
    const std::vector<Drawn> half = Draw(mWin);
    EXPECT_NEAR(gApplWin.InfoRect.x1, 2000 - 72 * 1.3 * 9 + 3, 1e-6);
    ASSERT_EQ(half.size(), full.size());
    // Offsets from the sheet's lower right corner (2000, 0) halve: rules,
    // text positions and, through the centred fields, the text widths.
    for (size_t i = 0; i < full.size(); ++i) {
        SCOPED_TRACE(full[i].Text.empty() ? "line " + std::to_string(i) : full[i].Text);
        EXPECT_EQ(half[i].Text, full[i].Text);
        EXPECT_NEAR(2000 - half[i].X1, (2000 - full[i].X1) / 2.0, 2.5);
        EXPECT_NEAR(half[i].Y1, full[i].Y1 / 2.0, 2.5);
        if (full[i].Text.empty()) {
            EXPECT_NEAR(2000 - half[i].X2, (2000 - full[i].X2) / 2.0, 1.0);
            EXPECT_NEAR(half[i].Y2, full[i].Y2 / 2.0, 1.0);
        }
    }
}

TEST_F(DinTitleBlock, PlotScaleCellAndTheRestoredSettings)
{
    const CWRect sheet = gApplWin.SheetRect;
    const float mm = gSize.PixPerMm;
    gOptnPrn.UserWrldScale = 500;
    EXPECT_TRUE(Has(DrawnTexts(Draw(mWin)), "Ma\xDFstab 1:500"));
    EXPECT_EQ(gOptnPrn.UserWrldScale, 500);
    EXPECT_EQ(gApplWin.GrafWin, mWin);
    EXPECT_EQ(gSize.PixPerMm, mm);
    EXPECT_EQ(gApplWin.SheetRect.x2, sheet.x2);

    // Another window draws no scale, and neither does a scale of 0.
    const RCT rct{0, 0, 50, 50};
    const WINDOW other =
        xvt_win_create(W_DOC, &rct, "Vorschau", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    ASSERT_NE(other, NULL_WIN);
    for (const std::string& t : DrawnTexts(Draw(other)))
        EXPECT_EQ(t.find("1:"), std::string::npos) << t;
    EXPECT_EQ(gApplWin.GrafWin, mWin);
    EXPECT_EQ(gOptnPrn.UserWrldScale, 500);
    gOptnPrn.UserWrldScale = 0;
    for (const std::string& t : DrawnTexts(Draw(mWin)))
        EXPECT_EQ(t.find("1:"), std::string::npos) << t;
}

TEST_F(DinTitleBlock, WrappedFieldsBreakAtSeparatorsOrInsideLongWords)
{
    // The small size: 27 units high, characters 27 units wide; a cell of
    // 13 mm is 117 units, four characters.
    mFont.SetSize(27);
    struct Case {
        const char* what;
        std::string text;
        float widthMm;
        int rows;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"a word longer than its cell", "ABCDEFGHIJ", 13, 4, {"ABCD", "EFGH", "IJ"}},
        {"after a blank, which is skipped", "AB CD", 13, 4, {"AB ", "CD"}},
        {"after a hyphen or a comma", "AB-CDE,FG", 13, 4, {"AB-", "CDE,", "FG"}},
        {"at a carriage return", "A\r\nB", 30, 4, {"A", "B"}},
        {"no more lines than the rows hold", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 13, 1, {"ABCD"}},
        {"empty", "", 13, 2, {}},
    };
    for (const Case& c : cases) {
        TakeDrawRecord();
        const int n = DrawDinWrapped(c.text.c_str(), c.widthMm, c.rows, 500, 100, 0);
        const std::vector<Drawn> drawn = ParseDrawn(TakeDrawRecord());
        EXPECT_EQ(DrawnTexts(drawn), c.lines) << c.what;
        EXPECT_EQ(n, int(c.lines.size())) << c.what;
        for (size_t i = 1; i < drawn.size(); ++i)
            EXPECT_LT(drawn[i].Y1, drawn[i - 1].Y1) << c.what << ": lines go downward";
    }
    // Centred: "AB" (54 units) in 13 mm starts (117 - 54) / 2 further right.
    TakeDrawRecord();
    ASSERT_EQ(DrawDinWrapped("AB", 13, 1, 500, 100, 1), 1);
    const std::vector<Drawn> centred = ParseDrawn(TakeDrawRecord());
    ASSERT_EQ(centred.size(), 1u);
    EXPECT_NEAR(centred[0].X1, 100 + (117 - 54) / 2.0, 1.0);
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Rec(const std::string& bytes)
{
    const int32_t n = int32_t(bytes.size());
    std::string out = "+";
    out.append(reinterpret_cast<const char*>(&n), 4);
    return out + bytes;
}

class DinLegendFile : public BaseFixture {
protected:
    void TearDown() override
    {
        ClearDinLegend();
        BaseFixture::TearDown();
    }
    std::string Path() const { return (mScratch.path() / "din.bin").string(); }
    int Write()
    {
        CBinFile f;
        if (!f.Open(Path(), "wb"))
            return -2;
        const int rc = ReadWriteDinLegend(1, f, Path().c_str());
        return f.Close() == 0 ? rc : -3;
    }
    int Read()
    {
        CBinFile f;
        if (!f.Open(Path(), "rb"))
            return -2;
        return ReadWriteDinLegend(0, f, Path().c_str());
    }
    void WriteFile(const std::string& bytes)
    {
        std::ofstream(Path(), std::ios::binary) << bytes;
    }
};

TEST_F(DinLegendFile, WithoutDataOnlyTheFlagIsStored)
{
    std::strcpy(gDinLegend.F1, "not stored without the flag");
    ASSERT_EQ(Write(), 0);
    EXPECT_EQ(FileBytes(Path()), Rec(std::string("\0\0", 2)));
    std::strcpy(gDinLegend.F7, "left from the last network");
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(gDinLegend.F7[0], '\0') << "flag 0 clears the fields";
}

TEST_F(DinLegendFile, EveryFieldComesBackWithAwkwardValues)
{
    DinLegend& t = gDinLegend;
    t.Flag = 1;
    SET(t.F1, std::string(255, 'x'));          // as long as the buffer allows
    SET(t.F2, "  Stra\xDF" "e \xC4 ");           // blanks at both ends, code page 1252
    SET(t.F4, "a;b,\"c\"\r\nd");
    SET(t.F8, "\xD6l & Gas");
    SET(t.F12, std::string(23, 'z'));
    SET(t.Rev[7][3], "Meier");
    SET(t.A[5], "M\xFCller");
    const DinLegend written = t;
    ASSERT_EQ(Write(), 0);
    const std::string bytes = FileBytes(Path());
    EXPECT_EQ(bytes.substr(0, 7), Rec(std::string("\1\0", 2)));
    EXPECT_EQ(bytes.substr(7, 5 + 256), Rec(std::string(255, 'x') + '\0')) << "text and terminator";
    ClearDinLegend();
    ASSERT_EQ(Read(), 0);
    // Every member, without the padding after the last one.
    EXPECT_EQ(std::memcmp(&t, &written, offsetof(DinLegend, A) + sizeof t.A), 0);
    EXPECT_STREQ(t.F2, "  Stra\xDF" "e \xC4 ");
    EXPECT_STREQ(t.A[5], "M\xFCller");
}

TEST_F(DinLegendFile, StoredFieldsAreTerminatedInsideTheirBuffers)
{
    // F1 stored with 300 bytes, F2 with 24 bytes and no terminator, then
    // the other 48 fields empty but for F3.
    std::string file = Rec(std::string("\1\0", 2)) + Rec(std::string(300, 'a')) + Rec(std::string(24, 'b')) +
                       Rec(std::string("F3\0", 3));
    for (int i = 3; i < 12 + 32 + 6; ++i)
        file += Rec(std::string(1, '\0'));
    WriteFile(file);
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(std::string(gDinLegend.F1), std::string(255, 'a')) << "cut to the buffer";
    EXPECT_EQ(std::string(gDinLegend.F2), std::string(23, 'b')) << "terminated inside the buffer";
    EXPECT_STREQ(gDinLegend.F3, "F3") << "and still in step";

    // A negative length is damage: nothing half-read is kept.
    const int32_t negative = -5;
    std::string bad = Rec(std::string("\1\0", 2)) + "+";
    bad.append(reinterpret_cast<const char*>(&negative), 4);
    WriteFile(bad + std::string(40, 'q'));
    EXPECT_EQ(Read(), -1);
    EXPECT_EQ(gDinLegend.Flag, 0);
    EXPECT_EQ(gDinLegend.F1[0], '\0');

    WriteFile(Rec(std::string("\1\0", 2)) + Rec("only F1"));
    EXPECT_EQ(Read(), -1) << "a file that ends inside the block";
}

TEST_F(DinLegendFile, AWriteThatFailsIsReported)
{
    gDinLegend.Flag = 1;
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    std::setvbuf(full, nullptr, _IONBF, 0);
    CBinFile f(full);
    EXPECT_EQ(ReadWriteDinLegend(1, f, "/dev/full"), -1);
}

} // namespace
