// Fittings on pipes: the kind values and their lists, the shut-off kinds
// and the kinds the pipe line is interrupted at, the kind of a new
// fitting, placing and reading fittings, hydrants and defect points, and
// the defect point's identifying columns taken from its pipe.
#include "SOURCE/elements/OnStr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/DlgControls.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kSrc = "Kyxhys";
constexpr int16_t kFittingCode = 1011;
constexpr int16_t kHydrantCode = 1032;
constexpr int kTxtThirdSwitch = 3568;
constexpr int kFirstFittingText = 4700;
constexpr int kFirstHydrantText = 5600;
constexpr int kFirstSwitchText = 7700;
// Fitting values of the list entries 6 to 10.
constexpr std::array kUpperFittings = {13, 14, 15, 17, 18};

int ElectricNet()
{
    return gNetzMngr && IsElectricMedium(gNetzMngr->Medium()) ? 1 : 0;
}

// The kind list of a network and type: its first text and its way from an
// entry to a value and back.
struct KindList {
    int firstText;
    int (*valueOf)(int);
    int (*entryOf)(int);
};

KindList KindListFor(short typeCode)
{
    if (ElectricNet())
        return {kFirstSwitchText, SwitchValueOfEntry, SwitchEntryOfValue};
    if (typeCode == kHydrantCode)
        return {kFirstHydrantText, HydrantValueOfEntry, HydrantEntryOfValue};
    return {kFirstFittingText, FittingValueOfEntry, FittingEntryOfValue};
}

// The switches (type code 1011, manager 11) already on the pipe; the fitting being placed (`self`) is
// not one of them.
int FittingsOnPipe(CStrObj* pipe, const CHysObj* self)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(HYSMNGR) : nullptr;
    int count = 0;
    for (int32_t n = 1; mngr && n <= mngr->Count(); ++n) {
        auto* hys = dynamic_cast<CHysObj*>(mngr->GetObj(n));
        if (hys && hys != self && hys->Typ() == kFittingCode && !hys->IsDeleted() && hys->mLeiNo == pipe->ArrNo() &&
            hys->LeiMngr() == pipe->Manager())
            ++count;
    }
    return count;
}

// The column of that name, or of the name in capitals (dBASE files keep
// their column names in capitals).
int16_t ColumnOf(CDbObj* table, const char* name)
{
    if (const int16_t col = TableCol(table, name); col > 0)
        return col;
    std::string upper = name;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return TableCol(table, upper.c_str());
}

} // namespace

int IsShutOffTyp(int value)
{
    static constexpr std::array kShutOff = {3, 5, 7, 11, 16, 19, 21, 23, 25, 27, 29, 31};
    return std::find(kShutOff.begin(), kShutOff.end(), value) != kShutOff.end() ? 1 : 0;
}

int HasNoClosedVariant(int value)
{
    return value == 8 || value == 12 || value == 13 || value == 14 || value == 17 ? 1 : 0;
}

int FittingValueOfEntry(int entry)
{
    if (entry < 6)
        return 2 * entry + 2;
    return entry - 6 < int(kUpperFittings.size()) ? kUpperFittings[size_t(entry - 6)] : 2 * entry + 2;
}

int HydrantValueOfEntry(int entry)
{
    return entry == 0 ? 1 : entry + 9;
}

int SwitchValueOfEntry(int entry)
{
    return 20 + 2 * entry;
}

int FittingEntryOfValue(int value)
{
    return (value > 14 && value != 16 ? 1 : 0) + (value > 12 ? 1 : 0) + (value - 2) / 2;
}

int HydrantEntryOfValue(int value)
{
    return value > 9 ? value - 9 : 0;
}

int SwitchEntryOfValue(int value)
{
    return (value - 20) / 2;
}

int HysTypFromList(WINDOW list, int* value, short typeCode)
{
    const int sel = list != NULL_WIN ? xvt_list_get_sel_index(list) : -1;
    if (sel < 0 || !value)
        return 0;
    *value = KindListFor(typeCode).valueOf(sel);
    return 1;
}

void FillHysTypList(WINDOW list, int value, short typeCode)
{
    if (list == NULL_WIN)
        return;
    const KindList kinds = KindListFor(typeCode);
    xvt_list_clear(list);
    for (int t = kinds.firstText; ResStrExists(t); ++t) {
        char text[256] = {};
        std::snprintf(text, sizeof text, "%s", GetStr1(t));
        xvt_list_add(list, -1, OemUmlautsToAnsi(text));
    }
    const int entry = kinds.entryOf(value);
    if (entry >= 0 && entry < xvt_list_count_all(list))
        xvt_list_set_sel(list, entry, true);
}

int CHysObj::IsShutOff()
{
    return (!IsInactive() && IsShutOffTyp(HysTyp())) || (mRuleState & 1u) ? 1 : 0;
}

int CHysObj::InterruptsLine()
{
    static constexpr std::array kThrough = {0, 1, 2, 13, 14, 18, 19, 22, 23, 24, 25};
    return std::find(kThrough.begin(), kThrough.end(), HysTyp()) == kThrough.end() ? 1 : 0;
}

int CHysObj::Activate()
{
    if (Typ() == kHydrantCode) {
        mHysTyp = 1;
    } else if (ElectricNet()) {
        // A new switch is closed when the preference says so.
        mHysTyp = CDbObj::IsTrueChar(gNewObjPrefs.StrEltSwitch[0]) ? 20 : 21;
    } else {
        const int t = std::atoi(gNewObjPrefs.SchTyp);
        if (t >= 2)
            mHysTyp = uint16_t(t);
        else if (Typ() == kFittingCode)
            mHysTyp = 2;
    }
    return CInLineStrDepObj::Activate();
}

const char* CHysObj::ExtraText(char* out)
{
    char no[256] = {};
    if (const int16_t col = ObjCol(this, "SCHIEBNO"); col > 0)
        GetStr(col, no);
    const char* end = no + std::strlen(no);
    while (end > no && end[-1] == ' ')
        --end;
    if (end == no)
        return CInLineStrDepObj::ExtraText(out);
    std::snprintf(out, 256, "\"%.*s\"", int(end - no), no);
    return out;
}

int CHysObj::SetHysTyp(int value)
{
    mHysTyp = uint16_t(value);
    if (const int16_t col = ObjCol(this, "TYP"); col > 0)
        SetInt(col, value);
    return HasDB() && FlushRec() < 0 ? -1 : 0;
}

void CHysObj::ReadFromDB(CDbObj* db)
{
    if (Typ() == kFittingCode && MngrIndex() == HYSMNGR && gNetzMngr && !gNetzMngr->mHysOwnTable) {
        AssertFailed("Typ() != HYSOBJ || gNetzMngr->HasHysDB()", kSrc, 27);
        return;
    }
    CInLineStrDepObj::ReadFromDB(db);
    CDbObj* table = db ? db : (HasDB() ? static_cast<CDbObj*>(DB()) : nullptr);
    if (const int16_t col = TableCol(table, "TYP"); col > 0)
        mHysTyp = uint16_t(std::max(0, table->GetInt(col)));
    if (Typ() == kHydrantCode && mHysTyp == 0)
        mHysTyp = 1;
}

void CHydObj::ReadFromDB(CDbObj* db)
{
    CHysObj::ReadFromDB(db);
    CDbObj* table = db ? db : (HasDB() ? static_cast<CDbObj*>(DB()) : nullptr);
    char dir[256] = {};
    if (const int16_t col = TableCol(table, "DRAWDIR"); col > 0)
        table->GetText(col, dir);
    const char letter = char(std::toupper(static_cast<unsigned char>(dir[0])));
    mDrawDir = letter == 'L' ? 1 : letter == 'R' ? 2 : 0;
}

void CDrumaxDefektObj::ReadFromDB(CDbObj* db)
{
    CHysObj::ReadFromDB(db);
    CDbObj* table = db ? db : (HasDB() ? static_cast<CDbObj*>(DB()) : nullptr);
    const int16_t col = TableCol(table, "STOER");
    char flag[256] = {};
    mStoer = col > 0 && CDbObj::IsTrueChar(table->GetText(col, flag)[0]) ? 1 : 0;
}

int CHysObj::NewMouseMove(const CWorldPoint* pos)
{
    if (ElectricNet() && MngrIndex() == HYSMNGR) {
        auto* pipe = InLinePipe(this);
        if (!pipe) {
            AssertFailed("Lei()", kSrc, 72);
            return -1;
        }
        if (FittingsOnPipe(pipe, this) >= 2) {
            char desc[512] = {};
            MessageDlog(GetStr1(kTxtThirdSwitch), pipe->Describe(desc));
            return -1;
        }
    }
    UnDraw(1, 0);
    if (CInLineStrDepObj::NewMouseMove(pos) != 0)
        return -1;
    if (ArrNo() != 1 && gOptnEdi.CarryOn) {
        ReadRec();
    } else {
        if (const int16_t col = ObjCol(this, "TYP"); col > 0)
            SetInt(col, mHysTyp);
        if (const int16_t col = ObjCol(this, "SCHIEBNO"); col > 0)
            SetStr(col, "");
    }
    const int flushed = HasDB() ? FlushRec() : 0;
    UnDraw(0, 0);
    if (flushed < 0)
        return -1;
    if (EditDlgNo(1) != 0 && gNewObjPrefs.NewReqParams && !gBulkUpdate)
        OpenEditDlg();
    return 0;
}

int CopyFldIfSet(CDbObj* dst, const char* dstFld, CDbObj* src, const char* srcFld, int onlyWhenSet)
{
    const int16_t to = ColumnOf(dst, dstFld);
    const int16_t from = ColumnOf(src, srcFld);
    if (to <= 0 || from <= 0)
        return -1;
    char text[256] = {};
    src->GetText(from, text);
    const char* p = text;
    while (*p == ' ')
        ++p;
    if (onlyWhenSet && *p == '\0')
        return 0;
    if (src->FldIsNum(from, 0) && dst->FldIsNum(to, 0))
        dst->PutDouble(to, src->GetDouble(from));
    else
        dst->PutText(to, text);
    return 0;
}

int CDrumaxDefektObj::CopyFromLei()
{
    auto* pipe = dynamic_cast<CGraficObjwDB*>(InLinePipe(this));
    if (!pipe || !pipe->HasDB() || !HasDB())
        return -1;
    // Both tables on the records of the two objects.
    pipe->GoToRec();
    GoToRec();
    int result = 0;
    for (const char* name : {"DRUMAXID", "Strasse", "KNR", "HA_ID"})
        if (CopyFldIfSet(DB(), name, pipe->DB(), name, 1) != 0)
            result = -1;
    return result;
}

int CDrumaxDefektObj::NewMouseMove(const CWorldPoint* pos)
{
    if (CHysObj::NewMouseMove(pos) != 0)
        return -1;
    CopyFromLei();
    return FlushRec() < 0 ? -1 : 0;
}
