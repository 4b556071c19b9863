// The status bar: the main text and its level, the default text, the
// contents of the scale and statistics fields, the layout and the stored
// setup of the visible fields.
#include "tests/base/BaseFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/maps/GeoNetwork.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/KnfModified.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/StatusBar.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

class StatusBarTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mSaved = gStatusBarFields;
        mSavedView = gWorldView;
    }
    void TearDown() override
    {
        gStatusBarFields = mSaved;
        gModes.OptnPreview = 0;
        gGeoNetwork = 0;
        gWorldView = mSavedView;
        gSize.PixPerMm = 3.7f;
        gOptnDigi.Active = 0;
        gKnfModified = 0;
        gKonfigName[0] = '\0';
        BaseFixture::TearDown();
    }
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    std::string WrittenSetup(const char* version)
    {
        const auto path = Temp("setup.bin");
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "wb"));
        EXPECT_EQ(StatusBarSetupReadWrite(1, file, VersionStrToInt(version), 0), 0);
        EXPECT_EQ(file.Close(), 0);
        return zlxtest::ScratchDir::read(path);
    }
    int ReadSetup(const std::string& bytes, const char* version)
    {
        const auto path = Temp("setup.bin");
        std::ofstream(path, std::ios::binary) << bytes;
        CBinFile file;
        if (!file.Open(path, "rb"))
            return -2;
        return StatusBarSetupReadWrite(0, file, VersionStrToInt(version), 0);
    }
    std::array<StatusBarField, STATUS_BAR_FIELDS> mSaved;
    CViewTransform mSavedView;
};

TEST_F(StatusBarTest, MainTextLevelsTraceAndThreads)
{
    gTraceLevel = 1;
    OpenTraceFile();
    const StatusBarField& main = gStatusBarFields[0];
    StatusBarText(4, "~plain");
    EXPECT_STREQ(main.Text, "plain") << "'~' is removed";
    EXPECT_EQ(main.BackColor, 9);
    EXPECT_FALSE(IsRaisedField(0));
    StatusBarText(1, "warn%d", 7);
    EXPECT_STREQ(main.Text, "warn7");
    EXPECT_TRUE(IsRaisedField(0));
    StatusBarText(3, "progress");
    EXPECT_FALSE(IsRaisedField(0)) << "the progress level is not raised";
    EXPECT_EQ(Count(TraceText(), "warn7"), 1u) << "the trace records it without a bar";
    std::thread([] { StatusBarText(1, "worker"); }).join();
    EXPECT_STREQ(main.Text, "progress") << "worker threads change nothing";
}

TEST_F(StatusBarTest, DefaultTextChain)
{
    const StatusBarField& main = gStatusBarFields[0];
    StatusBarDefault();
    EXPECT_STREQ(main.Text, GetStr1(190));
    gModes.OptnPreview = 1;
    StatusBarTextIdKeep(0);
    char expected[512];
    std::snprintf(expected, sizeof expected, GetStr2(1538), int(gOptnPrn.DevSize));
    EXPECT_STREQ(main.Text, expected);
    EXPECT_EQ(gStatusBarTextId, 0);
    // A mode other than the standard mode shows its own text first.
    gModes.OpModes[5] = std::make_unique<COpMode>(5, 2486, 0, 0, 0, 0, 0, 0);
    gModes.CurOpMode = 5;
    StatusBarDefault();
    gModes.CurOpMode = d_None;
    gModes.OpModes[5].reset();
    EXPECT_STREQ(main.Text, GetStr1(2486));
}

TEST_F(StatusBarTest, ScaleAndStatisticsFields)
{
    char text[64];
    struct Case {
        double measured, scalx;
        bool metres;
        const char* expected;
    } cases[] = {
        {12.345, 1, true, "12.35m"},
        {0, 3.7, true, "1:1000"},
        {0, 0.37, false, "1:10000000"},
        {0, 3.7e-7, true, ""},   // 1e10 and above: empty
        {0, 0, true, ""},
    };
    for (const Case& c : cases) {
        StatusScaleText(text, sizeof text, c.measured, c.scalx, c.metres, 3.7);
        EXPECT_STREQ(text, c.expected) << c.scalx;
    }
    StatusMeasureStats stats{"01.02.2026 10:00", 3, 40, 5, 5, 30, 40, 12.4};
    StatusStatisticsText(text, sizeof text, stats);
    EXPECT_STREQ(text, "01.02.2026 10:00  P:3/40 T:5/5 F:30/40 (+12%)");
    EXPECT_EQ(StatusStatisticsColor(stats), 10);
    // The P ratio is the smaller one: 0.1, 0.2, 0.5, 0.85, 0.9.
    const long measured[] = {4, 8, 20, 34, 36};
    const int colors[] = {2, 1, 14, 5, 3};
    for (size_t i = 0; i < std::size(measured); ++i) {
        StatusMeasureStats s{"", measured[i], 40, 0, 0, 40, 40, 0};
        EXPECT_EQ(StatusStatisticsColor(s), colors[i]) << i;
    }
    StatusMeasureStats none{"", 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(StatusStatisticsColor(none), 10) << "no totals count as ratio 0";
}

TEST_F(StatusBarTest, FieldContentsFromTheirOwners)
{
    StatusBarDefaults();
    const auto text = [](int i) { return std::string(gStatusBarFields[size_t(i)].Text); };
    std::snprintf(gKonfigName, sizeof gKonfigName, "Netz.KNF");
    gKnfModified = 0;
    RefreshStatusBarFields();
    EXPECT_EQ(text(11), "Netz.KNF");
    gKnfModified = 1;
    RefreshStatusBarFields();
    EXPECT_EQ(text(11), "(Netz.KNF)") << "changed since loaded";

    EXPECT_EQ(text(10), GetStr1(3061));
    EXPECT_EQ(gStatusBarFields[10].TextColor, 8);
    gOptnDigi.Active = 1;
    RefreshStatusBarFields();
    EXPECT_EQ(gStatusBarFields[10].TextColor, 10) << "the digitizer is on";
    gModes.OptnPreview = 1;
    gSize.PixPerMm = 1.85f;
    RefreshStatusBarFields();
    EXPECT_EQ(text(10), "50%") << "the preview's zoom";

    // Without a state-estimation network there are no statistics.
    ShowStatusStatistics({"", 3, 40, 0, 0, 30, 40, 0});
    RefreshStatusBarFields();
    EXPECT_EQ(text(12), "");
    EXPECT_EQ(gStatusBarFields[12].BackColor, 9);

    // A geographic network: thousandths of a degree.
    gSize.PixPerMm = 3.7f;
    gGeoNetwork = 1;
    gWorldView.Scaly = 3.7 * 111 / 1000;
    RefreshStatusBarFields();
    EXPECT_EQ(text(5), "1:1000000");
    ShowMeasuredLength(12.5);
    EXPECT_EQ(text(5), "12.50m") << "a measured length comes first";
}

TEST_F(StatusBarTest, LayoutFromTheRightAndMousePositionOnlyWhenMoved)
{
    StatusBarDefaults();
    gStatusBarFields[2].BackColor = 10;  // raised: 5 pixels wider
    std::array<int, STATUS_BAR_FIELDS> widths;
    widths.fill(50);
    LayoutStatusBar(1000, widths);
    // Visible from the right: 9, 8, 7, 6, 5, 2, 1.
    EXPECT_EQ(gStatusBarFields[9].Right, 1000);
    EXPECT_EQ(gStatusBarFields[9].Left, 946);
    EXPECT_EQ(gStatusBarFields[8].Right, 945);
    EXPECT_EQ(gStatusBarFields[2].Left, gStatusBarFields[2].Right - 59);
    EXPECT_EQ(gStatusBarFields[0].Left, 0);
    EXPECT_EQ(gStatusBarFields[0].Right, gStatusBarFields[1].Left - 1);

    CWorldPoint p(10.0, 20.0);
    ShowMousePosition(&p);
    std::strcpy(gStatusBarFields[6].Text, "marker");
    ShowMousePosition(&p);
    EXPECT_STREQ(gStatusBarFields[6].Text, "marker") << "the same position is not shown again";
    ShowMousePosition(nullptr);
    EXPECT_STREQ(gStatusBarFields[6].Text, "");
}

TEST_F(StatusBarTest, StoredSetupByIdByPositionAndDamage)
{
    StatusBarDefaults();
    gStatusBarFields[4].Visible = 1;   // id 10
    const std::string stored = WrittenSetup("6.4");
    const size_t tag = (stored.size() - 2 - 15 * 4) / 2;
    ASSERT_EQ(stored.size(), 2 * tag + 62);
    EXPECT_EQ(stored.substr(tag, 2), std::string("\x0f\x00", 2));
    EXPECT_EQ(stored.substr(tag + 2 + 4 * 4, 4), std::string("\x0a\x00\x01\x00", 4));
    StatusBarDefaults();
    ASSERT_EQ(ReadSetup(stored, "6.4"), 0);
    EXPECT_EQ(gStatusBarFields[4].Visible, 1);

    // Ids that match no field are passed over; the rest applies by id.
    const std::string head = stored.substr(0, tag);
    std::string two = head + std::string("\x02\x00", 2) + std::string("\x63\x00\x01\x00", 4) +
                      std::string("\x0d\x00\x01\x00", 4) + head;
    StatusBarDefaults();
    ASSERT_EQ(ReadSetup(two, "6.4"), 0);
    EXPECT_EQ(gStatusBarFields[12].Visible, 1);

    // Version 6.3 stores no ids: the flag at position n belongs to id n + 1
    // (the second flag to id 2, the calculation state).
    std::string old = head + std::string("\x02\x00", 2) + std::string("\x00\x00", 2) + std::string("\x00\x00", 2) + head;
    StatusBarDefaults();
    ASSERT_EQ(ReadSetup(old, "6.3"), 0);
    EXPECT_EQ(gStatusBarFields[0].Visible, 0);
    EXPECT_EQ(gStatusBarFields[1].Visible, 1) << "id 16 is not in the old file";
    EXPECT_EQ(gStatusBarFields[2].Visible, 0);

    std::string many = head + std::string("\x10\x00", 2) + std::string(16 * 4, '\0') + head;
    StatusBarDefaults();
    EXPECT_EQ(ReadSetup(many, "6.4"), -1) << "16 fields is damage";
    EXPECT_EQ(gStatusBarFields[0].Visible, 1);
}

} // namespace
