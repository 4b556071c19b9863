// The lines dialog 143 of a chart definition and the chart settings dialog
// 170, answered as a user would.
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/RecordFields.h"

#include "SOURCE/base/ResStrings.h"
#include "tests/dialogs/DlogTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using dlgtest::Press;
using dlgtest::SetCtlTitle;
namespace cl = chartline;

class ChartDefDlogTest : public dlgtest::DlogFixture {
protected:
    // Runs script once the dialog holding control marker opens.
    static int WhenOpens(int marker, std::function<void(WINDOW)> script)
    {
        return kit::AddEventWatcher([marker, script](WINDOW win, const EVENT& ev) {
            if (ev.type == E_CREATE && xvt_win_get_ctl(win, marker) != NULL_WIN)
                kit::PostToGuiThread([win, script] { script(win); });
        });
    }
    bool Traced(int textNo) { return TraceText().find(GetStr1(textNo)) != std::string::npos; }
};

// OK needs an active line and an active line with a factor; until then the
// dialog stays open with its message. Only the user lists show the name
// and the settings button.
TEST_F(ChartDefDlogTest, LinesDialogChecksTheLinesBeforeOk)
{
    OpenTraceFile();
    for (const int user : {1, 0}) {
        CChartDefList defs(user ? 3892 : 3891, TIMECHARTWIN, user);
        ASSERT_EQ(defs.NewEntry("Druck", 0), 0);
        CChartLineList& lines = *defs.Lines(0);
        ASSERT_EQ(lines.NewEntry("", 0), 0);
        recfld::Set<int16_t>(lines.Data(0), cl::Active, 0);
        bool named = false, settings = false, stayed2909 = false, stayed2910 = false;
        const int watch = WhenOpens(108, [&](WINDOW win) {
            named = xvt_vobj_is_visible(xvt_win_get_ctl(win, 101));
            settings = xvt_vobj_is_visible(xvt_win_get_ctl(win, 1000));
            EXPECT_FALSE(dlgtest::Checked(win, 200));
            Press(win, 1);
            stayed2909 = xvt_vobj_is_valid(win) && Traced(2909);
            // Active, but scaled automatically.
            Press(win, 200);
            SetCtlTitle(win, 108, "Auto");
            Press(win, 1);
            stayed2910 = xvt_vobj_is_valid(win) && Traced(2910);
            SetCtlTitle(win, 108, "0.5");
            SetCtlTitle(win, 101, "Neuer Name");
            Press(win, 1);
        });
        const int result = defs.EditEntry(0);
        kit::RemoveEventWatcher(watch);
        EXPECT_EQ(named, user == 1) << TraceText();
        EXPECT_EQ(settings, user == 1);
        EXPECT_TRUE(stayed2909);
        EXPECT_TRUE(stayed2910) << TraceText();
        EXPECT_EQ(result, 1);
        EXPECT_EQ(recfld::Get<int16_t>(lines.Data(0), cl::Active), 1);
        EXPECT_EQ(recfld::Get<float>(lines.Data(0), cl::Factor), 0.5f);
        EXPECT_STREQ(defs.Name(0), "Neuer Name");
    }
}

// Confirming the settings always clears the value shown for information;
// a blank value field makes the value automatic.
TEST_F(ChartDefDlogTest, SettingsDialogReadsEveryFieldBack)
{
    CChartDefList defs(3892, TIMECHARTWIN, 1);
    ASSERT_EQ(defs.NewEntry("Druck", 0), 0);
    void* rec = defs.Data(0);
    recfld::Set<int32_t>(rec, chartdef::ValueAuto, 0);
    recfld::Set<float>(rec, chartdef::Value, 3.0f);
    recfld::Set<float>(rec, chartdef::InfoValue, 9.0f);
    std::string shown112;
    bool lowerEnabled = true;
    const int watch = WhenOpens(305, [&](WINDOW win) {
        shown112 = dlgtest::CtlTitle(win, 112);
        Press(win, 301); // the fixed range of the first axis off
        lowerEnabled = dlgtest::Enabled(win, 114);
        SetCtlTitle(win, 112, " ");
        SetCtlTitle(win, 113, "77");
        SetCtlTitle(win, 116, "12.5");
        SetCtlTitle(win, 101, "Druckverlauf");
        Press(win, 1);
    });
    EXPECT_EQ(EditChartDef(rec, NULL_WIN), 1);
    kit::RemoveEventWatcher(watch);
    EXPECT_EQ(shown112, "3");
    EXPECT_FALSE(lowerEnabled);
    EXPECT_EQ(recfld::Get<int16_t>(rec, chartdef::FixedRange1), 0);
    EXPECT_EQ(recfld::Get<int32_t>(rec, chartdef::ValueAuto), 1);
    EXPECT_EQ(recfld::Get<float>(rec, chartdef::InfoValue), 0.0f);
    EXPECT_EQ(recfld::Get<float>(rec, chartdef::Upper1), 12.5f);
    EXPECT_EQ(recfld::Text(rec, chartdef::Title, chartdef::TitleSize), "Druckverlauf");

    // Cancel leaves the record.
    const int cancel = WhenOpens(305, [](WINDOW win) {
        SetCtlTitle(win, 101, "Anders");
        Press(win, 2);
    });
    EXPECT_EQ(EditChartDef(rec, NULL_WIN), 0);
    kit::RemoveEventWatcher(cancel);
    EXPECT_EQ(recfld::Text(rec, chartdef::Title, chartdef::TitleSize), "Druckverlauf");
}

} // namespace
