// The search-patterns dialog of a field: the patterns and replacements in
// the Windows code page while shown, the check of the patterns on OK and
// the reference page on regular expressions.
#include "SOURCE/imex/ImexRegexDlg.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexCtls.h"
#include "SOURCE/imex/ImexFld.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "platform/kit/KitConst.h"
#include "platform/os/Process.h"

#include <cstdlib>
#include <string>

using namespace imexctl;
using namespace imexopt;

namespace {

constexpr int kPatternCtl = 253;
constexpr int kReplacementCtl = 254;
constexpr int kRegexSwitch = 136;
constexpr int kReferenceBtn = 100;
constexpr int kTextLimit = int(FOPT_PATTERN_SIZE) - 1;
constexpr const char* kReferencePage = "https://www.pcre.org/current/doc/html/pcre2pattern.html";

int PatternId(int i)
{
    return kPatternCtl + 2 * i;
}

int ReplacementId(int i)
{
    return kReplacementCtl + 2 * i;
}

std::string ShownText(const unsigned char* Block, int At)
{
    std::string text = imexrec::GetText(Block, At, FOPT_PATTERN_SIZE);
    OemUmlautsToAnsi(text.data());
    return text;
}

void StoreText(unsigned char* Block, int At, std::string Text)
{
    AnsiUmlautsToOem(Text.data());
    imexrec::PutText(Block, At, FOPT_PATTERN_SIZE, Text.c_str());
}

int PatternAt(int i)
{
    return FOPT_PATTERNS_AT + i * int(FOPT_PATTERN_SIZE);
}

int ReplacementAt(int i)
{
    return FOPT_REPLACEMENTS_AT + i * int(FOPT_PATTERN_SIZE);
}

void Fill(WINDOW Win, const unsigned char* Block)
{
    for (int i = 0; i < FOPT_PATTERN_COUNT; ++i) {
        for (const auto& [id, at] : {std::pair{PatternId(i), PatternAt(i)}, std::pair{ReplacementId(i), ReplacementAt(i)}}) {
            SetText(Win, id, ShownText(Block, at));
            if (const WINDOW c = Ctl(Win, id); c != NULL_WIN)
                SetEditTextLimit(c, kTextLimit);
        }
    }
    SetCheck(Win, kRegexSwitch, imexrec::GetI16(Block, FOPT_REGEX_AT) != 0);
}

void UpdateEnabled(WINDOW Win)
{
    for (int i = 0; i < FOPT_PATTERN_COUNT; ++i)
        EnableCtls(Win, !Text(Win, PatternId(i)).empty(), {ReplacementId(i)});
    EnableCtls(Win, Checked(Win, kRegexSwitch), {90, 91, 92, kReferenceBtn});
}

// With the switch on the first pattern that does not compile gets the
// focus and the message; true when all may be stored.
bool PatternsValid(WINDOW Win)
{
    if (!Checked(Win, kRegexSwitch))
        return true;
    for (int i = 0; i < FOPT_PATTERN_COUNT; ++i) {
        const std::string pattern = Text(Win, PatternId(i));
        if (pattern.empty() || CheckRegEx(pattern.c_str()))
            continue;
        if (const WINDOW c = Ctl(Win, PatternId(i)); c != NULL_WIN)
            xvt_scr_set_focus_vobj(c);
        MessageDlog("Invalid Regular Expression \"%s\"", pattern.c_str());
        return false;
    }
    return true;
}

void Store(WINDOW Win, unsigned char* Block)
{
    for (int i = 0; i < FOPT_PATTERN_COUNT; ++i) {
        StoreText(Block, PatternAt(i), Text(Win, PatternId(i)));
        StoreText(Block, ReplacementAt(i), Text(Win, ReplacementId(i)));
    }
    imexrec::PutI16(Block, FOPT_REGEX_AT, Checked(Win, kRegexSwitch) ? 1 : 0);
}

// The reference page opens in the desktop's browser; the address is one
// argument of its own and no shell sees it.
void OpenReferencePage()
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(display && *display) && !(wayland && *wayland)) {
        TraceMsg(0, "ImexRegexDlg: no display, \"%s\" is not shown\n", kReferencePage);
        return;
    }
    std::string error;
    if (os::StartProcess({"xdg-open", kReferencePage}, {}, &error) < 0)
        TraceMsg(0, "ImexRegexDlg: \"%s\" cannot be shown: %s\n", kReferencePage, error.c_str());
}

long RegexEvents(WINDOW Win, EVENT* Ev)
{
    auto* block = reinterpret_cast<unsigned char*>(xvt_vobj_get_data(Win));
    if (!block)
        return 0;
    if (Ev->type == E_CREATE) {
        Fill(Win, block);
        UpdateEnabled(Win);
    } else if (Ev->type == E_CLOSE) {
        gDlgData.Result = CTL_CANCEL;
        xvt_vobj_destroy(Win);
    } else if (Ev->type == E_CONTROL) {
        const int id = Ev->v.ctl.id;
        if (id == CTL_CANCEL || (id == CTL_OK && PatternsValid(Win))) {
            if (id == CTL_OK)
                Store(Win, block);
            gDlgData.Result = id;
            xvt_vobj_destroy(Win);
            return 1;
        }
        if (id == kRegexSwitch)
            SetCheck(Win, id, !Checked(Win, id));
        else if (id == kReferenceBtn)
            OpenReferencePage();
        UpdateEnabled(Win);
    }
    return 1;
}

} // namespace

int RunImexRegexDlog(unsigned char* FldOptions)
{
    if (!FldOptions)
        return -1;
    const int code = RunImexModal(IMEX_REGEX_DLG, RegexEvents, FldOptions);
    return code < 0 ? -1 : code == CTL_OK ? 1 : 0;
}
