// The conditions dialog 228 of a style: whether the style shows in the
// legend (25), its record filter switch (111) with the three filter
// conditions (112) and its layer filter text (210). OK and Apply write
// them into the style; Cancel and the close box leave it as it was.
#include "SOURCE/conflists/StyleDlog.h"

#include "SOURCE/conflists/DlgCtls.h"
#include "SOURCE/conflists/ModalResDlg.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/styles/DbFldStyle.h"
#include "SOURCE/styles/Style.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstdio>

namespace {

constexpr int kInLegend = 25;
constexpr int kFilter = 111;
constexpr int kConditions = 112;
constexpr int kLayerFilter = 210;

struct StyleCondState {
    CStyle* Style = nullptr;
    int Typ = 0;
    int WithFilter = 0;
    int Result = 2;
    WINDOW Win = NULL_WIN;
};
StyleCondState* sOpen = nullptr;

void UpdateEnabling(WINDOW win, const StyleCondState& st)
{
    EnableCtls(win, st.WithFilter, {kFilter});
    EnableCtls(win, st.WithFilter && dlgctl::Checked(win, kFilter), {kConditions});
}

void Create(WINDOW win, StyleCondState& st)
{
    st.Win = win;
    const auto* fld = dynamic_cast<const CDbFldStyle*>(st.Style);
    xvt_ctl_set_checked(dlgctl::Ctl(win, kInLegend), st.Style->mInLegend != 0);
    xvt_ctl_set_checked(dlgctl::Ctl(win, kFilter), fld && fld->mFilter != 0);
    char layers[sizeof st.Style->mLayerFilter + 1] = {};
    std::snprintf(layers, sizeof layers, "%.*s", int(sizeof st.Style->mLayerFilter), st.Style->mLayerFilter);
    xvt_vobj_set_title(dlgctl::Ctl(win, kLayerFilter), OemUmlautsToAnsi(layers));
    UpdateEnabling(win, st);
}

void Store(WINDOW win, StyleCondState& st)
{
    st.Style->mInLegend = dlgctl::Checked(win, kInLegend) ? 1 : 0;
    if (auto* fld = dynamic_cast<CDbFldStyle*>(st.Style))
        fld->mFilter = int16_t(dlgctl::Checked(win, kFilter) ? 1 : 0);
    char layers[sizeof st.Style->mLayerFilter] = {};
    xvt_vobj_get_title(dlgctl::Ctl(win, kLayerFilter), layers, sizeof layers);
    std::snprintf(st.Style->mLayerFilter, sizeof st.Style->mLayerFilter, "%s", AnsiUmlautsToOem(layers));
}

void Close(StyleCondState& st, int result)
{
    CloseModalResDlg(st, result);
}

long Events(WINDOW win, EVENT* ev)
{
    if (!sOpen)
        return 1;
    StyleCondState& st = *sOpen;
    if (ev->type == E_CREATE) {
        Create(win, st);
    } else if (ev->type == E_CLOSE) {
        Close(st, 2);
    } else if (ev->type == E_CONTROL) {
        const int id = ev->v.ctl.id;
        if (id == kInLegend || id == kFilter) {
            dlgctl::Toggle(win, id);
            UpdateEnabling(win, st);
        } else if (id == kConditions) {
            // The conditions are edited in the table editor's filter dialog.
            TraceMsg(0, "StyleCondDlog: the filter conditions of element type %d cannot be edited yet\n", st.Typ);
            MessageDlog("%s", "Die Filterbedingungen k\xF6nnen hier noch nicht bearbeitet werden.");
        } else if (id == CTL_OK || id == CTL_APPLY) {
            Store(win, st);
            Close(st, 1);
        } else if (id == CTL_CANCEL) {
            Close(st, 2);
        }
    }
    return 1;
}

} // namespace

WINDOW StyleCondDlogWin()
{
    return sOpen ? sOpen->Win : NULL_WIN;
}

int RunStyleCondDlog(CStyle* style, int typ, int withFilter)
{
    if (!style)
        return 0;
    StyleCondState st;
    st.Style = style;
    st.Typ = typ;
    st.WithFilter = withFilter;
    if (RunModalResDlg(sOpen, st, STYLE_COND_DLG_RES, Events, "StyleCondDlog", [&st] { Close(st, 2); }) != 0)
        return 0;
    return st.Result == 1 ? 1 : 0;
}
