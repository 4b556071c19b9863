// The field-list dialog (resource 140): the columns of one element type,
// or of one DBF file, beside the properties of the selected column. The
// list-and-edit framework moves the selection; this file shows an entry in
// the controls, reads it back, checks it, enables what the column allows
// and handles the dialog's own buttons (kinds, formula, standard column).
#include "SOURCE/conflists/ObjectFldListDef.h"
#include "SOURCE/elemdlg/ElementTypeDlog.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/FldDefsFile.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

// Controls of dialog 140 beside the framework's.
enum : int {
    kCtlName = 301,
    kCtlTitle = 201,
    kCtlText2 = 202,
    kCtlUnit = 203,
    kCtlType = 302,
    kCtlLen = 1303,
    kCtlDec = 1304,
    kCtlStamp = 204,
    kCtlScene = 205,
    kCtlEditable = 206,
    kCtlAbs = 207,
    kCtlFlag800 = 208,
    kCtlFlag1000 = 209,
    kCtlFlag4000 = 210,
    kCtlRange = 307,
    kCtlMin = 305,
    kCtlMax = 306,
    kCtlFixDec = 2208,
    kCtlDispDec = 1208,
    kCtlFree = 299,
    kCtlData = 600,
    kCtlCalc = 601,
    kCtlFormula = 401,
    kCtlInfo = 400,
    kCtlKinds = 220,
    kCtlKindsText = 1220,
    kCtlStdFld = 701,
    kCtlProps = 800,
};

constexpr int kTxtTypeFirst = 5500;
constexpr int kTxtAnyMedium = 2546;
constexpr int kTxtScenario = 5905;
constexpr int kTxtSameTitle = 2604;
constexpr int kTxtNoName = 2605;
constexpr int kTxtCalcNoLen = 2606;
constexpr int kTxtBadFormat = 3007;
constexpr int kTxtQualiTitle = 3222;
constexpr int kTxtQualmTitle = 3223;
constexpr int kTxtNoTitle = 3373;
constexpr int kTxtTakeAnyway = 760;
constexpr int kTxtStop = 214;
constexpr char kTypeTags[] = "CND";
constexpr int kNameMax = 10;
constexpr int kMaxFldLen = 254;
constexpr int kMaxNumLen = 18;
constexpr int kGisType = 1101;
constexpr size_t kInfoMax = 200;

WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

bool CtlOn(WINDOW Win, int Id)
{
    return xvt_ctl_is_checked(Ctl(Win, Id));
}

void SetCtlOn(WINDOW Win, int Id, bool On)
{
    xvt_ctl_set_checked(Ctl(Win, Id), On);
}

void Enable(WINDOW Win, bool On, std::initializer_list<int> Ids)
{
    for (int id : Ids)
        if (const WINDOW c = Ctl(Win, id); c != NULL_WIN)
            xvt_vobj_set_enabled(c, On);
}

std::string Text(WINDOW Win, int Id)
{
    return CtlText(Ctl(Win, Id));
}

void SetText(WINDOW Win, int Id, const std::string& Value)
{
    SetCtlText(Ctl(Win, Id), Value);
}

// Copies a control's text into a fixed text field of Size bytes.
void ReadText(WINDOW Win, int Id, char* To, size_t Size)
{
    std::snprintf(To, Size, "%s", Text(Win, Id).c_str());
}

char SelType(WINDOW Win)
{
    const int sel = xvt_list_get_sel_index(Ctl(Win, kCtlType));
    return sel >= 0 && sel < 3 ? kTypeTags[sel] : CHARFLD;
}

bool IsGisType(int Typ)
{
    return Typ > 0 && gElementMngr && gElementMngr->HasDesc(Typ) && GetElementDesc(Typ)->TypeCode() == kGisType;
}

// Upper case without white space, as the name controls hold their text.
std::string NormalName(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The column name a title (as the control shows it) proposes: umlauts
// become their base letters, only letters, digits and '_' stay, upper
// case, at most ten characters.
std::string NameFromTitle(std::string Title)
{
    ToIdentifier(Title.data());
    std::string out(Title.c_str());
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out.substr(0, kNameMax);
}

// The protection of the selected entry, as the buttons are enabled.
struct EntryAccess {
    bool Sel = false;
    bool Protected = false;
    bool Locked = false;
    bool Free = false;
    bool Editable = false;
};

} // namespace

int CObjectFldListDef::ArrEditDlogNo(int)
{
    return OBJDEF_EDIT_DLG_RES;
}

int CObjectFldListDef::EditDlog(const char* Title)
{
    mDlogTitle = Title ? Title : "";
    // A new object type gets its properties first; without them there is
    // no field list to edit.
    if (ParentType() == FLDLIST_NEWTYPE && HasParentDef() && EditObjectProperties() == 1) {
        gDlgData.Result = SADLG_CANCEL;
        return gDlgData.Result;
    }
    return RunEditDlog(nullptr, 0);
}

int CObjectFldListDef::EntryToDlog(WINDOW Win, int No)
{
    const std::optional<ObjFldDef> e = No >= 0 && No < Count() ? Fld(No) : std::nullopt;
    if (!e)
        return 0;
    const OneObjFld& d = e->Def.Desc;
    SetText(Win, kCtlName, e->Name());
    SetText(Win, kCtlTitle, d.Text);
    SetText(Win, kCtlText2, d.PlotText);
    SetText(Win, kCtlUnit, d.Unit);
    const char* at = std::strchr(kTypeTags, d.DbTyp);
    xvt_list_set_sel(Ctl(Win, kCtlType), at && d.DbTyp ? int(at - kTypeTags) : 0, true);
    SetCtlInt(Ctl(Win, kCtlLen), d.Len);
    SetCtlInt(Ctl(Win, kCtlDec), d.Dec);
    SetCtlOn(Win, kCtlStamp, d.DateStamp != 0);
    SetCtlOn(Win, kCtlScene, (d.ScnFlags & 0x800) != 0);
    SetCtlOn(Win, kCtlEditable, d.Editable != 0);
    SetCtlOn(Win, kCtlAbs, d.AbsVal != 0);
    SetCtlOn(Win, kCtlFlag800, (d.Flags & 0x800) != 0);
    SetCtlOn(Win, kCtlFlag1000, (d.Flags & 0x1000) != 0);
    SetCtlOn(Win, kCtlFlag4000, (d.Flags & 0x4000) != 0);
    SetCtlOn(Win, kCtlRange, d.HasMinMax != 0);
    SetCtlFloat(Ctl(Win, kCtlMin), d.Min);
    SetCtlFloat(Ctl(Win, kCtlMax), d.Max);
    SetCtlOn(Win, kCtlFixDec, d.DispDec != 0);
    SetCtlInt(Ctl(Win, kCtlDispDec), std::max<int>(d.DispDec, 0));
    SetCtlOn(Win, kCtlFree, (d.Origin & FLDSTATE_FREEFORMAT) || !(d.Origin & FLDSTATE_STANDARD));
    CheckRadioPair(Win, e->IsCalc() ? kCtlCalc : kCtlData, kCtlData, kCtlCalc);
    SetText(Win, kCtlKindsText, e->Kinds);
    return 0;
}

int CObjectFldListDef::DlogToEntry(WINDOW Win, int No, char*)
{
    std::optional<ObjFldDef> e = No >= 0 && No < Count() ? Fld(No) : std::nullopt;
    if (!e)
        return 1;
    OneObjFld& d = e->Def.Desc;
    const std::string name = NormalName(Text(Win, kCtlName)).substr(0, kNameMax);
    d.Ref.Set(name.c_str(), d.Ref.FldNo());
    // A DBF file's column has no title of its own: its name stands for it.
    if (ParentType() != FLDLIST_DBFFILE)
        ReadText(Win, kCtlTitle, d.Text, sizeof d.Text);
    else
        std::snprintf(d.Text, sizeof d.Text, "%s", name.c_str());
    ReadText(Win, kCtlText2, d.PlotText, sizeof d.PlotText);
    ReadText(Win, kCtlUnit, d.Unit, sizeof d.Unit);
    d.DbTyp = SelType(Win);
    const long len = GetCtlLong(Ctl(Win, kCtlLen));
    const long dec = GetCtlLong(Ctl(Win, kCtlDec));
    d.Len = uint8_t(std::clamp(len, 0L, 255L));
    d.Dec = int8_t(std::clamp(dec, 0L, 127L));
    d.DateStamp = CtlOn(Win, kCtlStamp);
    d.ScnFlags = uint16_t(CtlOn(Win, kCtlScene) ? d.ScnFlags | 0x800 : d.ScnFlags & ~0x800);
    d.AbsVal = CtlOn(Win, kCtlAbs);
    const auto flag = [&](int Id, uint32_t Bit) { d.Flags = CtlOn(Win, Id) ? d.Flags | Bit : d.Flags & ~Bit; };
    flag(kCtlFlag800, 0x800);
    flag(kCtlFlag1000, 0x1000);
    flag(kCtlFlag4000, 0x4000);
    d.HasMinMax = CtlOn(Win, kCtlRange);
    d.Min = float(GetCtlDouble(Ctl(Win, kCtlMin)));
    d.Max = float(GetCtlDouble(Ctl(Win, kCtlMax)));
    if (CtlOn(Win, kCtlFixDec)) {
        const long n = GetCtlLong(Ctl(Win, kCtlDispDec));
        d.DispDec = n == 0 ? int8_t(-1) : int8_t(std::clamp(n, 1L, 127L));
    } else {
        d.DispDec = 0;
    }
    d.Origin = uint8_t(CtlOn(Win, kCtlFree) ? d.Origin | FLDSTATE_FREEFORMAT : d.Origin & ~FLDSTATE_FREEFORMAT);
    const bool data = CtlOn(Win, kCtlData);
    d.Origin = uint8_t(data ? d.Origin & ~FLDSTATE_CALC : d.Origin | FLDSTATE_CALC);
    (void)SetFld(No, *e);
    const bool invalid = name.empty() || (data && len == 0) || len == 255 || (dec >= 1 && dec > len - 2) ||
                         FindFld(name.c_str(), No, 0) != -1;
    return invalid ? 1 : 0;
}

int CObjectFldListDef::StoreEntry(WINDOW Win, int No)
{
    if (No < 0 || No >= Count())
        return 0;
    (void)DlogToEntry(Win, No, nullptr);
    const ObjFldDef e = *Fld(No);
    const OneObjFld& d = e.Def.Desc;
    for (int i = 0; i < Count(); ++i) {
        if (i == No || strcasecmp(Fld(i)->Def.Desc.Text, d.Text) != 0)
            continue;
        if (Ask4Dlog(GetStr2(kTxtTakeAnyway), GetStr3(kTxtStop), nullptr, nullptr, GetStr1(kTxtSameTitle), d.Text,
                     i + 1, Fld(i)->Name()) != 0)
            return -1;
    }
    const long len = GetCtlLong(Ctl(Win, kCtlLen));
    const long dec = GetCtlLong(Ctl(Win, kCtlDec));
    const bool data = CtlOn(Win, kCtlData);
    if (!d.Text[0]) {
        MessageDlogTxt(kTxtNoTitle);
        return -1;
    }
    if (!e.Name()[0]) {
        MessageDlogTxt(kTxtNoName);
        return -1;
    }
    if (FindFld(e.Name(), No, 1) != -1)
        return -1;
    if (data && len == 0) {
        MessageDlogTxt(kTxtCalcNoLen);
        return -1;
    }
    // A calculated column may still wait for its length (0) from its
    // formula; a data column needs one.
    const long minLen = data ? 1 : 0;
    if (len < minLen || len > kMaxFldLen || (dec != 0 && (dec < 0 || dec > len - 2)) ||
        (d.DbTyp == NUMFLD && len > kMaxNumLen)) {
        MessageDlogTxt(kTxtBadFormat);
        return -1;
    }
    if (CheckFldTypeAgainstDefaults(ParentType(), No, e) == 1)
        return -1;
    return CStructListAndEditDlg::StoreEntry(Win, No);
}

void CObjectFldListDef::UpdateButtons(WINDOW Win, int No)
{
    const int typ = ParentType();
    const bool dbfFile = typ == FLDLIST_DBFFILE;
    EntryAccess a;
    a.Sel = No >= 0 && No < Count();
    std::optional<ObjFldDef> e = a.Sel ? Fld(No) : std::nullopt;
    if (e && dbfFile) {
        a.Free = a.Editable = true;
    } else if (e) {
        const uint8_t s = e->Def.Desc.Origin;
        a.Protected = (s & FLDSTATE_STANDARD) && !IsGisType(typ);
        a.Locked = (s & FLDSTATE_LOCKED) != 0;
        a.Free = CtlOn(Win, kCtlFree) || !(s & FLDSTATE_STANDARD);
        a.Editable = a.Free;
    }
    const bool noFilter = mFilter[0] == 0;
    const bool calc = CtlOn(Win, kCtlCalc);
    const char type = SelType(Win);
    const bool standard = e && (e->Def.Desc.Origin & FLDSTATE_STANDARD);
    Enable(Win, standard, {kCtlFree});
    Enable(Win, a.Free, {2201, 2301, 2202, 2203, kCtlAbs, kCtlFlag800, kCtlFlag1000, kCtlFlag4000});
    Enable(Win, false, {kCtlEditable});
    Enable(Win, a.Editable, {kCtlTitle, kCtlText2, kCtlUnit, kCtlStamp, kCtlScene});
    Enable(Win, a.Editable && noFilter, {SADLG_DUPLICATE});
    Enable(Win, noFilter, {SADLG_NEW, kCtlStdFld});
    Enable(Win, a.Editable && type == NUMFLD, {kCtlFixDec});
    Enable(Win, a.Editable && type == NUMFLD && CtlOn(Win, kCtlFixDec), {kCtlDispDec, 3208});
    Enable(Win, a.Editable && !a.Protected && !a.Locked && !dbfFile, {kCtlData, kCtlCalc});
    Enable(Win, a.Editable && !a.Protected && !a.Locked, {kCtlName, 2301});
    Enable(Win, a.Editable && !a.Protected, {SADLG_DELETE});
    Enable(Win, ((a.Sel && No >= 1) || dbfFile) && noFilter, {SADLG_UP});
    const bool idColumn = e && std::strcmp(e->Name(), "ZOLVEXID") == 0;
    Enable(Win, a.Sel && (dbfFile || !idColumn) && No < Count() - 1 && noFilter, {SADLG_DOWN});
    Enable(Win, a.Editable && (calc || type == NUMFLD), {kCtlDec, 2304, 3304});
    Enable(Win, a.Editable && (calc || type != DATEFLD), {kCtlLen, 2303, 3303});
    Enable(Win, a.Editable && !a.Protected && !calc, {kCtlType, kCtlRange, 2302});
    Enable(Win, a.Free && !calc, {kCtlKinds, kCtlKindsText});
    Enable(Win, a.Editable && !a.Protected && !calc && CtlOn(Win, kCtlRange), {kCtlMin, 2305, kCtlMax, 2306});
    Enable(Win, a.Editable && !a.Protected && calc, {kCtlFormula});
    ShowInfoText(Win, a.Sel ? No : -1);
}

void CObjectFldListDef::ShowInfoText(WINDOW Win, int No)
{
    std::string info;
    if (No >= 0) {
        const ObjFldDef e = *Fld(No);
        if (CtlOn(Win, kCtlCalc)) {
            const ExtractDef& x = e.Def;
            const bool both = x.Op[0].FldRef.Name()[0] && x.Op[1].FldRef.Name()[0];
            char line[512];
            std::snprintf(line, sizeof line, "%s %s %s %s %s %s %s", x.Op[0].FldRef.Name(), x.Op[0].OpText,
                          x.Op[0].FixText, both ? x.CombOp : "", x.Op[1].FldRef.Name(), x.Op[1].OpText,
                          x.Op[1].FixText);
            info = line;
        } else {
            for (size_t k = 0; k < sizeof e.Kinds && e.Kinds[k]; ++k) {
                const char letter = e.Kinds[k];
                std::string name = letter == '*' ? GetStr1(kTxtAnyMedium) : GetMediumName(letter);
                if (const size_t at = name.find(GetStr2(kTxtScenario)); at != std::string::npos)
                    name.replace(at, std::strlen(GetStr2(kTxtScenario)), "SE");
                char line[128];
                std::snprintf(line, sizeof line, "%s %d.%d\r\n", name.c_str(), int(e.KindLen[k]), int(e.KindDec[k]));
                if (info.size() + std::strlen(line) > kInfoMax)
                    break;
                info += line;
            }
        }
    }
    SetText(Win, kCtlInfo, info);
}

void CObjectFldListDef::MoveCalcFldsToEnd()
{
    for (int i = 0, moved = 0; i < Count() - moved;) {
        if (Fld(i)->IsCalc()) {
            MoveEntryTo(i, Count() - 1);
            ++moved;
        } else {
            ++i;
        }
    }
}

void CObjectFldListDef::OnCreate(WINDOW Win)
{
    const int typ = ParentType();
    if (GetDB() && mParentDef && mParentDef->mMaster[0]) {
        if (mMedia.empty())
            (void)ReadAllMasterStructs(); // without master files the list keeps its kinds empty
        MoveCalcFldsToEnd();
    }
    const WINDOW types = Ctl(Win, kCtlType);
    xvt_list_clear(types);
    for (int i = 0; i < 3; ++i)
        xvt_list_add(types, -1, GetStr1(kTxtTypeFirst + i));
    SetEditTextLimit(Ctl(Win, kCtlName), kNameMax);
    if (typ == FLDLIST_DBFFILE) {
        for (int id : {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 220, 1208, 2208, 3208, 2201, 2202, 2203,
                       600, 601, 401, 305, 306, 307, 2305, 2306, 299, 800})
            if (const WINDOW c = Ctl(Win, id); c != NULL_WIN)
                xvt_vobj_set_visible(c, false);
        if (!mDlogTitle.empty())
            xvt_vobj_set_title(Win, mDlogTitle.c_str());
    } else if (typ == FLDLIST_NEWTYPE) {
        if (mParentDef && mParentDef->mCoordinates)
            for (const char* n : {"X1", "Y1", "X2", "Y2"})
                (void)AddFld(n, n, NUMFLD, 14, 5); // a name already there stays as it is
    }
}

void CObjectFldListDef::OnTitleChanged(WINDOW Win)
{
    if (mSelLine < 0)
        return;
    char shown[256] = {};
    xvt_vobj_get_title(Ctl(Win, kCtlTitle), shown, sizeof shown);
    const std::string derived = NameFromTitle(shown);
    const WINDOW nameCtl = Ctl(Win, kCtlName);
    if (nameCtl == NULL_WIN || !xvt_vobj_is_enabled(nameCtl))
        return;
    const std::string name = Text(Win, kCtlName);
    const size_t n = std::min(name.size(), derived.size());
    if (strncasecmp(name.c_str(), derived.c_str(), n) == 0)
        SetText(Win, kCtlName, derived);
}

void CObjectFldListDef::OnKinds(WINDOW Win)
{
    const int No = mSelLine >= 0 ? EntryOfLine(mSelLine) : -1;
    if (No < 0)
        return;
    ObjFldDef e = *Fld(No);
    const std::string saved(e.Kinds, strnlen(e.Kinds, sizeof e.Kinds));
    CMediaList media(mMedia.c_str(), nullptr);
    char letters[MEDIA_CHOICE_LEN] = {};
    std::snprintf(letters, sizeof letters, "%s", saved.c_str());
    (void)media.OpenDlog(letters, 0);
    std::string result = letters;
    for (char c : saved)
        if (result.find(c) == std::string::npos)
            result += c;
    std::memset(e.Kinds, 0, sizeof e.Kinds);
    std::snprintf(e.Kinds, sizeof e.Kinds, "%s", result.c_str());
    (void)SetFld(No, e);
    SetText(Win, kCtlKindsText, e.Kinds);
}

void CObjectFldListDef::OnStandardFld(WINDOW Win)
{
    const int sel = mSelLine >= 0 ? EntryOfLine(mSelLine) : -1;
    if (sel >= 0 && StoreEntry(Win, sel) != 0)
        return;
    const int choice = ChooseDefaultFld();
    if (choice < 0)
        return;
    if (choice == CHOOSE_QUALI || choice == CHOOSE_QUALM) {
        (void)AddIndexedFld(choice == CHOOSE_QUALI ? "QUALI%d" : "QUALM%d",
                            choice == CHOOSE_QUALI ? kTxtQualiTitle : kTxtQualmTitle, choice == CHOOSE_QUALI ? 8 : 4);
    } else {
        const CDefaultFldDef* defs = GetDefaultFldDefs(0);
        const CDefaultFldDef* def = defs ? &defs[choice] : nullptr;
        if (!def || FindFld(def->Ref.Name(), -1, 1) != -1)
            return;
        const int i = AddFld(def->Text, def->Ref.Name(), def->DbTyp, def->Len, def->Dec);
        if (i < 0)
            return;
        ObjFldDef e = *Fld(i);
        TakeStandardFldDef(e, *def);
        e.Def.Desc.Origin &= uint8_t(~FLDSTATE_STANDARD);
        (void)SetFld(i, e);
    }
    FillList();
    mSelLine = mLastSelLine = int32_t(mVisibleItems.size()) - 1;
    SelectLine(mSelLine);
    EntryToDlog(Win, EntryOfLine(mSelLine));
}

int CObjectFldListDef::ChooseDefaultFld()
{
    NameList names;
    TagList tags;
    const CDefaultFldDef* defs = GetDefaultFldDefs(0);
    for (int i = 0; defs && defs[i].Ref.Name()[0]; ++i) {
        const CDefaultFldDef& d = defs[i];
        if (FindFld(d.Ref.Name(), -1, 0) != -1 || d.Text[0] == '(' || d.Len == 0)
            continue;
        names.push_back(std::string(d.Text) + "\t(" + d.Ref.Name() + ")");
        tags.push_back(i + 1);
    }
    if (ParentType() == 1) {
        names.push_back(GetStr1(3195));
        tags.push_back(CHOOSE_QUALI);
        names.push_back(GetStr1(3221));
        tags.push_back(CHOOSE_QUALM);
    }
    if (names.empty())
        return -1;
    const int32_t tag = SelectFromNameList(names, &tags, 0);
    if (tag == CHOOSE_QUALI || tag == CHOOSE_QUALM)
        return tag;
    return tag > 0 ? tag - 1 : -1;
}

int CObjectFldListDef::EditObjectProperties()
{
    return EditElementTypeDlog(*this);
}

bool CObjectFldListDef::OnControl(WINDOW Win, int Id)
{
    switch (Id) {
    case 102: case 103: case 104: case 106: case kCtlName: {
        const WINDOW c = Ctl(Win, Id);
        const std::string now = Text(Win, Id);
        const std::string normal = NormalName(now);
        if (normal != now) {
            int first = 0, last = 0;
            const bool sel = kit::GetTextSel(c, &first, &last);
            SetText(Win, Id, normal);
            if (sel)
                xvt_ctl_set_text_sel(c, std::min<int>(first, int(normal.size())), std::min<int>(first, int(normal.size())));
        }
        return false;
    }
    case kCtlTitle:
        OnTitleChanged(Win);
        return false;
    case kCtlStamp: case kCtlScene: case kCtlEditable: case kCtlAbs: case kCtlFlag800: case kCtlFlag1000:
    case kCtlFlag4000: case kCtlFree: case kCtlRange: case kCtlFixDec:
        SetCtlOn(Win, Id, !CtlOn(Win, Id));
        return Id == kCtlFree || Id == kCtlRange || Id == kCtlFixDec;
    case kCtlData: case kCtlCalc:
        CheckRadioPair(Win, Id, kCtlData, kCtlCalc);
        if (Id == kCtlCalc)
            SetText(Win, kCtlLen, "0");
        return true;
    case kCtlType:
        if (SelType(Win) == DATEFLD) {
            SetCtlInt(Ctl(Win, kCtlLen), 8);
            SetCtlInt(Ctl(Win, kCtlDec), 0);
        }
        return true;
    case kCtlKinds:
        OnKinds(Win);
        return false;
    case kCtlFormula:
        OnFormula(Win);
        return true;
    case kCtlStdFld:
        OnStandardFld(Win);
        return true;
    case kCtlProps:
        (void)EditObjectProperties();
        return false;
    default:
        return false;
    }
}

long CObjectFldListDef::EventHandler(WINDOW Win, EVENT* Ev)
{
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    bool update = false;
    if (Ev->type == E_CONTROL) {
        if (id == 104 && IsCtlFocusOut(Ev, 104)) {
            std::string t = NormalName(Text(Win, 104));
            if (t.find('.') == std::string::npos)
                t += ".DBF";
            SetText(Win, 104, t);
        }
        if (id == 3208 || id == 3303 || id == 3304)
            SpinCtlValue(Win, Ev, id - 2000, 1);
        update = OnControl(Win, id);
    }
    if (Ev->type == E_CONTROL && id == SADLG_OK) {
        int stopped = 0;
        for (int i = 0; i < Count() && !stopped; ++i)
            stopped = CheckFldTypeAgainstDefaults(ParentType(), i + 1, *Fld(i));
        if (!stopped) {
            if (mParentDef)
                mParentDef->mChanged = 1;
            (void)UpdateDBDesc(); // a type without template table has nothing to update
        }
    }
    if (Ev->type == E_CREATE)
        OnCreate(Win);
    const long result = CStructListAndEditDlg::EventHandler(Win, Ev);
    if (mWin == NULL_WIN)
        return result;
    const int sel = mSelLine >= 0 ? EntryOfLine(mSelLine) : -1;
    // The framework has stored the fields (a DBF file's column takes its
    // name as its title there); the line shows them.
    if ((id == kCtlTitle || id == kCtlName) && sel >= 0)
        UpdateListLine(mSelLine);
    if ((id == SADLG_NEW || id == SADLG_DUPLICATE) && sel >= 0) {
        const WINDOW focus = Ctl(Win, ParentType() == FLDLIST_DBFFILE ? kCtlName : kCtlTitle);
        xvt_scr_set_focus_vobj(focus);
        xvt_ctl_set_text_sel(focus, 0, 1000);
        if (id == SADLG_DUPLICATE) {
            ObjFldDef e = *Fld(sel);
            e.Def.Desc.Origin &= uint8_t(~FLDSTATE_STANDARD);
            (void)SetFld(sel, e);
            update = true;
        }
    }
    if (update || Ev->type == E_CREATE)
        UpdateButtons(Win, sel);
    return result;
}
