// The start dialog of a run: the description of the run and the choices
// that hold for the later runs of the program run.
#include "SOURCE/imex/ImexStartDlg.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexCtls.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "platform/kit/KitConst.h"

#include <cstring>
#include <string>

using namespace imexctl;

namespace {

constexpr int kTxtBadAddress = 3425;

enum : int {
    kDescription = 6001,
    kEmail = 6010,
    kUnattended = 6011,
    kKeepFile = 6012,
    kAddress = 1548,
    kChoiceFirst = 2001,
    kChoiceLast = 2003,
};

struct StartDlg {
    const char* Text;
    bool AllowKeepFile;
    bool AllowFieldList;
};

// The description with every line break as CR LF.
std::string WithCrLf(const char* Text)
{
    std::string out;
    for (const char* p = Text ? Text : ""; *p; ++p) {
        if (*p == '\r')
            continue;
        if (*p == '\n')
            out += '\r';
        out += *p;
    }
    return out;
}

std::string OemToAnsi(const char* Oem)
{
    std::string s(Oem);
    OemUmlautsToAnsi(s.data());
    return s;
}

void Fill(WINDOW Win, const StartDlg& D)
{
    SetText(Win, kDescription, WithCrLf(D.Text));
    SetCheck(Win, kUnattended, gImExStartUnattended != 0);
    SetCheck(Win, kEmail, gOptnTool.SendStatusEmail != 0);
    SetCheck(Win, kKeepFile, D.AllowKeepFile && gImExFileSelectMode != 0);
    SetText(Win, kAddress, OemToAnsi(gOptnTool.EmailAdress));
    if (const WINDOW c = Ctl(Win, kAddress); c != NULL_WIN)
        SetEditTextLimit(c, int(sizeof gOptnTool.EmailAdress) - 1);
    CheckRadioRange(Win, kChoiceFirst + gImExFieldListChoice, kChoiceFirst, kChoiceLast);
}

void UpdateEnabled(WINDOW Win, const StartDlg& D)
{
    const bool unattended = Checked(Win, kUnattended);
    EnableCtls(Win, unattended, {kEmail});
    EnableCtls(Win, unattended && Checked(Win, kEmail), {kAddress});
    EnableCtls(Win, D.AllowKeepFile, {kKeepFile});
    EnableCtls(Win, D.AllowFieldList, {kChoiceFirst, kChoiceFirst + 1, kChoiceLast});
}

int ChosenFieldList(WINDOW Win)
{
    for (int id = kChoiceFirst; id <= kChoiceLast; ++id)
        if (Checked(Win, id))
            return id - kChoiceFirst;
    return 0;
}

// OK: a mail address is needed only while the e-mail is sent; a wrong one
// gets the focus and the dialog stays. True when the choices were stored.
bool OkAccepted(WINDOW Win, const StartDlg& D)
{
    const bool unattended = Checked(Win, kUnattended);
    const bool email = unattended && Checked(Win, kEmail);
    std::string address = Text(Win, kAddress);
    if (email && !IsMailAddress(address.c_str())) {
        if (const WINDOW c = Ctl(Win, kAddress); c != NULL_WIN)
            xvt_scr_set_focus_vobj(c);
        MessageDlog(GetStr1(kTxtBadAddress), address.c_str());
        return false;
    }
    address.resize(sizeof gOptnTool.EmailAdress - 1 < address.size() ? sizeof gOptnTool.EmailAdress - 1
                                                                       : address.size());
    AnsiUmlautsToOem(address.data());
    std::memset(gOptnTool.EmailAdress, 0, sizeof gOptnTool.EmailAdress);
    std::memcpy(gOptnTool.EmailAdress, address.data(), address.size());
    gOptnTool.SendStatusEmail = email ? 1 : 0;
    gImExStartUnattended = unattended ? 1 : 0;
    if (D.AllowKeepFile)
        gImExFileSelectMode = Checked(Win, kKeepFile) ? (gImExFileSelectMode == 2 ? 2 : 1) : 0;
    if (D.AllowFieldList)
        gImExFieldListChoice = ChosenFieldList(Win);
    return true;
}

long StartEvents(WINDOW Win, EVENT* Ev)
{
    auto* D = reinterpret_cast<StartDlg*>(xvt_vobj_get_data(Win));
    if (!D)
        return 0;
    if (Ev->type == E_CREATE) {
        Fill(Win, *D);
        UpdateEnabled(Win, *D);
    } else if (Ev->type == E_CLOSE) {
        gDlgData.Result = CTL_CANCEL;
        xvt_vobj_destroy(Win);
    } else if (Ev->type == E_CONTROL) {
        const int id = Ev->v.ctl.id;
        if (id == CTL_CANCEL || (id == CTL_OK && OkAccepted(Win, *D))) {
            gDlgData.Result = id;
            xvt_vobj_destroy(Win);
            return 1;
        }
        if (id == kUnattended || id == kEmail || id == kKeepFile)
            SetCheck(Win, id, !Checked(Win, id));
        else if (id >= kChoiceFirst && id <= kChoiceLast)
            CheckRadioRange(Win, id, kChoiceFirst, kChoiceLast);
        UpdateEnabled(Win, *D);
    }
    return 1;
}

} // namespace

bool IsMailAddress(const char* Address)
{
    return Address && std::strchr(Address, '@') && std::strchr(Address, '.');
}

bool AskRunStart(const char* Text, int AllowKeepFile, int AllowFieldList, int ConfIndex)
{
    if (gImExStartUnattended || gBatchMode != 0 || gUnattendedRun != 0)
        return true;
    StartDlg data{Text, AllowKeepFile != 0, AllowFieldList != 0 && ConfIndex >= 0};
    return RunImexModal(IMEX_START_DLG, StartEvents, &data) == CTL_OK;
}
