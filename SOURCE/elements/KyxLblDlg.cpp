// Dialog 510 of a label: text, size, rotation, colour, bold, technical
// style, default or own font with the font chooser, project, the link
// line, and for a linked label the displayed field or removing the link.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ProjectLists.h"
#include "SOURCE/elements/KyxLbl.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/FontChooser.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kText = 10;
constexpr int kSize = 11;
constexpr int kRotation = 12;
constexpr int kColor = 13;
constexpr int kBold = 14;
constexpr int kTechnical = 15;
constexpr int kDefaultFont = 16;
constexpr int kOwnFont = 17;
constexpr int kFaceName = 18;
constexpr int kFontButton = 19;
constexpr int kFontGroup = 20;
constexpr int kProject = 21;
constexpr int kLinkLine = 23;
constexpr int kLinkDesc = 39;
constexpr int kFieldList = 40;
constexpr int kLinkDescLabel = 139;
constexpr int kFieldListLabel = 140;
constexpr int kLinkFrame = 141;
constexpr int kRemoveLink = 150;
constexpr int kUnitName = 211;
constexpr int kNoLink = 241;
constexpr int kSizeSpin = 311;
constexpr int kRotationSpin = 312;
constexpr int kColors = 16;
constexpr int kMaxText = 254;
constexpr int kTxtChooserTitle = 1364;
constexpr int kTxtRemoveLink = 3454;
constexpr uint32_t kUseFont = 1u << 5;
constexpr uint32_t kClientLine = 1u << 11;

// The dialog's working font, shown in control 18 and given to the label
// with the own font on OK; and the cancel flag.
LogFontRec sWorkFont;
int sCancelled = 0;

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

int IsChecked(WINDOW win, int id)
{
    WINDOW ctl = Ctl(win, id);
    return ctl && xvt_ctl_is_checked(ctl) ? 1 : 0;
}

void SetChecked(WINDOW win, int id, int on)
{
    if (WINDOW ctl = Ctl(win, id))
        xvt_ctl_set_checked(ctl, on != 0);
}

void SetText(WINDOW win, int id, const std::string& text)
{
    if (WINDOW ctl = Ctl(win, id))
        SetCtlText(ctl, text);
}

void ShowIfPresent(WINDOW win, int id, int on)
{
    if (WINDOW ctl = Ctl(win, id))
        xvt_vobj_set_visible(ctl, on != 0);
}

void EnableIfPresent(WINDOW win, int id, int on)
{
    if (WINDOW ctl = Ctl(win, id))
        xvt_vobj_set_enabled(ctl, on != 0);
}

int HasLayerColumn(CLblObj& lbl)
{
    CKyxDbObj* db = lbl.HasDB() ? lbl.DB() : nullptr;
    return db && db->FldNo("LAYER") > 0 ? 1 : 0;
}

int HasLink(CLblObj& lbl)
{
    return lbl.mLink.IsValid(nullptr, 1);
}

double Scale()
{
    return gWorldView.Scalx != 0 ? std::fabs(gWorldView.Scalx) : 1.0;
}

// The linked object's fields by their display names, as the field lists of
// the other element dialogs show them, with the linked field chosen.
void FillFieldList(CLblObj& lbl, WINDOW win)
{
    WINDOW list = Ctl(win, kFieldList);
    if (!list)
        return;
    CGraficObjwDB* target = lbl.mLink.Obj();
    if (!target || !target->HasDB()) {
        FreeListBoxData(list);
        xvt_list_clear(list);
        return;
    }
    FillFldListBox(list, target->MngrIndex(), &lbl.mLink.mFld, 0, 0);
    kit::SetEventHandler(list, FldListOwnerProc);
}

void Fill(CLblObj& lbl, WINDOW win)
{
    SetText(win, kText, lbl.Text());
    if (WINDOW ctl = Ctl(win, kText))
        SetEditTextLimit(ctl, kMaxText);
    char text[64];
    std::snprintf(text, sizeof text, "%f", double(lbl.mSize));
    SetText(win, kSize, text);
    std::snprintf(text, sizeof text, "%d", int(lbl.mRotation));
    SetText(win, kRotation, text);
    if (WINDOW list = Ctl(win, kColor)) {
        xvt_list_clear(list);
        for (int i = 1; i <= kColors; ++i)
            xvt_list_add(list, -1, std::to_string(i).c_str());
        xvt_list_set_sel(list, lbl.ColorNo(), true);
    }
    SetChecked(win, kBold, lbl.Bold());
    SetChecked(win, kTechnical, lbl.IsTechnical());
    SetChecked(win, kLinkLine, (lbl.mLblFlags & kClientLine) != 0);
    CheckRadioPair(win, lbl.HasOwnFont() ? kOwnFont : kDefaultFont, kDefaultFont, kOwnFont);
    SetText(win, kUnitName, GetLengthUnitName());
    sWorkFont = lbl.mpLogFont ? *lbl.mpLogFont : DefaultLabelFont();
    if (HasLayerColumn(lbl))
        if (WINDOW list = Ctl(win, kProject))
            FillProjectListForObj(list, &lbl);
    if (HasLink(lbl))
        FillFieldList(lbl, win);
}

// The enabled and shown state of the controls after every event.
void UpdateStates(CLblObj& lbl, WINDOW win)
{
    SetText(win, kFaceName, sWorkFont.faceName);
    const int technical = IsChecked(win, kTechnical);
    const int trueType = gOptnGraf.LblTrueType != 0;
    EnableIfPresent(win, kFaceName, !technical && IsChecked(win, kOwnFont) && trueType);
    EnableIfPresent(win, kFontButton, !technical && IsChecked(win, kOwnFont) && trueType);
    EnableIfPresent(win, kBold, !technical);
    for (int id : {kDefaultFont, kOwnFont, kFontGroup})
        EnableIfPresent(win, id, !technical && trueType);
    const int link = HasLink(lbl);
    if (link) {
        char desc[256] = {};
        SetText(win, kLinkDesc, lbl.mLink.Description(desc, sizeof desc));
    }
    for (int id : {kLinkDesc, kLinkDescLabel, kFieldList, kFieldListLabel})
        EnableIfPresent(win, id, link);
    for (int id : {kLinkFrame, kRemoveLink, kLinkLine})
        ShowIfPresent(win, id, link);
    ShowIfPresent(win, kNoLink, !link);
}

void ChooseFont(WINDOW win)
{
    WINDOW text = Ctl(win, kText);
    char title[512];
    std::snprintf(title, sizeof title, GetStr1(kTxtChooserTitle), text ? CtlText(text).c_str() : "");
    LogFontRec font = sWorkFont;
    font.weight = IsChecked(win, kBold) ? 700 : 400;
    WINDOW sizeCtl = Ctl(win, kSize);
    const double size = sizeCtl ? GetCtlDouble(sizeCtl) : 0.0;
    font.height = -std::max(1, int(size * Scale()));
    const int32_t startHeight = font.height;
    if (!ChooseFontDlog(win, &font, title))
        return;
    sWorkFont = font;
    if (font.weight > 599)
        SetChecked(win, kBold, 1);
    if (font.height != startHeight && sizeCtl) {
        char value[64];
        std::snprintf(value, sizeof value, "%f", -double(font.height) / Scale());
        SetCtlText(sizeCtl, value);
    }
}

void RemoveLink(CLblObj& lbl, WINDOW win)
{
    char desc[256] = {};
    lbl.mLink.Description(desc, sizeof desc);
    char question[512];
    std::snprintf(question, sizeof question, GetStr1(kTxtRemoveLink), desc);
    if (AskDlog(question, 1) != 1)
        return;
    lbl.Draw(1, 0);
    lbl.mLink = CClientIDEx();
    lbl.DropRect();
    lbl.Draw(0, 0);
    UpdateStates(lbl, win);
}

// OK and Apply: the project first (a refusal takes nothing), then every
// value of the dialog.
int Take(CLblObj& lbl, WINDOW win)
{
    if (HasLayerColumn(lbl))
        if (WINDOW list = Ctl(win, kProject); list && SetObjProjectFromList(list, &lbl, 1) != 0)
            return -1;
    if (WINDOW ctl = Ctl(win, kText))
        lbl.SetText(CtlText(ctl).c_str());
    // A decimal comma is read as the point it means.
    if (WINDOW ctl = Ctl(win, kSize))
        lbl.mSize = float(GetCtlDouble(ctl));
    if (WINDOW ctl = Ctl(win, kRotation))
        lbl.mRotation = int16_t(std::atoi(CtlText(ctl).c_str()));
    lbl.SetBold(IsChecked(win, kBold));
    lbl.mLblFlags = (lbl.mLblFlags & ~1u) | uint32_t(IsChecked(win, kTechnical));
    const int own = IsChecked(win, kOwnFont);
    lbl.mLblFlags = own ? (lbl.mLblFlags | kUseFont) : (lbl.mLblFlags & ~kUseFont);
    lbl.mLblFlags = IsChecked(win, kLinkLine) ? (lbl.mLblFlags | kClientLine) : (lbl.mLblFlags & ~kClientLine);
    if (own)
        lbl.SetLogFont(&sWorkFont);
    if (WINDOW list = Ctl(win, kColor)) {
        const int sel = xvt_list_get_sel_index(list);
        if (sel >= 0 && sel < kColors)
            lbl.SetColorNo(sel);
    }
    lbl.DropRect();
    if (HasLink(lbl))
        if (WINDOW list = Ctl(win, kFieldList); list && xvt_list_get_sel_index(list) >= 0) {
            CFldRef chosen;
            GetFldListSel(list, &chosen);
            if (chosen.Name()[0] != '\0')
                (void)lbl.mLink.SetFld(&lbl, chosen);
        }
    return 1;
}

} // namespace

int LblDlgCancelled()
{
    return sCancelled;
}

void SetLblDlgCancelled(int on)
{
    sCancelled = on;
}

int CLblObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CLOSE) {
        sCancelled = 1;
        return 1;
    }
    if (ev->type == E_CREATE) {
        Fill(*this, win);
        UpdateStates(*this, win);
        return 1;
    }

    if (ev->type != E_CONTROL)
        return 1;
    switch (ev->v.ctl.id) {
    case CTL_OK:
    case CTL_APPLY:
        return Take(*this, win);
    case CTL_CANCEL:
        sCancelled = 1;
        return 1;
    case kFontButton:
        ChooseFont(win);
        break;
    case kBold:
    case kTechnical:
    case kLinkLine:
        SetChecked(win, ev->v.ctl.id, !IsChecked(win, ev->v.ctl.id));
        break;
    case kDefaultFont:
    case kOwnFont:
        CheckRadioPair(win, ev->v.ctl.id, kDefaultFont, kOwnFont);
        break;
    case kRemoveLink:
        RemoveLink(*this, win);
        break;
    case kSizeSpin:
        SpinCtlValue(win, ev, kSize, gNetzMngr && gNetzMngr->mLengthInMetres ? 5.0f : 0.005f);
        break;
    case kRotationSpin:
        SpinCtlValue(win, ev, kRotation, 5.0f);
        break;
    default:
        break;
    }
    UpdateStates(*this, win);
    return 1;
}
