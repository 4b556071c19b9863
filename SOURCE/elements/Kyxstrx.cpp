// The link base: its two end nodes read from and written to the record,
// its flow state, its text, pasting, moving its ends, its heights, slope
// and length, the defaults of a new link record, the node display class
// it leaves room for, and the regulator-status test.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/StrInputValues.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kTxtLinkText = 2817;
constexpr int kMaxDependDepth = 12;
constexpr int16_t kPipeTypeCode = 1002;
constexpr int kHeatGenMngr = 50;
// Interaction modes in which a changed pipe length is not shown in the
// tabular editor.
constexpr int kModeNoEdiNote1 = 131;
constexpr int kModeNoEdiNote2 = 158;

CFldRef& MngrFld(CKyxObjArr* mngr, int entry)
{
    return (*mngr->mFldMap)[entry];
}

// 1 when the object's table has the column (the record made current).
int HasCol(CGraficObjwDB* obj, CFldRef& ref)
{
    if (!obj || !obj->HasDB() || !obj->DB()->HasFile() || obj->GoToRec() != 0)
        return 0;
    return obj->DB()->CheckFldRef(ref) > 0 ? 1 : 0;
}

// The number in a text, read in the C locale; 0 when it holds none.
double TextNumber(const std::string& text)
{
    const char* p = text.c_str();
    while (*p == ' ')
        ++p;
    if (*p == '+')
        ++p;
    double v = 0;
    const auto r = std::from_chars(p, text.c_str() + text.size(), v);
    return r.ec == std::errc() ? v : 0;
}

CGraficObjwDB* EndNodeObj(const CKnoLink& link)
{
    return link.IsLinked() ? dynamic_cast<CGraficObjwDB*>(link.TargetObj()) : nullptr;
}

// The height of an end object: GEOH through its own field map, for pipes
// replaced by a non-zero INVERT.
double NodeHeight(CGraficObjwDB* node, int pipe)
{
    CKyxObjArr* mngr = node->Manager();
    double h = 0;
    if (mngr && mngr->mFldMap && HasCol(node, MngrFld(mngr, CFldMap::kGeoH)))
        h = node->dGetFld(MngrFld(mngr, CFldMap::kGeoH));
    if (pipe) {
        static CFldRef invert("INVERT");
        if (HasCol(node, invert)) {
            const double inv = node->dGetFld(invert);
            if (inv != 0)
                h = inv;
        }
    }
    return h;
}

int HasGeoH(CGraficObjwDB* node)
{
    CKyxObjArr* mngr = node ? node->Manager() : nullptr;
    return mngr && mngr->mFldMap && HasCol(node, MngrFld(mngr, CFldMap::kGeoH));
}

// The record columns of an end kept in step after a move; a record that
// could not be written is reported.
void WriteEnd(CKnoLink& link, CStrObj* owner, int side)
{
    if (link.ReadWriteObjRec(owner, 1, 1, side) != 0)
        TraceMsg(0, "%s %d: the link's end %d could not be written into its record\n", owner->TypeName(),
                 int(owner->ArrNo()), side);
}

// Lowers one end node to class c; 1 when the node was handled.
int LowerEndNode(const CKnoLink& link, int c)
{
    if (link.mKnoNo <= 0)
        return 0;
    auto* node = dynamic_cast<CKnoObj*>(link.KnoObj());
    if (!node || node->ArrNo() != link.mKnoNo || c >= node->DisplayClass())
        return 0;
    UndoHighLight(0);
    node->UnDraw(1, 0);
    int rect[4];
    InvalidateGrafWinRect(node->DevRect(rect));
    if (!node->IsSpecial())
        node->SetDisplayClass(c);
    node->UnDraw(0, 0);
    return 1;
}

} // namespace

int CStrObj::CleanUp()
{
    mStart.FreeData();
    mEnd.FreeData();
    return CKyxDrawObj::CleanUp();
}

const char* CStrObj::ExtraText(char* out)
{
    if (!out)
        return out;
    char start[256];
    char end[256];
    mStart.LinkText(this, start, sizeof start);
    mEnd.LinkText(this, end, sizeof end);
    char format[256];
    LoadResString(kTxtLinkText, format, sizeof format);
    std::snprintf(out, 256, format, start, end);
    return out;
}

int CStrObj::Selected()
{
    if (mSelected & OBJSEL_SELECTED)
        return 1;
    for (CCoreGraficObj* end : {StartKno(), EndKno()})
        if (auto* obj = dynamic_cast<CDrawGraficObj*>(end); obj && obj != this && obj->Selected() == 1)
            return 1;
    return 0;
}

void CStrObj::SetFlowState(double flow)
{
    const CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    const double t = data ? data->mMinArrowFlow : 0.0;
    uint32_t state = 0;
    if (!(std::fabs(flow) < t))
        state = flow > 0 ? 1u : (flow < 0 ? 2u : 0u);
    mStrFlags = (mStrFlags & ~STRFLAGS_FLOW) | state;
}

void CStrObj::SetParallelNo(int n)
{
    mStrFlags = (mStrFlags & ~STRFLAGS_PARALLEL) | ((uint32_t(n) << STRFLAGS_PARALLELSHIFT) & STRFLAGS_PARALLEL);
}

void CStrObj::ReadFromDB(CDbObj* db)
{
    if (!db || !db->HasFile()) {
        CKyxDrawObj::ReadFromDB(db);
        return;
    }
    mState &= ~OBJSTATE_LINKUNRESOLVED;
    // A reference that cannot be read stays open; the reference's own
    // reading has reported it.
    if (mStart.ReadWriteDbRec(this, db, 0, 0, 0) != 0 || mEnd.ReadWriteDbRec(this, db, 0, 0, 1) != 0)
        TraceMsg(1, "%s %d: node references not read\n", TypeName(), int(ArrNo()));
    db->ReadRec(RecNo());
    CFldMap* map = Manager() ? Manager()->mFldMap.get() : nullptr;
    const int16_t parallel = map ? ColumnOf(db, (*map)[CFldMap::kParallel]) : 0;
    SetParallelNo(parallel > 0 ? db->GetInt(parallel) & 63 : 0);
    if (const int16_t flow = map ? ColumnOf(db, (*map)[CFldMap::kFlow]) : 0; flow > 0)
        SetFlowState(db->GetDouble(flow));
    if (gNetzMngr && IsElectricMedium(gNetzMngr->Medium())) {
        const CFldRef p12("P12");
        if (const int16_t col = ColumnOf(db, p12); col > 0)
            SetFlowState(db->GetDouble(col));
    }
    CKyxDrawObj::ReadFromDB(db);
}

int CStrObj::LoadFromBuffer(const char* src, unsigned size)
{
    const int result = LoadRecFromBuffer(src, size);
    if (result != 0)
        return result;
    if (mStart.PasteRelink(this, 0) < 0 || mEnd.PasteRelink(this, 1) < 0)
        TraceMsg(0, "%s %d: pasted link could not be bound to its nodes\n", TypeName(), int(ArrNo()));
    ReadRec();
    SetParallelNo(CountParallel(0, nullptr, nullptr, nullptr, nullptr, 0, nullptr));
    if (Manager() && Manager()->mFldMap && HasCol(this, MngrFld(Manager(), CFldMap::kParallel)))
        SetInt(MngrFld(Manager(), CFldMap::kParallel), ParallelNo());
    return FlushRec() < 0 ? -1 : result;
}

void CStrObj::Reconnect()
{
    for (CKnoLink* link : {&mStart, &mEnd})
        if (link->IsLinked())
            if (CWorldPoint* p = link->Pos(2))
                link->SetOwnPos(CWorldPoint(*p));
    WriteEnd(mStart, this, 0);
    WriteEnd(mEnd, this, 1);
    if (gOptn.UpdateLeiLengthOnMove && !gOptnGraf.Scheme)
        UpdateLength();
    EdiRecordChanged(MngrIndex(), RecNo());
    CKyxDrawObj::Reconnect();
}

int CStrObj::DependsOn(CKyxDrawObj* other, int depth)
{
    if (depth > kMaxDependDepth)
        return 0;
    if (IsChildOf(other))
        return 1;
    for (CCoreGraficObj* end : {StartKno(), EndKno()})
        if (auto* obj = dynamic_cast<CKyxDrawObj*>(end); obj && obj != this && obj->DependsOn(other, depth + 1))
            return 1;
    return 0;
}

int CStrObj::IsChildOf(CKyxDrawObj* parent)
{
    return parent && (mStart.IsLinkedTo(parent) || mEnd.IsLinkedTo(parent)) ? 1 : 0;
}

int CStrObj::SetStartKno(CMoveableObj* kno)
{
    return mStart.WriteRec(this, kno, 0, 0);
}

int CStrObj::SetEndKno(CMoveableObj* kno)
{
    return mEnd.WriteRec(this, kno, 0, 1);
}

int CStrObj::GetHeights(double* start, double* end)
{
    CGraficObjwDB* a = EndNodeObj(mStart);
    CGraficObjwDB* b = EndNodeObj(mEnd);
    if (!a || !b)
        return -1;
    const int pipe = MngrIndex() == LEIMNGR ? 1 : 0;
    const double ha = NodeHeight(a, pipe);
    const double hb = NodeHeight(b, pipe);
    if (start)
        *start = ha;
    if (end)
        *end = hb;
    return 0;
}

double CStrObj::Slope(double length)
{
    double a = 0;
    double b = 0;
    // A length of 0 has no slope (it would divide by zero).
    if (GetHeights(&a, &b) != 0 || a == 0 || b == 0 || length == 0 || !std::isfinite(length))
        return 0;
    return (b - a) / length * 1000.0;
}

void CStrObj::CalcRaise()
{
    static CFldRef raise("RAISE");
    if (MngrIndex() != LEIMNGR || !Manager() || !Manager()->mFldMap)
        return;
    CFldRef& rorl = MngrFld(Manager(), CFldMap::kRorl);
    if (!HasCol(this, raise) || !HasCol(this, rorl))
        return;
    if (!HasGeoH(EndNodeObj(mStart)) || !HasGeoH(EndNodeObj(mEnd)))
        return;
    const double length = dGetFld(rorl);
    // A pipe without length keeps its RAISE.
    if (length == 0)
        return;
    SetDouble(raise, Slope(length));
}

double CStrObj::Length(int /*n*/, int noHeight)
{
    const CWorldPoint* a = StartPos(0);
    const CWorldPoint* b = EndPos(0);
    if (!a || !b)
        return 0;
    double len = WorldDist(*a, *b);
    double ha = 0;
    double hb = 0;
    if (!noHeight && GetHeights(&ha, &hb) == 0 && ha != 0 && hb != 0)
        len = std::sqrt(len * len + (ha - hb) * (ha - hb));
    return len;
}

double CStrObj::UpdateLength()
{
    double len = 0;
    if (WriteLength(&len) < 0)
        TraceMsg(0, "%s %d: length not written\n", TypeName(), int(ArrNo()));
    return len;
}

int CStrObj::WriteLength(double* len)
{
    *len = 0;
    if (Typ() != kPipeTypeCode)
        return 0;
    if (Manager() && Manager()->mFldMap && HasCol(this, MngrFld(Manager(), CFldMap::kRorl))) {
        *len = Length(1, 0);
        SetDouble(MngrFld(Manager(), CFldMap::kRorl), *len);
    }
    CalcRaise();
    const int written = HasDB() && DB()->HasFile() && FlushRec() < 0 ? -1 : 0;
    const int mode = gModes.CurOpMode;
    if (mode != kModeNoEdiNote1 && mode != kModeNoEdiNote2 && mode != MngrIndex())
        EdiRecordChanged(MngrIndex(), RecNo());
    return written;
}

int CStrObj::WriteNewDefaults()
{
    CKyxObjArr* mngr = Manager();
    if (!mngr || !mngr->mFldMap || !HasDB() || !DB()->HasFile())
        return -1;
    const StrInputValues& in = gStrInputValues;
    for (int entry : {CFldMap::kSwitch1, CFldMap::kSwitch2})
        if (HasCol(this, MngrFld(mngr, entry)))
            SetStr(MngrFld(mngr, entry), in.Switch.c_str());
    const double rau = TextNumber(in.Rau);
    if (HasCol(this, MngrFld(mngr, CFldMap::kDm)))
        SetDouble(MngrFld(mngr, CFldMap::kDm), TextNumber(in.Dm));
    if (HasCol(this, MngrFld(mngr, CFldMap::kRau)))
        SetDouble(MngrFld(mngr, CFldMap::kRau), rau);
    static CFldRef rauNomi("RAUNOMI");
    if (MngrIndex() == LEIMNGR && HasCol(this, rauNomi))
        SetDouble(rauNomi, rau);
    if (HasCol(this, MngrFld(mngr, CFldMap::kNetzNr)))
        SetStr(MngrFld(mngr, CFldMap::kNetzNr), in.NetzNr.c_str());
    if (HasCol(this, MngrFld(mngr, CFldMap::kParallel)))
        SetInt(MngrFld(mngr, CFldMap::kParallel), ParallelNo());
    static CFldRef unknowHeat("UNKNOWHEAT");
    if (MngrIndex() == kHeatGenMngr && HasCol(this, unknowHeat))
        SetLogical(unknowHeat, 1);
    if (FlushRec() < 0)
        return -1;
    // A length that did not reach the file fails the new record too.
    double len = 0;
    if (WriteLength(&len) < 0)
        return -1;
    return FlushRec() < 0 ? -1 : 0;
}

int CStrObj::NodeDisplayClass()
{
    const CWorldPoint* a = StartPos(0);
    const CWorldPoint* b = EndPos(0);
    if (!a || !b)
        return 0;
    const double d = std::fabs(a->x - b->x);
    const double e = std::fabs(a->y - b->y);
    const double arrow = gSize.Arrow;
    const bool house = MngrIndex() == HLEIMNGR;
    const double w5 = house ? gSize.HKnoTextW : gSize.KnoTextW;
    const double h5 = house ? gSize.HKnoTextH : gSize.KnoTextH;
    if (gOptnGraf.FachData && (d > w5 + arrow || e > h5 + arrow))
        return 5;
    if (d > gSize.KnoSymW + arrow || e > gSize.KnoSymH + arrow)
        return 3;
    if (gOptnGraf.MiniKno && (d > gSize.MiniKnoX || e > gSize.MiniKnoY))
        return 2;
    return 0;
}

int CStrObj::UpdateNodeClasses()
{
    const int c = NodeDisplayClass();
    const int a = LowerEndNode(mStart, c);
    const int b = LowerEndNode(mEnd, c);
    return a || b ? 1 : 0;
}

int CStrObj::HasRStatusQ()
{
    static CFldRef rstatus("RSTATUS");
    if (!HasCol(this, rstatus))
        return 0;
    char text[256] = {};
    GetStr(rstatus, text);
    TrimBlanks(text);
    return text[0] == 'Q' ? 1 : 0;
}
