// The option dialogs of configurations, tables and fields: one table of
// controls and record places per dialog, shown on creation and stored
// back on OK.
#include "SOURCE/imex/ImexOptionDlgs.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexFldChooser.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexRegexDlg.h"
#include "SOURCE/imex/ImexSubDialogs.h"
#include "SOURCE/imex/ImexSummaries.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <span>
#include <string>

using namespace imexrec;

namespace {

enum class Kind { Check, Float, Short, Text };

// One control and the place of its value in the block.
struct OptionCtl {
    int Id;
    int At;
    Kind Type;
    size_t Width = 0;
};

constexpr OptionCtl kNetCtls[] = {
    {103, IMEXNET_INFLOWMARKS_AT, Kind::Check},   {508, IMEXNET_HIPOL_ON_AT, Kind::Check},
    {507, IMEXNET_DISTRIB_ON_AT, Kind::Check},    {506, IMEXNET_NETREDUCT_ON_AT, Kind::Check},
    {505, IMEXNET_CHECKS_ON_AT, Kind::Check},     {501, IMEXNET_POSTPROCESS_AT, Kind::Check},
    {504, IMEXNET_ASSIGN_ON_AT, Kind::Check},     {510, IMEXNET_DIRECTFILES_AT, Kind::Check},
    {509, IMEXNET_RETURNNET_ON_AT, Kind::Check},  {511, IMEXNET_DISTRIB2_ON_AT, Kind::Check},
    {107, IMEXNET_WITHOUTIDS_AT, Kind::Check},    {105, IMEXNET_ORIENT_AT, Kind::Check},
    {102, IMEXNET_ORIENT_TOL_AT, Kind::Float},    {106, IMEXNET_SYNCBYNAME_AT, Kind::Check},
};

constexpr OptionCtl kTableCtls[] = {
    {110, 0, Kind::Check},     {111, 36, Kind::Check},    {112, 38, Kind::Check},    {113, 1780, Kind::Check},
    {109, 1782, Kind::Check},  {114, 1784, Kind::Check},  {6301, 1786, Kind::Short}, {6302, 1788, Kind::Short},
    {6303, 1790, Kind::Short},
};

constexpr OptionCtl kFldCtls[] = {
    {250, 0, Kind::Text, 16},  {251, 16, Kind::Text, 16}, {133, 32, Kind::Check},    {134, 34, Kind::Check},
    {103, 36, Kind::Float},    {252, 40, Kind::Text, 16}, {135, 56, Kind::Check},    {136, 58, Kind::Check},
    {138, 1084, Kind::Check},  {139, 1086, Kind::Check},  {140, 1088, Kind::Text, 32}, {137, 1120, Kind::Check},
    {104, 1124, Kind::Float},
};

// The date format shown for an empty one.
constexpr const char* kDefaultDateFormat = "DD.MM.YYYY HH:UU:SS";

// What one open option dialog edits.
struct OptionDlg {
    unsigned char* Block;
    std::span<const OptionCtl> Ctls;
    int ResNo;
    int ConfKind = -1;
    CIMEXTableDef* Fields = nullptr;
    // A field was chosen in the search-field chooser of the table options.
    bool SearchFldChosen = false;
};

constexpr int kTableCondsButton = 6200;


WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

bool Checked(WINDOW Win, int Id)
{
    return xvt_ctl_is_checked(Ctl(Win, Id));
}

// The repeat switch and its numbers with their labels and spin buttons.
constexpr int kRepeatCtls[] = {114, 1114, 7301, 7302, 7303, 6301, 6302, 6303, 6401, 6402, 6403};

// Only text and dBASE configurations repeat a table along its fields.
void ShowRepeatForKind(WINDOW Win, int ConfKind)
{
    const bool shown = ConfKind == IMEXKIND_TEXT || ConfKind == IMEXKIND_DBF;
    for (int id : kRepeatCtls)
        if (const WINDOW w = Ctl(Win, id))
            xvt_vobj_set_visible(w, shown);
}

void Show(WINDOW Win, const OptionCtl& c, const unsigned char* block, int resNo)
{
    const WINDOW w = Ctl(Win, c.Id);
    switch (c.Type) {
    case Kind::Check:
        xvt_ctl_set_checked(w, GetI16(block, c.At) != 0);
        break;
    case Kind::Float:
        SetCtlFloat(w, GetF32(block, c.At));
        break;
    case Kind::Short:
        // The repeat numbers show 1 while they are 0.
        SetCtlInt(w, c.Id >= 6301 && c.Id <= 6303 && GetI16(block, c.At) == 0 ? 1 : GetI16(block, c.At));
        break;
    case Kind::Text: {
        // Stored in the OEM code page, shown in the Windows one.
        std::string text = GetText(block, c.At, c.Width);
        OemUmlautsToAnsi(text.data());
        if (resNo == IMEX_FLDOPTIONS_DLG && c.Id == 140 && text.empty())
            text = kDefaultDateFormat;
        SetCtlText(w, text);
        break;
    }
    }
}

// The date format is stored unless the date switch is off and the text is
// the one shown for an empty format.
bool KeepsDateFormat(WINDOW Win, const OptionCtl& c, int resNo, const std::string& text)
{
    return resNo == IMEX_FLDOPTIONS_DLG && c.Id == 140 && text == kDefaultDateFormat && !Checked(Win, 139);
}

void Store(WINDOW Win, const OptionCtl& c, unsigned char* block, int resNo)
{
    const WINDOW w = Ctl(Win, c.Id);
    switch (c.Type) {
    case Kind::Check:
        PutI16(block, c.At, xvt_ctl_is_checked(w) ? 1 : 0);
        break;
    case Kind::Float:
        PutF32(block, c.At, float(GetCtlDouble(w)));
        break;
    case Kind::Short:
        PutI16(block, c.At, int(GetCtlLong(w)));
        break;
    case Kind::Text: {
        std::string text = CtlText(w);
        if (KeepsDateFormat(Win, c, resNo, text))
            break;
        AnsiUmlautsToOem(text.data());
        PutText(block, c.At, c.Width, text.c_str());
        break;
    }
    }
}

// The controls that follow a check box of the dialog.
void UpdateEnabled(WINDOW Win, const OptionDlg& D)
{
    if (D.ResNo == IMEX_NETOPTIONS_DLG) {
        const bool notText = GetI16(D.Block, IMEXCONF_KIND_AT) != IMEXKIND_TEXT;
        EnableCtls(Win, Checked(Win, 501), {504, 506, 507, 508, 509, 511, IMEX_REORG_BUTTON});
        EnableCtls(Win, Checked(Win, 504), {IMEX_ASSIGN_BUTTON});
        EnableCtls(Win, Checked(Win, 506), {IMEX_NETREDUCT_BUTTON});
        EnableCtls(Win, Checked(Win, 508), {IMEX_HIPOL_BUTTON});
        EnableCtls(Win, Checked(Win, 509), {IMEX_RETURNNET_BUTTON});
        EnableCtls(Win, Checked(Win, 105), {102});
        EnableCtls(Win, notText, {106});
        EnableCtls(Win, notText && Checked(Win, 106), {107});
    } else if (D.ResNo == IMEX_TABLEOPTIONS_DLG) {
        EnableCtls(Win, Checked(Win, 109) && Checked(Win, 113), {110, IMEX_FLD_CHOOSER});
        EnableCtls(Win, D.Fields && (Checked(Win, 111) || Checked(Win, 112)), {kTableCondsButton});
        EnableCtls(Win, Checked(Win, 114), {6301, 6302, 6303, 6401, 6402, 6403});
    } else if (D.ResNo == IMEX_FLDOPTIONS_DLG) {
        EnableCtls(Win, Checked(Win, 134), {252});
        EnableCtls(Win, Checked(Win, 139), {140});
    }
}

// The element type whose fields the search-field chooser offers, 0 without
// a field list.
int ChooserTyp(const OptionDlg& D)
{
    return D.Fields ? D.Fields->Typ() : 0;
}

// The table options keep the search field's reference (name and field
// number) beside their switches; only a choice made in the chooser
// replaces it, so a stored name the table lacks survives an OK.
void StoreSearchFld(WINDOW Win, const OptionDlg& D)
{
    if (D.ResNo == IMEX_TABLEOPTIONS_DLG && D.SearchFldChosen)
        TakeImexFldChooser(Win, ChooserTyp(D), D.Block + imexopt::TABOPT_SEARCHFLD_AT, true);
}

bool IsCheck(const OptionDlg& D, int Id)
{
    for (const OptionCtl& c : D.Ctls)
        if (c.Id == Id)
            return c.Type == Kind::Check;
    return false;
}

long OptionEvents(WINDOW Win, EVENT* Ev)
{
    auto* D = reinterpret_cast<OptionDlg*>(xvt_vobj_get_data(Win));
    if (!D)
        return 0;
    if (Ev->type == E_CREATE) {
        for (const OptionCtl& c : D->Ctls)
            Show(Win, c, D->Block, D->ResNo);
        if (D->ResNo == IMEX_TABLEOPTIONS_DLG) {
            ShowRepeatForKind(Win, D->ConfKind);
            ShowImexFldChooser(Win, ChooserTyp(*D), D->Block + imexopt::TABOPT_SEARCHFLD_AT);
        }
        UpdateEnabled(Win, *D);
    } else if (Ev->type == E_CLOSE) {
        gDlgData.Result = 2;
        xvt_vobj_destroy(Win);
    } else if (Ev->type == E_CONTROL) {
        const int id = Ev->v.ctl.id;
        if (id == CTL_OK || id == CTL_CANCEL) {
            if (id == CTL_OK) {
                for (const OptionCtl& c : D->Ctls)
                    Store(Win, c, D->Block, D->ResNo);
                StoreSearchFld(Win, *D);
            }
            gDlgData.Result = id;
            xvt_vobj_destroy(Win);
            return 1;
        }
        if (D->ResNo == IMEX_NETOPTIONS_DLG && RunImexSubDialog(id, D->Block) >= 0)
            return 1;
        if (D->ResNo == IMEX_FLDOPTIONS_DLG && id == IMEX_REGEX_BUTTON) {
            (void)RunImexRegexDlog(D->Block);
            return 1;
        }
        if (D->ResNo == IMEX_TABLEOPTIONS_DLG && id == kTableCondsButton && D->Fields) {
            (void)RunImexTableCondsDlog(D->Block, *D->Fields);
            return 1;
        }
        if (D->ResNo == IMEX_TABLEOPTIONS_DLG && id == IMEX_FLD_CHOOSER) {
            D->SearchFldChosen = true;
            return 1;
        }
        if (D->ResNo == IMEX_TABLEOPTIONS_DLG && id >= 6401 && id <= 6403) {
            SpinCtlValue(Win, Ev, id - 100, 1.0f);
            return 1;
        }
        if (IsCheck(*D, id))
            xvt_ctl_set_checked(Ctl(Win, id), !Checked(Win, id));
        UpdateEnabled(Win, *D);
    }
    return 1;
}

int RunOptions(int ResNo, unsigned char* Block, std::span<const OptionCtl> Ctls, int ConfKind = -1,
               CIMEXTableDef* Fields = nullptr)
{
    if (!Block)
        return -1;
    OptionDlg data{Block, Ctls, ResNo, ConfKind, Fields};
    const int code = RunImexModal(ResNo, OptionEvents, &data);
    return code < 0 ? -1 : code == 1 ? 1 : 0;
}

} // namespace

int RunImexModal(int ResNo, EVENT_HANDLER Handler, void* Data)
{
    gDlgData.Result = 2;
    const WINDOW Win = CreateResDlg(ResNo, WD_MODAL, EM_ALL, Handler, reinterpret_cast<long>(Data));
    if (Win == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return -1;
    }
    xvt_app_process_pending_events();
    if (xvt_vobj_is_valid(Win)) {
        TraceMsg(0, "Dialog %d: no user answers it; closed as cancelled\n", ResNo);
        EVENT cancel = MakeEvent(E_CONTROL);
        cancel.v.ctl.id = CTL_CANCEL;
        xvt_win_dispatch_event(Win, &cancel);
    }
    return gDlgData.Result;
}

int RunImexNetOptionsDlog(unsigned char* NetDesc)
{
    return RunOptions(IMEX_NETOPTIONS_DLG, NetDesc, kNetCtls);
}

int RunImexTableOptionsDlog(unsigned char* TableOptions, int ConfKind, CIMEXTableDef* Fields)
{
    return RunOptions(IMEX_TABLEOPTIONS_DLG, TableOptions, kTableCtls, ConfKind, Fields);
}

int RunImexFldOptionsDlog(unsigned char* FldOptions)
{
    return RunOptions(IMEX_FLDOPTIONS_DLG, FldOptions, kFldCtls);
}

void ShowImexFldSummary(WINDOW Win, const unsigned char* FldOptions)
{
    if (const WINDOW c = Ctl(Win, IMEX_FLDSUMMARY_CTL); c != NULL_WIN)
        SetCtlText(c, DescribeFldOptions(FldOptions, false));
}

void ShowImexTableSummary(WINDOW Win, const unsigned char* TableOptions, int Typ)
{
    if (const WINDOW c = Ctl(Win, IMEX_TABLESUMMARY_CTL); c != NULL_WIN)
        SetCtlText(c, DescribeSelection(TableOptions, Typ, false));
}

void FillImexNameList(WINDOW Win, int Id, const std::vector<std::string>* Names, const std::string& Sel)
{
    const WINDOW list = Ctl(Win, Id);
    xvt_list_clear(list);
    for (size_t i = 0; Names && i < Names->size(); ++i) {
        xvt_list_add(list, -1, (*Names)[i].c_str());
        if ((*Names)[i] == Sel)
            xvt_list_set_sel(list, int(i), true);
    }
}

std::string ImexSelectedLine(WINDOW Win, int Id)
{
    const WINDOW list = Ctl(Win, Id);
    char text[1100] = {};
    const int line = xvt_list_get_sel_index(list);
    return line >= 0 && xvt_list_get_elt(list, line, text, sizeof text) ? std::string(text) : std::string();
}
