// The style list in its list dialog: opening it, the check boxes that
// switch the styles' usable flags, the value field of the selected style
// shown in the dialog, button 21 that adds a colour style, and a new entry
// whose style dialog is not confirmed removed again. Also the automatic
// style of a table editor column.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/conflists/StyleDlog.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/DbFldStyle.h"
#include "SOURCE/styles/StyleList.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kCtlInfo = 14;
constexpr int kCtlList = 10;
constexpr int kCtlCheckList = 17;
constexpr int kCtlFilter = 25;
constexpr int kCtlNewColor = 21;
// Title of button 21: a separator, a new unnamed colour style.
constexpr int kTxtNewColor = 2733;
// Place of button 21 below the list's own buttons, when the dialog's
// template has none.
constexpr RCT kNewColorRect{250, 320, 274, 410};

} // namespace

int CStyleMngr::IsChecked(int i) const
{
    const CStyle* style = Style(i);
    return style ? style->mUsable : 0;
}

void CStyleMngr::SetChecked(int i, int state)
{
    if (CStyle* style = Style(i))
        style->SetUsable(state);
}

int CStyleMngr::EditEntry(int i)
{
    if (i < 0 || i >= Count()) {
        AssertFailed("i >= 0 && i < Count()", __FILE__, __LINE__);
        return 0;
    }
    return EditStyle(Style(i)) ? 1 : 0;
}

int CStyleMngr::EditNewEntry(int i)
{
    if (CStyle* style = Style(i))
        style->mActive = 0;
    const int confirmed = EditEntry(i) == 1;
    if (!confirmed && i >= 0 && i < Count())
        DeleteEntry(i);
    return confirmed ? 0 : -1;
}

void CStyleMngr::OnDlogEvent(WINDOW dlg, const EVENT* ev, int selNo)
{
    if (!ev)
        return;
    const bool create = ev->type == E_CREATE;
    if (create) {
        char title[128];
        LoadResString(kTxtNewColor, title, sizeof title);
        OemUmlautsToAnsi(title);
        if (!xvt_win_get_ctl(dlg, kCtlNewColor))
            xvt_ctl_create(WC_PUSHBUTTON, &kNewColorRect, "", dlg, 0, kCtlNewColor);
        if (WINDOW button = xvt_win_get_ctl(dlg, kCtlNewColor))
            xvt_vobj_set_title(button, title);
        ShowCtls(dlg, 1, {5, 6, 7, 11, kCtlNewColor});
    }
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : -1;
    const int listId = xvt_win_get_ctl(dlg, kCtlCheckList) ? kCtlCheckList : kCtlList;
    if (!create && id != listId && id != kCtlFilter)
        return;
    char text[160] = "";
    if (selNo >= 0 && selNo < Count() && !StyleFieldText(text, sizeof text, selNo))
        text[0] = 0;
    if (WINDOW info = xvt_win_get_ctl(dlg, kCtlInfo))
        SetCtlText(info, text);
}

int CStyleMngr::OpenListDlog()
{
    CStyleList list(*this);
    return list.Run();
}

int CStyleMngr::AddColorEntry()
{
    std::unique_ptr<CStyle> style = NewStyle(COLORSTYLE);
    if (!style)
        return -1;
    style->mName[0] = 0;
    (void)AppendStyle(std::move(style));
    return Count() - 1;
}

int CStyleMngr::AutoStyleFor(int16_t mngr, int16_t fldNo)
{
    const CKyxObjArr* arr = gNetzMngr && mngr >= 1 && mngr <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(uint16_t(mngr)) : nullptr;
    char name[sizeof CStyle::mName];
    std::snprintf(name, sizeof name, "<AUTO> %s", arr && arr->Name() ? arr->Name() : "");
    int i = 0;
    while (i < Count() && std::strcmp(Name(i), name) != 0)
        ++i;
    if (i == Count() && NewEntry(name, 0) != 0)
        return -1;
    auto* style = dynamic_cast<CDbFldStyle*>(Style(i));
    if (!style)
        return -1;
    style->SetMngrFld(mngr, fldNo);
    (void)EditEntry(i);
    gSubWinMgr.UpdateSubs(LEGENDWIN);
    return i;
}

void AutoStyleFromEditor()
{
    // The table editor's windows are not offered by this program yet, so
    // there is never a front editor to take the column from.
    AssertFailed("EdiFrontWin()", __FILE__, __LINE__);
}
