// The dialog tour: the catalogue, setting, definition and representation
// dialogs one menu command after the other, each driven by the answers
// queued before its command. On its way it adds a street, defines two
// fields of the nodes, opens the first network of the recent list, makes
// three display styles and at the end toggles every style of the style
// menu once. It adds no test and no error to the run's counts.
#include "SOURCE/autotest/DialogScenario.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/Scenarios.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/styles/StyleMngr.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// Menu commands of the tour.
constexpr int kCmdProfiles = 20228;
constexpr int kCmdPumps = 20229;
constexpr int kCmdPipeTypes = 20230;
constexpr int kCmdStreets = 20404;
constexpr int kCmdPreferences = 20241;
constexpr int kCmdTypeTables = 20289;
constexpr int kCmdObjectDefs = 20239;
constexpr int kCmdOpenRecent1 = 20801;
constexpr int kCmdLineTypes = 20265;
constexpr int kCmdRepresentation = 20004;
constexpr int kCmdStyles = 20225;

// Style kinds the sweep switches off again.
constexpr int kKindContour = 10;
constexpr int kKindBackgroundFill = 14;
constexpr int kKindVoronoi = 13;
constexpr int kKindAlarm = 12;

constexpr long kStylePauseMs = 500;
constexpr int kRepresentationDowns = 20;
constexpr int kRepresentationPauseMs = 300;

// Any name of a street fits.
constexpr const char* kStreetName = "Am Autotest";

CDlgEvent Chars(const char* text) { return CDlgEvent(TYPE_CHARS, text); }
CDlgEvent Chars(const std::string& text) { return CDlgEvent(TYPE_CHARS, text); }
CDlgEvent Alt(char letter) { return CDlgEvent(TYPE_ALT_CHAR, letter); }
const CDlgEvent kOk(TYPE_OK);
const CDlgEvent kTab(TYPE_TAB);
const CDlgEvent kDown(TYPE_DOWN);

void Queue(std::initializer_list<CDlgEvent> events)
{
    for (const CDlgEvent& e : events)
        gAutoTest->EventList->Add(e);
}

void Catalogues()
{
    gAutoTest->Printf("List Dialogs");
    for (int command : {kCmdProfiles, kCmdPumps, kCmdPipeTypes}) {
        Queue({Alt('B'), kOk, kOk});
        TestMenuCommand(command);
    }
    Queue({Alt('N'), Chars("100"), kTab, Chars(kStreetName), kOk, kOk});
    TestMenuCommand(kCmdStreets);
}

void Settings()
{
    gAutoTest->Printf("Preferences");
    Queue({Alt('F'), kOk, Alt('D'), kOk, Alt('S'), kOk, Alt('E'), kDown, Chars("+"), kOk, kOk});
    TestMenuCommand(kCmdPreferences);
    Queue({kOk});
    TestMenuCommand(kCmdTypeTables);
}

void FieldDefinitions()
{
    char stamp[16] = {};
    const auto [nameD, nameR] = DialogFieldNames(GetNowTimeStamp(stamp, 0, 0));
    gAutoTest->Printf("Define Fields");
    Queue({Chars("Knoten"), Alt('B'), Alt('N'), Chars(nameD), Alt('T'), Chars("N"), kTab, Chars("12"), kTab,
           Chars("4"), Alt('N'), Chars(nameR), Alt('R'), Alt('B'), kTab, kTab, kTab, Chars(nameD), kTab, kTab,
           Chars("Ber."), kOk, kOk, kOk});
    TestMenuCommand(kCmdObjectDefs);
    Queue({kOk});
    TestMenuCommand(kCmdOpenRecent1);
}

// A new style: its name, then the element type, the field and the kind,
// each reached by Tabs from the one before.
void QueueNewStyle(const char* name, const char* type, const char* field, const char* kind)
{
    Queue({Alt('N'), Chars(name), kTab, Chars(type), kTab});
    if (field != nullptr)
        Queue({Chars(field)});
    Queue({kTab, kTab, kTab, Chars(kind), kOk});
}

void Representation()
{
    gAutoTest->Printf("Representation Dialogs");
    Queue({kOk});
    TestMenuCommand(kCmdLineTypes);
    for (int i = 0; i < kRepresentationDowns; ++i)
        Queue({CDlgEvent(TYPE_PAUSE, kRepresentationPauseMs), kDown});
    Queue({kOk});
    TestMenuCommand(kCmdRepresentation);

    // The kinds by the first letters of their names in the kind list: the
    // background fill ("Hintergrundf\xFCllung"), the contour map
    // ("H\xF6henlinien") and the Voronoi areas.
    gAutoTest->Printf("Attribute Legends");
    const char* height = "H\xF6h";
    QueueNewStyle("AUTOTEST-Fix Hoehen", "Fix", height, "Hint");
    QueueNewStyle("AUTOTEST-Knotenhoehen", "Kno", height, height);
    QueueNewStyle("AUTOTEST-Knotenbereiche", "Kno", nullptr, "Vor");
    Queue({kOk});
    TestMenuCommand(kCmdStyles);
}

bool IsSwitchedOffAgain(int kind)
{
    for (int k : {kKindContour, kKindBackgroundFill, kKindVoronoi, kKindAlarm})
        if (kind == k)
            return true;
    return false;
}

// Every dialog the tour opened is closed again: the dialogs open now that
// were not open before it are named, and their number is written.
void ReportDialogsLeftOpen(const std::vector<WINDOW>& before)
{
    int left = 0;
    for (WINDOW dialog : kit::OpenDialogs()) {
        if (std::find(before.begin(), before.end(), dialog) != before.end())
            continue;
        char title[256] = {};
        xvt_vobj_get_title(dialog, title, sizeof title);
        gAutoTest->Printf("Dialog %d \"%s\" is still open", kit::DialogResNo(dialog), title);
        ++left;
    }
    gAutoTest->Printf("Dialogs left open by the tour: %d", left);
}

} // namespace

std::pair<std::string, std::string> DialogFieldNames(const char* stamp)
{
    // Characters 5 to 12 of the stamp: month, day, hour and minute.
    std::string digits;
    if (stamp != nullptr && std::strlen(stamp) >= 12)
        digits.assign(stamp + 4, 8);
    return {digits + "D", digits + "R"};
}

int SweepStyleMenu()
{
    int toggled = 0;
    for (int i = 0; i < gStyleMngr.Count(); ++i) {
        const CStyle* style = gStyleMngr.Style(i);
        if (style == nullptr || !style->mUsable)
            continue;
        ToggleStyle(i);
        ++toggled;
        autotest::ProcessPendingEvents();
        autotest::TestSleep(kStylePauseMs);
        // The style may have been replaced while it was switched.
        style = gStyleMngr.Style(i);
        if (style != nullptr && IsSwitchedOffAgain(style->Typ()) && gStyleMngr.IsActive(i))
            gStyleMngr.DeactivateStyle(i, 1);
    }
    return toggled;
}

int TestDialogs(const std::filesystem::path&)
{
    if (gAutoTest == nullptr || gAutoTest->EventList == nullptr)
        return 0;
    const std::vector<WINDOW> before = kit::OpenDialogs();
    Catalogues();
    Settings();
    FieldDefinitions();
    Representation();
    (void)SweepStyleMenu();
    ReportDialogsLeftOpen(before);
    return 0;
}
