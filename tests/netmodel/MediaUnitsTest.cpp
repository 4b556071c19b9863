// The medium-dependent texts: flow units per medium and per-second flag,
// replacing a placeholder inside a fixed-size field text, the default
// texts of new objects taken from the general parameters, and the caption
// of the pipe-input command.
#include "tests/base/BaseFixture.h"

#include "SOURCE/netmodel/FldRefCatalogue.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/MenuCommands.h"

#include <cstring>
#include <string>

namespace zlxtest {
namespace {

class MediaUnitsTest : public BaseFixture {
protected:
    void TearDown() override
    {
        gUseMESZ = 0;
        BaseFixture::TearDown();
    }
    // The placeholder's replacement as a field text of 16 bytes shows it.
    static std::string Shown(const char* Placeholder)
    {
        char text[16] = {};
        std::strncpy(text, Placeholder, sizeof text - 1);
        return ReplaceUnitPlaceholder(text, sizeof text);
    }
};

TEST_F(MediaUnitsTest, FlowUnitPerMediumAndPerSecondFlag)
{
    struct Case {
        char Medium;
        int PerSecond;
        const char* Flow;
        const char* Lskw;
        const char* M3;
        const char* Lpm;
    };
    const Case cases[] = {
        {'W', 1, "l/s", "l/s", "m3", "l/(s*m)"},    {'W', 0, "m3/h", "m3/h", "m3", "Nm3/(h*m)"},
        {'F', 1, "kg/s", "", "", "l/(s*m)"},        {'F', 0, "t/h", "", "", "Nm3/(h*m)"},
        {'S', 1, "l/s", "l/s", "m3", "Nm3/(h*m)"},  {'S', 0, "m3/s", "m3/s", "m3", "Nm3/(h*m)"},
        {'E', 1, "MW", "MW", "m3", "Nm3/(h*m)"},    {'G', 1, "Nm3/h", "Nm3/h", "m3", "Nm3/(h*m)"},
        {0, 0, "Nm3/h", "Nm3/h", "m3", "Nm3/(h*m)"}, {'K', 1, "Nm3/h", "Nm3/h", "m3", "Nm3/(h*m)"},
    };
    for (const Case& c : cases) {
        SetMediumUnitsFor(c.Medium, c.PerSecond, nullptr);
        EXPECT_EQ(Shown("StrLsm3"), c.Flow) << c.Medium << c.PerSecond;
        EXPECT_EQ(Shown("StrLskw"), c.Lskw) << c.Medium << c.PerSecond;
        EXPECT_EQ(Shown("m3tkw"), c.M3) << c.Medium << c.PerSecond;
        EXPECT_EQ(Shown("StrLPM"), c.Lpm) << c.Medium << c.PerSecond;
    }
}

TEST_F(MediaUnitsTest, PlaceholderReplacesTheRestOfTheText)
{
    SetMediumUnitsFor('W', 1, nullptr);
    char text[16] = "StrLsm3 xyz";
    ReplaceUnitPlaceholder(text, sizeof text);
    EXPECT_STREQ(text, "l/s");
    for (size_t i = 3; i < sizeof text; ++i)
        EXPECT_EQ(text[i], 0) << i;
    // The replacement is cut at the end of the buffer.
    char unit[16] = "012345678StrLPM";
    EXPECT_STREQ(ReplaceUnitPlaceholder(unit, sizeof unit), "012345678l/(s*m");
    // A replacement as long as the buffer raises an assertion and the text
    // stays as it was.
    char small[6] = "HysNo";
    EXPECT_STREQ(ReplaceUnitPlaceholder(small, sizeof small), "HysNo");
}

TEST_F(MediaUnitsTest, TextsThatFollowTheMediumAndOptions)
{
    SetMediumUnitsFor('E', 0, nullptr);
    EXPECT_STREQ(UnitPlaceholderText("HysNo"), "Schalter-Nr.");
    EXPECT_STREQ(UnitPlaceholderText("StrPZone"), "Spannungsebene");
    EXPECT_STREQ(UnitPlaceholderText("StrMESZ"), "(UTC)");
    gUseMESZ = 1;
    SetMediumUnitsFor('S', 0, nullptr);
    EXPECT_STREQ(UnitPlaceholderText("HysNo"), "Armatur-Nr.");
    EXPECT_STREQ(UnitPlaceholderText("StrMESZ"), "MESZ");
    EXPECT_STREQ(UnitPlaceholderText("StrKnoHoehe"), "Sohlh\xf6he");
    EXPECT_STREQ(UnitPlaceholderText("StrZuAbfluss"), "Zu-/Abfluss");
}

TEST_F(MediaUnitsTest, DefaultTextsFromTheGeneralParameters)
{
    GenFileParams gen;
    std::strcpy(gen.VENLText, "0.25");
    std::strcpy(gen.DMText, "150");
    std::strcpy(gen.BUNDESLAND, "Bayern");
    gen.REGTOL = 2.5;
    gen.TEMPR = 70.25f;
    gen.MINLEN = 2.5f;
    gen.WINDKLASSE = 3;
    gen.X1 = 1.5;
    SetMediumUnitsFor('F', 0, &gen);
    EXPECT_STREQ(gFldDefaultTexts[DFT_VENL], "0.25");
    EXPECT_STREQ(gFldDefaultTexts[DFT_DM], "150");
    EXPECT_STREQ(gFldDefaultTexts[DFT_BUNDESLAND], "Bayern");
    EXPECT_STREQ(gFldDefaultTexts[DFT_REGTOL], "2.500%");
    EXPECT_STREQ(gFldDefaultTexts[DFT_TEMPR], "70.2");
    EXPECT_STREQ(gFldDefaultTexts[DFT_MINLEN], "2.5");
    EXPECT_STREQ(gFldDefaultTexts[DFT_WINDKLASSE], "3");
    EXPECT_STREQ(gFldDefaultTexts[DFT_X1], "1.5000");
    EXPECT_STREQ(gFldDefaultTexts[DFT_FIXED80], "80");
    EXPECT_STREQ(gFldDefaultTexts[DFT_FIXED0100], "0.100");
    EXPECT_STREQ(gFldDefaultTexts[DFT_TEXT7751], "N");
    EXPECT_STREQ(FindMenuCommand(20276)->Title, "Rohrleitungen mit Knoten eingeben");

    // Gas: the temperature text stays; electric networks name lines.
    gen.TEMPR = 10.0f;
    gen.MINLEN = 0;
    SetMediumUnitsFor('E', 0, &gen);
    EXPECT_STREQ(gFldDefaultTexts[DFT_TEMPR], "70.2");
    EXPECT_STREQ(gFldDefaultTexts[DFT_MINLEN], "1.0");
    EXPECT_STREQ(FindMenuCommand(20276)->Title, "Leitungen mit Knoten eingeben");

    // Without a network manager the valve length empties, the rest stays.
    SetMediumUnitsFor(0, 0, nullptr);
    EXPECT_STREQ(gFldDefaultTexts[DFT_VENL], "");
    EXPECT_STREQ(gFldDefaultTexts[DFT_DM], "150");
    EXPECT_STREQ(gFldDefaultTexts[DFT_MINLEN], "1.0");
}

} // namespace
} // namespace zlxtest
