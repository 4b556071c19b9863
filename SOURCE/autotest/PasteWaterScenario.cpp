// The copy-and-paste scenario: every object of the network that is open
// when it starts is copied, pasted three times into a new water network
// PASTE_WATER, and the new network's records are counted. The second and
// third pastes bring names that are taken by then (the regulators' names),
// so each answers the question for a new name.
#include "SOURCE/autotest/Scenarios.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/WRect.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/WinState.h"


namespace {

constexpr int kPasteSelectAll = 20220;
constexpr int kPasteCopy = 32043;
constexpr int kPastePaste = 32044;
constexpr int kPasteOpenRecent1 = 20802;
constexpr int kPasteExpectedCount = 184;

void PasteQueue(int type, const char* text)
{
    gAutoTest->EventList->Add(CDlgEvent(type, text));
}

// One more paste whose new names are asked for: Return, then the name.
void PasteRenamed(const char* name)
{
    gAutoTest->EventList->Add(CDlgEvent(TYPE_RETURN, 0));
    PasteQueue(TYPE_CHARS_AND_RETURN, name);
    TestMenuCommand(kPastePaste);
}

} // namespace

int TestPasteWater(const std::filesystem::path& dir)
{
    if (gAutoTest == nullptr || gAutoTest->EventList == nullptr)
        return 0;
    gAutoTest->StartTest("CopyPaste-Network");
    if (gApplWin.GrafWin != NULL_WIN) {
        xvt_scr_set_focus_vobj(gApplWin.GrafWin);
        xvt_vobj_raise(gApplWin.GrafWin);
    }
    TestMenuCommand(kPasteSelectAll);
    TestMenuCommand(kPasteCopy);

    TestNewNetwork(dir, "PASTE_WATER", "W", "PASTE Water");

    TestMenuCommand(kPastePaste);
    PasteRenamed("REG2");
    PasteRenamed("REG3");
    gAutoTest->CheckElementCount(kPasteExpectedCount);
    TestMenuCommand(kPasteOpenRecent1);
    return 0;
}
