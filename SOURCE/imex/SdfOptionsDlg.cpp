// The SDF options dialog: the switches of the global run options, the
// element type of a one-type export and the type it is written as, with
// the checks of OK.
#include "SOURCE/imex/SdfOptionsDlg.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ObjTypeList.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/imex/ImexCtls.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/HtmlHelp.h"
#include "platform/kit/KitConst.h"

using namespace imexctl;

namespace {

constexpr int kHelpContext = 412750;
constexpr int kTxtNoSdfType = 3872;
constexpr int kTxtNoHeader = 3444;


enum : int {
    kAllTypes = 2101,
    kOneType = 2102,
    kTypeList = 6100,
    kAsOther = 2010,
    kOtherList = 6101,
    kFixedColumns = 2201,
    kDelimited = 2202,
    kDecimalPoint = 2205,
    kDecimalComma = 2206,
    kWriteHeader = 2020,
    kListedOnly = 2021,
    kDrawingObjs = 2022,
    kTableTypes = 2025,
    kHelp = 51,
};

// The check boxes and the switch each one edits.
struct CheckSwitch {
    int Id;
    int At;
};
constexpr CheckSwitch kChecks[] = {
    {kAsOther, SDF_AS_OTHER_TYPE_AT},   {kWriteHeader, SDF_WRITE_HEADER_AT}, {kListedOnly, SDF_LISTED_ONLY_AT},
    {kDrawingObjs, SDF_DRAWING_OBJS_AT}, {kTableTypes, SDF_TABLE_TYPES_AT},
};

struct SdfDlg {
    int ForConfig;
};

int Switch(int At)
{
    return gIMEXRunOptions.Get(At);
}

void Fill(WINDOW Win, const SdfDlg& D)
{
    int typ = Switch(SDF_TYPE_AT);
    if (typ == 0)
        if (CEdiWin* edi = GetCurEdiWin())
            typ = edi->ObjType();
    const uint32_t flags = D.ForConfig ? 0 : OTL_OPEN_TABLE;
    FillObjTypeList(Ctl(Win, kTypeList), typ, flags);
    FillObjTypeList(Ctl(Win, kOtherList), Switch(SDF_OTHER_TYPE_AT), flags | OTL_SECOND_TABLE);
    const bool one = Switch(SDF_ONE_TYPE_AT) != 0;
    CheckRadioPair(Win, one ? kOneType : kAllTypes, kAllTypes, kOneType);
    CheckRadioPair(Win, Switch(SDF_DELIMITED_AT) ? kDelimited : kFixedColumns, kFixedColumns, kDelimited);
    CheckRadioPair(Win, Switch(SDF_DECIMAL_COMMA_AT) ? kDecimalComma : kDecimalPoint, kDecimalPoint,
                   kDecimalComma);
    for (const CheckSwitch& c : kChecks)
        SetCheck(Win, c.Id, Switch(c.At) != 0);
}

void UpdateEnabled(WINDOW Win)
{
    const bool one = Checked(Win, kOneType);
    EnableCtls(Win, one, {kTypeList, kAsOther});
    EnableCtls(Win, one && Checked(Win, kAsOther), {kOtherList});
}

void Store(WINDOW Win)
{
    IMEXRunOptions& o = gIMEXRunOptions;
    o.Set(SDF_ONE_TYPE_AT, Checked(Win, kOneType));
    o.Set(SDF_TYPE_AT, GetListSelId(Ctl(Win, kTypeList)));
    o.Set(SDF_OTHER_TYPE_AT, GetListSelId(Ctl(Win, kOtherList)));
    o.Set(SDF_DELIMITED_AT, Checked(Win, kDelimited));
    o.Set(SDF_DECIMAL_COMMA_AT, Checked(Win, kDecimalComma));
    for (const CheckSwitch& c : kChecks)
        o.Set(c.At, Checked(Win, c.Id));
}

// A chosen type that takes no part: its list gets the focus, text 3872.
bool TypeRefused(WINDOW Win, int List, int Typ)
{
    if (IsSDFElementType(Typ, 0))
        return false;
    if (const WINDOW c = Ctl(Win, List); c != NULL_WIN)
        xvt_scr_set_focus_vobj(c);
    MessageDlogTxt(kTxtNoSdfType);
    return true;
}

// OK: the controls are stored, then checked; 1 when the dialog may close.
bool OkAccepted(WINDOW Win)
{
    Store(Win);
    const IMEXRunOptions& o = gIMEXRunOptions;
    if (o.Get(SDF_ONE_TYPE_AT)) {
        if (TypeRefused(Win, kTypeList, o.Get(SDF_TYPE_AT)))
            return false;
        if (o.Get(SDF_AS_OTHER_TYPE_AT) && TypeRefused(Win, kOtherList, o.Get(SDF_OTHER_TYPE_AT)))
            return false;
    }
    return o.Get(SDF_WRITE_HEADER_AT) || AskOkCancelTxt(kTxtNoHeader) == 1;
}

long SdfEvents(WINDOW Win, EVENT* Ev)
{
    auto* D = reinterpret_cast<SdfDlg*>(xvt_vobj_get_data(Win));
    if (!D)
        return 0;
    if (Ev->type == E_CREATE) {
        Fill(Win, *D);
        UpdateEnabled(Win);
    } else if (Ev->type == E_CLOSE) {
        gDlgData.Result = CTL_CANCEL;
        xvt_vobj_destroy(Win);
    } else if (Ev->type == E_CONTROL) {
        const int id = Ev->v.ctl.id;
        if (id == CTL_CANCEL || (id == CTL_OK && OkAccepted(Win))) {
            gDlgData.Result = id;
            xvt_vobj_destroy(Win);
            return 1;
        }
        if (id == kAllTypes || id == kOneType)
            CheckRadioPair(Win, id, kAllTypes, kOneType);
        else if (id == kFixedColumns || id == kDelimited)
            CheckRadioPair(Win, id, kFixedColumns, kDelimited);
        else if (id == kDecimalPoint || id == kDecimalComma)
            CheckRadioPair(Win, id, kDecimalPoint, kDecimalComma);
        else if (id == kHelp)
            (void)ShowHtmlHelp();
        else
            for (const CheckSwitch& c : kChecks)
                if (c.Id == id)
                    SetCheck(Win, id, !Checked(Win, id));
        UpdateEnabled(Win);
    }
    return 1;
}

} // namespace

int SDFExportDialog(int ForConfig)
{
    SdfDlg data{ForConfig};
    const int help = gApplState.HelpContext;
    gApplState.HelpContext = kHelpContext;
    const int code = RunImexModal(SDF_OPTIONS_DLG, SdfEvents, &data);
    gApplState.HelpContext = help;
    if (code != CTL_OK)
        return code < 0 ? -1 : 0;
    if (!ForConfig)
        (void)RunIMEXConfig(-1, 0, nullptr);
    return 1;
}
