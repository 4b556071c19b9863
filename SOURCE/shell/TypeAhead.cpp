// Input helpers of lists and edit fields: the type-ahead search in lists
// and combo boxes, and arrow keys that step an edit field's companion.
#include "SOURCE/shell/NativeMsgHook.h"

#include "SOURCE/base/Assert.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

inline constexpr long long kTypeAheadPause = 600; // ms
inline constexpr size_t kMaxPattern = 255;
inline constexpr int kCompanionOffset = 2000;

struct TypeAheadState {
    std::string Pattern; // upper case
    long long Last = 0;
    WINDOW Win = NULL_WIN;
};

TypeAheadState& State()
{
    static TypeAheadState state;
    return state;
}

char Upper(char c)
{
    return char(std::toupper(static_cast<unsigned char>(c)));
}

// Single-selection list boxes and combo boxes the program does not draw.
bool TakesPart(WINDOW ctl)
{
    const long flags = kit::GetWindowFlags(ctl);
    switch (xvt_vobj_get_type(ctl)) {
    case WC_LBOX: return (flags & kit::CTL_FLAG_MULTI_SELECT) == 0;
    case WC_LISTBUTTON:
    case WC_LISTEDIT: return (flags & kit::CTL_FLAG_OWNER_DRAWN) == 0 && !kit::IsCheckList(ctl);
    default: return false;
    }
}

// The line to select for the pattern: the first that begins with it, else
// the one holding it at the smallest position (the first of equals); -1
// for none. -2 when a line is too long for the search.
int FindLine(WINDOW ctl, const std::string& pattern)
{
    int best = -1;
    size_t bestPos = std::string::npos;
    const int count = xvt_list_count_all(ctl);
    for (int i = 0; i < count; ++i) {
        char buf[kMaxPattern + 1] = {};
        if (xvt_list_get_elt(ctl, i, buf, sizeof buf) == nullptr)
            continue;
        if (std::strlen(buf) >= kMaxPattern) {
            ZLX_ASSERT(std::strlen(buf) < kMaxPattern);
            return -2;
        }
        std::string text(buf);
        for (char& c : text)
            c = Upper(c);
        const size_t pos = text.find(pattern);
        if (pos == 0)
            return i;
        if (pos != std::string::npos && pos < bestPos) {
            bestPos = pos;
            best = i;
        }
    }
    return best;
}

} // namespace

int TypeAheadSelect(WINDOW ctl, int ch)
{
    auto& s = State();
    const long long now = kit::ClockNow();
    if (now - s.Last > kTypeAheadPause || ctl != s.Win)
        s.Pattern.clear();
    if (ch == ' ' && s.Pattern.empty())
        return 1;
    if (s.Pattern.size() < kMaxPattern)
        s.Pattern += Upper(char(ch));
    s.Last = now;
    s.Win = ctl;
    if (s.Pattern.size() == 1 || ctl == NULL_WIN || !TakesPart(ctl))
        return 1;
    const int line = FindLine(ctl, s.Pattern);
    if (line == -2)
        return 1;
    if (line >= 0)
        SelectListItemAndNotify(ctl, line);
    return 0;
}

void SelectListItemAndNotify(WINDOW ctl, int index)
{
    const int count = xvt_list_count_all(ctl);
    for (int i = 0; i < count; ++i)
        if (i != index)
            xvt_list_set_sel(ctl, i, false);
    xvt_list_set_sel(ctl, index, true);
    const WINDOW parent = xvt_vobj_get_parent(ctl);
    if (parent == NULL_WIN)
        return;
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(kit::ControlIdOf(ctl));
    ev.v.ctl.ci.type = xvt_vobj_get_type(ctl);
    ev.v.ctl.ci.win = ctl;
    xvt_win_dispatch_event(parent, &ev);
}

int StepCompanionCtl(int key, WINDOW ctl)
{
    if ((key != kit::VK_UP && key != kit::VK_DOWN) || ctl == NULL_WIN || xvt_vobj_get_type(ctl) != WC_EDIT)
        return 0;
    const WINDOW parent = xvt_vobj_get_parent(ctl);
    const int companionId = kit::ControlIdOf(ctl) + kCompanionOffset;
    const WINDOW companion = parent != NULL_WIN ? xvt_win_get_ctl(parent, companionId) : NULL_WIN;
    if (companion == NULL_WIN)
        return 0;
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(companionId);
    ev.v.ctl.ci.type = xvt_vobj_get_type(companion);
    ev.v.ctl.ci.win = companion;
    ev.v.ctl.ci.v.scroll.what = key == kit::VK_UP ? SC_LINE_UP : SC_LINE_DOWN;
    xvt_win_dispatch_event(parent, &ev);
    return 1;
}
