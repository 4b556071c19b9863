// The consumer's dialog 514: load profile from the profile catalogue,
// layout and side of the symbol, consumption (flow, power in kW, or annual
// quantity in gas networks) and the second value. Each open dialog owns
// its view of the profile table; it is closed whenever the dialog ends.
#include "SOURCE/elements/AbnColumns.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/SortDBF.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/ValidateCtlFld.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace {

constexpr int kProfileTable = 4;
constexpr int kList = 1011;
constexpr int kHorizontal = 10, kVertical = 11;
constexpr int kSidePos = 12, kSideNeg = 13, kCentred = 14;
constexpr int kFirstUnit = 15, kSecondUnit = 16;
constexpr int kValue = 21, kValueName = 121, kValueUnit = 31;
constexpr int kSecond = 22, kSecondName = 122, kSecondUnitLbl = 222;
constexpr int kTxtPerHour = 3087, kTxtPerYear = 3088, kTxtReturn = 3649;
constexpr int kValueLen = 255;

// The profile table and its sorted view of one open dialog.
struct ProfileView {
    CDbObj table;
    std::unique_ptr<CSortDBF> view;
    ~ProfileView() { table.Close(); }
};

std::map<WINDOW, std::unique_ptr<ProfileView>>& Views()
{
    static std::map<WINDOW, std::unique_ptr<ProfileView>> views;
    return views;
}

char Medium()
{
    return gNetzMngr ? gNetzMngr->Medium() : 0;
}

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

bool Checked(WINDOW win, int id)
{
    WINDOW c = Ctl(win, id);
    return c && xvt_ctl_is_checked(c);
}

void SetText(WINDOW win, int id, const std::string& text)
{
    if (WINDOW c = Ctl(win, id))
        SetCtlText(c, text);
}

std::string FieldText(CAbnObj* abn, CFldRef& fld)
{
    char text[256] = {};
    abn->GetStr(fld, text);
    return TrimBlanks(text);
}

std::string DisplayName(CKyxDbObj* db, CFldRef& fld)
{
    const int16_t no = db ? db->CheckFldRef(fld) : 0;
    OneObjFld desc;
    if (no > 0 && db->FillFldDesc(no, &desc) == 0 && desc.Text[0])
        return std::string(desc.Text, strnlen(desc.Text, sizeof desc.Text));
    return fld.Name() ? fld.Name() : "";
}

std::string UnitText(CAbnObj* abn, CFldRef& fld)
{
    CKyxDbObj* db = abn->DB();
    const int16_t no = db ? db->CheckFldRef(fld) : 0;
    const char* unit = no > 0 ? GetFldUnitText(db, uint16_t(abn->MngrIndex()), no) : nullptr;
    return unit ? unit : "";
}

bool HasColumn(CAbnObj* abn, CFldRef* fld)
{
    return fld && abn->HasDB() && abn->DB()->CheckFldRef(*fld) > 0;
}

// Labels and values of the consumption and second columns (the value of
// the consumption only when opening).
void ShowColumns(CAbnObj* abn, WINDOW win, int opening)
{
    CFldRef& value = AbnConsumptionFld(Checked(win, kSecondUnit) ? 1 : 0);
    if (opening)
        SetText(win, kValue, FieldText(abn, value));
    SetText(win, kValueName, DisplayName(abn->DB(), value));
    SetText(win, kValueUnit, UnitText(abn, value));
    CFldRef* second = AbnSecondFld(abn);
    if (!HasColumn(abn, second))
        return;
    SetText(win, kSecond, FieldText(abn, *second));
    std::string name = DisplayName(abn->DB(), *second);
    if (IsThermalMedium(Medium())) {
        char text[300] = {};
        std::snprintf(text, sizeof text, "%s (%s)", name.c_str(), GetStr1(kTxtReturn));
        name = text;
    }
    SetText(win, kSecondName, name);
    SetText(win, kSecondUnitLbl, UnitText(abn, *second));
}

// Opens the profile table and fills the list with its sorted view; the
// consumer's profile is preselected.
void FillProfiles(CAbnObj* abn, WINDOW win)
{
    auto state = std::make_unique<ProfileView>();
    CTypeTableDef* def = gTypeTableList[kProfileTable];
    char path[512] = {};
    GetTypeTableFileName(kProfileTable, path);
    if (def && path[0] && state->table.Open(path, 1) == 0) {
        state->view = std::make_unique<CSortDBF>(0, def->mNameFld, def->mIDFld, &state->table, CSortDBF::ATTR_SORTED,
                                                 def);
        const std::string profile = FieldText(abn, ABNFLDPROFIL);
        state->view->FillList(Ctl(win, kList), 1, def->HasEmptyLine(), "", profile.c_str());
    }
    Views()[win] = std::move(state);
}

void OpenDialog(CAbnObj* abn, WINDOW win)
{
    char title[512] = {};
    SetCtlText(win, abn->Describe(title));
    FillProfiles(abn, win);
    CheckRadioPair(win, abn->IsVertical() ? kVertical : kHorizontal, kHorizontal, kVertical);
    const int side = abn->SymbolDir();
    CheckRadioRange(win, side == 1 ? kSidePos : side == 4 ? kSideNeg : kCentred, kSidePos, kCentred);
    const char m = Medium();
    const bool gas = IsGasMedium(m), thermal = IsThermalMedium(m), electric = IsElectricMedium(m);
    ShowCtls(win, gas || thermal, {kFirstUnit, kSecondUnit});
    ShowCtls(win, !thermal && !gas, {kValueUnit});
    ShowCtls(win, !gas, {kValueName});
    ShowCtls(win, gas || thermal || electric, {kSecond, kSecondName, kSecondUnitLbl});
    if (thermal) {
        CFldRef* iskw = MapFld(abn, CFldMap::kIsKw);
        const bool kw = (iskw && abn->GetLogical(*iskw)) || gAbnPlacing;
        CheckRadioPair(win, kw ? kFirstUnit : kSecondUnit, kFirstUnit, kSecondUnit);
    } else if (gas) {
        CheckRadioPair(win, abn->dGetFld(ABNFLDJAHRMENGE) != 0 ? kSecondUnit : kFirstUnit, kFirstUnit, kSecondUnit);
        SetText(win, kFirstUnit, GetStr1(kTxtPerHour));
        SetText(win, kSecondUnit, GetStr1(kTxtPerYear));
    }
    ShowColumns(abn, win, 1);
}

// Stores the dialog's values; nothing when the consumption text is
// invalid. 0 stored, 1 not.
int StoreDialog(CAbnObj* abn, WINDOW win)
{
    if (!abn->HasDB())
        return 1;
    const int annual = Checked(win, kSecondUnit) ? 1 : 0;
    CFldRef& value = AbnConsumptionFld(annual);
    char text[kValueLen + 1] = {};
    const int16_t fld = abn->DB()->CheckFldRef(value);
    if (ValidateCtlFldValue(Ctl(win, kValue), abn->DB(), fld, text, kValueLen + 1) != 0)
        return 1;
    if (abn->GoToRec() != 0)
        return 1;
    abn->SetDouble(value, std::atof(text));
    char key[256] = {};
    auto it = Views().find(win);
    if (it != Views().end() && it->second->view)
        it->second->view->SelectedKey(Ctl(win, kList), key);
    abn->SetStr(ABNFLDPROFIL, TrimBlanks(key));
    const int code = 1 + (Checked(win, kVertical) ? 3 : 0) + (Checked(win, kSidePos) ? 1 : 0) +
                     (Checked(win, kSideNeg) ? 2 : 0);
    abn->SetInt(ABNFLDAUSRICHTNG, code);
    if (CFldRef* iskw = MapFld(abn, CFldMap::kIsKw))
        abn->SetLogical(*iskw, Checked(win, kFirstUnit) ? 1 : 0);
    CFldRef* second = AbnSecondFld(abn);
    if (HasColumn(abn, second)) {
        WINDOW c = Ctl(win, kSecond);
        abn->SetDouble(*second, c ? std::atof(CtlText(c).c_str()) : 0.0);
    }
    if (IsGasMedium(Medium()))
        abn->SetDouble(annual ? ABNFLDVERBRAUCH : ABNFLDJAHRMENGE, 0);
    return abn->FlushRec() < 0 ? 1 : 0;
}

} // namespace

int CAbnObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        // A dialog made again in the same window starts with a fresh view.
        Views().erase(win);
        OpenDialog(this, win);
        return 1;
    }
    if (ev->type == E_DESTROY) {
        Views().erase(win);
        return 1;
    }
    if (ev->type != E_CONTROL)
        return 1;
    const int id = ev->v.ctl.id;
    if (id == kHorizontal || id == kVertical) {
        CheckRadioPair(win, id, kHorizontal, kVertical);
    } else if (id >= kSidePos && id <= kCentred) {
        CheckRadioRange(win, id, kSidePos, kCentred);
    } else if (id == kFirstUnit || id == kSecondUnit) {
        CheckRadioPair(win, id, kFirstUnit, kSecondUnit);
        ShowColumns(this, win, 0);
    } else if (id == DLG_OK || id == DLG_APPLY) {
        // An invalid consumption keeps the dialog open with nothing stored.
        if (StoreDialog(this, win) != 0)
            return -1;
    } else if (id == DLG_CANCEL) {
        Views().erase(win);
    }
    return 1;
}

// The number of dialogs that hold a profile view.
int OpenProfileViews()
{
    return int(Views().size());
}
