// The pipe: its own record columns (heat exchange, text mode and flag
// offsets), its text modes, the objects that may hang on it, its colour
// parent, closed state and heights, its dependencies, the electric line
// dialog 518 and its deletion with the objects on it.
#include "SOURCE/elements/LeiOnPipe.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/netfiles/Valves6To7.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

constexpr const char* kSrc = "KYXLEI";
constexpr int kMaxDependDepth = 12;
constexpr int kDlgElectricLine = 518;
constexpr int kCtlSwitch1 = 1012;
constexpr int kCtlSwitch2 = 1013;
constexpr int kTxtSwitch1Caption = 3219;
constexpr uint16_t kBendCode = 1010;
constexpr uint16_t kHouseConnectionMngr = 35;

CKyxObjArr* NetMngr(int mngr)
{
    return gNetzMngr && mngr >= 1 && mngr <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(uint16_t(mngr)) : nullptr;
}

uint16_t TypeCodeOf(CKyxObjArr* mngr)
{
    return mngr && mngr->Desc() ? mngr->Desc()->TypeCode() : 0;
}

bool IsElectricNet()
{
    return gNetzMngr && IsElectricMedium(gNetzMngr->Medium());
}

// 1 when the table of obj has the column.
bool HasColumn(CGraficObjwDB* obj, CFldRef& ref)
{
    return obj->HasDB() && obj->DB()->HasFile() && ColumnOf(obj->DB(), ref) > 0;
}

CFldRef* MapRef(CGraficObjwDB* obj, int entry)
{
    CKyxObjArr* mngr = obj->Manager();
    return mngr && mngr->mFldMap ? &(*mngr->mFldMap)[entry] : nullptr;
}

// The switch state of an electric line's column: -1 without the column.
int SwitchState(CLeiObj* pipe, int entry)
{
    CFldRef* ref = MapRef(pipe, entry);
    if (!ref || !HasColumn(pipe, *ref))
        return -1;
    return pipe->GetLogical(*ref) ? 1 : 0;
}

} // namespace

CFldRef& CLeiObj::FlagOffField(int y)
{
    static CFldRef offX("FLAGOFFX");
    static CFldRef offY("FLAGOFFY");
    static CFldRef schemeX("FLAGSCOFFX");
    static CFldRef schemeY("FLAGSCOFFY");
    if (gOptnGraf.Scheme)
        return y ? schemeY : schemeX;
    return y ? offY : offX;
}

std::atomic<int32_t> gReducedPipeCount{0};
int gLastHitWasFlag = 0;

std::vector<CHysObj*> OnPipeFittings(CLeiObj* pipe)
{
    std::vector<CHysObj*> out;
    if (!pipe || pipe->mFirstHys == 0)
        return out;
    CKyxObjArr* mngr = NetMngr(pipe->mFirstHysMngr);
    for (int32_t n = 1; mngr && n <= mngr->Count(); ++n) {
        auto* hys = dynamic_cast<CHysObj*>(mngr->GetObj(n));
        if (hys && hys->mLeiNo == pipe->ArrNo() && hys->LeiMngr() == pipe->Manager() && !hys->IsDeleted())
            out.push_back(hys);
    }
    return out;
}

std::vector<CStrDepObj*> DepObjectsOf(CLeiObj* pipe, int mngrIndex)
{
    std::vector<CStrDepObj*> out;
    CKyxObjArr* mngr = NetMngr(mngrIndex);
    for (int32_t n = 1; mngr && n <= mngr->Count(); ++n) {
        auto* dep = dynamic_cast<CStrDepObj*>(mngr->GetObj(n));
        if (dep && dep->mLeiNo == pipe->ArrNo() && dep->LeiMngr() == pipe->Manager() && !dep->IsDeleted())
            out.push_back(dep);
    }
    return out;
}

int CLeiObj::HasFlag()
{
    const int mode = TxRotate();
    return mode != LEI_TXMODE_ALONG && mode != LEI_TXMODE_ACROSS && mode != LEI_TXMODE_HIDDEN ? 1 : 0;
}

int CLeiObj::FlagMoved()
{
    return HasFlag() && (mFlagOffX > 0 || mFlagOffY > 0) ? 1 : 0;
}

int CLeiObj::CondDivers()
{
    if (MngrIndex() != LEIMNGR) {
        AssertFailed("MngrIndex() == LEIMNGR", "KYXWAE", __LINE__);
        return 0;
    }
    static CFldRef condivers("CONDIVERS");
    return GetLogical(condivers) ? 1 : 0;
}

int CLeiObj::ColorFromEnd()
{
    int fromEnd = FlowState() == 2 ? 1 : 0;
    for (CHysObj* hys : OnPipeFittings(this))
        if (hys->IsShutOff())
            fromEnd = hys->StrPos() > 50.0f ? 0 : 1;
    if (IsElectricNet()) {
        if (SwitchState(this, CFldMap::kSwitch1) == 1)
            fromEnd = 1;
        if (SwitchState(this, CFldMap::kSwitch2) == 1)
            fromEnd = 0;
    }
    return fromEnd;
}

int CLeiObj::IsClosed()
{
    for (CHysObj* hys : OnPipeFittings(this))
        if (hys->IsShutOff() && !hys->IsInactive())
            return 1;
    if (IsElectricNet() && (SwitchState(this, CFldMap::kSwitch1) == 0 || SwitchState(this, CFldMap::kSwitch2) == 0))
        return 1;
    return 0;
}

CGraficObjwDB* CLeiObj::ColorSource()
{
    const CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    if ((data && data->mStrOwnColors) || !gOptnGraf.KnoFarbeToStr || !IsActive())
        return nullptr;
    const CKnoLink& end = ColorFromEnd() == 1 ? mEnd : mStart;
    auto* node = end.IsLinked() ? dynamic_cast<CKnoObj*>(end.TargetObj()) : nullptr;
    return node && node->HasState(KNOSTATE_ACTIVE) ? node : nullptr;
}

int CLeiObj::AcceptsDepMngr(uint16_t mngr)
{
    if (mngr == 0) {
        InternalError("Mngr > 0", 0, kSrc, __LINE__);
        return -1;
    }
    if (mngr > UCHAR_MAX) {
        InternalError("Mngr <= UCHAR_MAX", mngr, kSrc, __LINE__);
        return -1;
    }
    CKyxObjArr* dep = NetMngr(mngr);
    CKyxObjArr* own = Manager();
    if (!dep || !own || !dep->Desc() || !own->Desc())
        return 0;
    switch (TypeCodeOf(dep)) {
    case kBendCode:
        return own->Desc()->HasParentMngr(mngr, 0, nullptr) ? 1 : 0;
    case 1011:
    case 1032:
    case 1035:
    case 1041:
    case 1065:
        return dep->Desc()->HasParentMngr(MngrIndex(), 0, nullptr) ? 1 : 0;
    default:
        return 0;
    }
}

void CLeiObj::ReadFromDB(CDbObj* db)
{
    mFlagOffX = 0;
    mFlagOffY = 0;
    SetTxRotate(0);
    if (db && db->HasFile() && MngrIndex() == LEIMNGR) {
        db->ReadRec(RecNo());
        static const CFldRef wtausch("WTAUSCH");
        static const CFldRef txrotate("TXROTATE");
        if (const int16_t col = ColumnOf(db, wtausch); col > 0)
            mPipeWord = db->GetBoolFld(col) ? (mPipeWord | 1u) : (mPipeWord & ~1u);
        if (const int16_t col = ColumnOf(db, txrotate); col > 0) {
            if (db->FldTyp(col) == 'C') {
                SetTxRotate(db->GetBoolFld(col) ? 1 : 0);
            } else {
                SetTxRotate(uint8_t(db->GetInt(col) & 0xFF));
            }
        }
        if (const int16_t col = ColumnOf(db, FlagOffField(0)); col > 0)
            mFlagOffX = int16_t(db->GetInt(col));
        if (const int16_t col = ColumnOf(db, FlagOffField(1)); col > 0)
            mFlagOffY = int16_t(db->GetInt(col));
    }
    CStrKniObj::ReadFromDB(db);
    ConvertInlineFittings(db);
}

void CLeiObj::ConvertInlineFittings(CDbObj* db)
{
    // While the pipe valves have no table of their own (a version-6
    // network), the valves kept in the pipe record become objects.
    static const CFldRef first("HS1TYP");
    if (!(gApplState.ReadingNetz || gPasting) || !gNetzMngr || gNetzMngr->mHysOwnTable || IsDeleted() || !db ||
        !db->HasFile() || ColumnOf(db, first) <= 0)
        return;
    for (int i = 1; i <= 3; ++i) {
        const char name[] = {'H', 'S', char('0' + i), 'T', 'Y', 'P', '\0'};
        const int16_t col = ColumnOf(db, CFldRef(name));
        if (col <= 0)
            continue;
        db->ReadRec(RecNo());
        const int typ = db->GetInt(col);
        if (typ >= 1 && typ <= 10)
            ConvertPipeValveSlot(ArrNo(), i);
    }
}

const char* CLeiObj::ExtraText(char* out)
{
    if (out && MngrIndex() == LEIMNGR) {
        static CFldRef strang("STRANGNR");
        char text[256] = {};
        if (HasColumn(this, strang) && !IsBlankStr(TrimBlanks(GetStr(strang, text)))) {
            // The strand number is at most 253 bytes so that both quotes
            // fit the 256-byte text.
            text[253] = '\0';
            std::snprintf(out, 256, "\"%.253s\"", text);
            return out;
        }
    }
    return CStrKniObj::ExtraText(out);
}

int CLeiObj::GetHeights(double* start, double* end)
{
    double a = 0;
    double b = 0;
    const int r = CStrKniObj::GetHeights(&a, &b);
    if (r != 0)
        return r;
    if (MngrIndex() == LEIMNGR) {
        static CFldRef zpanf("ZPANF");
        static CFldRef zpend("ZPEND");
        if (HasColumn(this, zpanf) && dGetFld(zpanf) != 0)
            a = dGetFld(zpanf);
        if (HasColumn(this, zpend) && dGetFld(zpend) != 0)
            b = dGetFld(zpend);
    }
    if (start)
        *start = a;
    if (end)
        *end = b;
    return 0;
}

int CLeiObj::DependsOn(CKyxDrawObj* other, int depth)
{
    if (depth > kMaxDependDepth)
        return 0;
    static CFldRef kksno("KKSNO");
    if (gOptnGraf.ShowEltSwitches && other && other->MngrIndex() == KKSENGINEMNGR && HasColumn(this, kksno) &&
        GetLong(kksno) == other->ArrNo())
        return 1;
    return CStrKniObj::DependsOn(other, depth + 1);
}

int CLeiObj::EditDlgNo(int forNew)
{
    return IsElectricNet() && forNew == 0 ? kDlgElectricLine : 0;
}

CFldRef** CLeiObj::DlgFldList1()
{
    static CFldRef un("UN");
    static CFldRef tandelta("TANDELTA");
    static CFldRef systeme("SYSTEME");
    static CFldRef id("ID");
    static CFldRef* list[6] = {&un, &tandelta, &systeme, &id, nullptr, nullptr};
    // The length column comes from the type's field map.
    if (CFldRef* rorl = MapRef(this, CFldMap::kRorl))
        list[4] = rorl;
    return list;
}

CFldRef** CLeiObj::DlgFldList2()
{
    static CFldRef r1("R1"), x1("X1"), c1("C1"), r0("R0"), x0("X0"), c0("C0");
    static CFldRef* list[7] = {&r1, &x1, &c1, &r0, &x0, &c0, nullptr};
    return list;
}

int CLeiObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    CFldRef* sw1 = MapRef(this, CFldMap::kSwitch1);
    CFldRef* sw2 = MapRef(this, CFldMap::kSwitch2);
    if (ev->type == E_CREATE) {
        char title[512] = {};
        Describe(title);
        xvt_vobj_set_title(win, OemUmlautsToAnsi(title));
        if (WINDOW box = xvt_win_get_ctl(win, kCtlSwitch1)) {
            xvt_vobj_set_title(box, GetStr1(kTxtSwitch1Caption));
            xvt_ctl_set_checked(box, sw1 && GetLogical(*sw1));
            xvt_vobj_set_visible(box, true);
        }
        if (WINDOW box = xvt_win_get_ctl(win, kCtlSwitch2)) {
            xvt_ctl_set_checked(box, sw2 && GetLogical(*sw2));
            xvt_vobj_set_visible(box, true);
        }
    } else if (ev->type == E_CONTROL) {
        const int id = ev->v.ctl.id;
        if (id == kCtlSwitch1 || id == kCtlSwitch2) {
            if (WINDOW box = xvt_win_get_ctl(win, id))
                xvt_ctl_set_checked(box, !xvt_ctl_is_checked(box));
        } else if (id == DLG_OK) {
            for (auto [ctl, ref] : {std::pair{kCtlSwitch1, sw1}, std::pair{kCtlSwitch2, sw2}}) {
                WINDOW box = xvt_win_get_ctl(win, ctl);
                if (box && ref)
                    SetLogical(*ref, xvt_ctl_is_checked(box) ? 1 : 0);
            }
        }
    }
    return CStrKniObj::EditDlgEvent(win, ev);
}

int CLeiObj::Delete()
{
    // House connections go first, each confirmed; a refusal keeps the pipe
    // and everything else on it.
    for (CStrDepObj* con : DepObjectsOf(this, kHouseConnectionMngr))
        if (con->AskAndDelete() != 0)
            return -1;
    if (const int r = CStrKniObj::Delete(); r != 0)
        return r;
    CKyxObjArr* own = Manager();
    for (int m = 1; own && gNetzMngr && m <= gNetzMngr->mMaxObj; ++m) {
        CKyxObjArr* mngr = NetMngr(m);
        if (m == kHouseConnectionMngr || !mngr || !mngr->Desc() || !mngr->Desc()->IsStrDep() || !own->Desc())
            continue;
        if (!mngr->Desc()->HasParentMngr(MngrIndex(), 1, nullptr) && !own->Desc()->HasParentMngr(m, 1, nullptr))
            continue;
        for (CStrDepObj* dep : DepObjectsOf(this, m))
            dep->Delete();
    }
    mFirstKni = 0;
    return 0;
}
