// The node: its state word read from the record (symbol, bend node, marks
// of the calculation mode, display class), its activation, its texts,
// its symbol sizes and the report of nodes without a name.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The module and line under which a node in a foreign manager is reported.
constexpr const char* kKnoSrc = "..\\SOURCE\\KYXKNO";
constexpr int kForeignMngrLine = 78;

// Replaces the bits of mask in the state word by value, in one atomic
// operation on the whole word.
void PutStateBits(std::atomic<uint32_t>& word, uint32_t mask, uint32_t value)
{
    uint32_t old = word.load();
    while (!word.compare_exchange_weak(old, (old & ~mask) | (value & mask))) {
    }
}

uint32_t ClassBits(int c)
{
    return (uint32_t(c) << KNOSTATE_CLASSSHIFT) & KNOSTATE_CLASS;
}

CFldRef* MngrMapEntry(CKyxObjArr* mngr, int entry)
{
    return mngr && mngr->mFldMap ? &(*mngr->mFldMap)[entry] : nullptr;
}

// The node's name from its field-map name entry ("" without one).
std::string ReadName(CKyxObjArr* mngr, CDbObj* db)
{
    char name[256] = {};
    if (CFldRef* ref = MngrMapEntry(mngr, CFldMap::kKnoName))
        db->ReadWriteStrFld(0, *ref, name);
    TrimBlanks(name);
    return name;
}

// Writes one line and an empty line to the current protocol as an error.
void LogBlankName(const char* line)
{
    CurLogPrintf(LOG_ERROR, "%s\n", line);
    CurLogPrintf(LOG_ERROR, "\n");
}

} // namespace

CFldRef& KnoFlagOffXFld()
{
    return gOptnGraf.Scheme ? KNOFLDFLAGSCOFFX : KNOFLDFLAGOFFX;
}

CFldRef& KnoFlagOffYFld()
{
    return gOptnGraf.Scheme ? KNOFLDFLAGSCOFFY : KNOFLDFLAGOFFY;
}

void CKnoObj::SetDisplayClass(int c)
{
    PutStateBits(mKnoState, KNOSTATE_CLASS, ClassBits(c));
}

void CKnoObj::LowerDisplayClass(int c)
{
    uint32_t old = mKnoState.load();
    for (;;) {
        if (int((old & KNOSTATE_CLASS) >> KNOSTATE_CLASSSHIFT) <= c)
            return;
        if (mKnoState.compare_exchange_weak(old, (old & ~KNOSTATE_CLASS) | ClassBits(c)))
            return;
    }
}

void CKnoObj::ReadFromDB(CDbObj* db)
{
    if (!db || !db->HasFile()) {
        CStuffedPntObj::ReadFromDB(db);
        return;
    }
    const uint32_t before = mKnoState.load();
    const char medium = gNetzMngr ? gNetzMngr->Medium() : 0;
    const bool electric = IsElectricMedium(medium) != 0;
    const bool plain = !electric && medium != 'S';
    const int mngr = MngrIndex();
    uint32_t state = before;
    const auto put = [&state](uint32_t bit, bool on) { state = on ? (state | bit) : (state & ~bit); };
    if (plain) {
        double inflow = 0;
        if (CFldRef* ref = MngrMapEntry(Manager(), CFldMap::kFlow))
            db->ReadWriteDblFld(0, *ref, &inflow);
        put(KNOSTATE_INFLOW, inflow > 0);
    }
    int symbol = 0;
    if (mngr == KNOMNGR) {
        if (!electric) {
            char text[256] = {};
            db->ReadWriteStrFld(0, KNOFLDFSTATUS, text);
            put(KNOSTATE_FLOWUNKNOWN, text[0] == '?');
            text[0] = 0;
            db->ReadWriteStrFld(0, KNOFLDDSTATUS, text);
            put(KNOSTATE_PRESSFIXED, text[0] == '!');
        }
        if (plain) {
            int knick = 0;
            db->ReadWriteBoolFld(0, KNOFLDKNICK, &knick);
            put(KNOSTATE_KNICK, knick != 0);
            int hp = 0;
            db->ReadWriteIntFld(0, KNOFLDHP, &hp);
            int32_t seen = gMaxKnoHP.load();
            while (hp > seen && !gMaxKnoHP.compare_exchange_weak(seen, hp)) {
            }
        }
        db->ReadWriteIntFld(0, KNOFLDSYMBOL, &symbol);
    } else if (mngr != HKNOMNGR) {
        InternalErrorNo(mngr, kKnoSrc, kForeignMngrLine);
    }
    put(KNOSTATE_SYMBOL100, symbol >= 100);
    if (symbol >= 100)
        symbol -= 100;
    state = (state & ~KNOSTATE_SYMBOL) | ((uint32_t(symbol) << 8) & KNOSTATE_SYMBOL);

    const std::string name = ReadName(Manager(), db);
    TrackKnoNameLength(name.c_str());
    CheckBlankKnoName(mngr, ArrNo(), name.c_str(), db);

    if (gApplState.ReadingNetz || gPasting || ((before ^ state) & KNOSTATE_KNICK))
        state = (state & ~KNOSTATE_CLASS) | ClassBits((state & KNOSTATE_KNICK) ? 0 : 3);
    if (gPasting)
        state |= KNOSTATE_SHOWN;
    state &= ~KNOSTATE_DISCONNECT;
    mFlagOffX = 0;
    mFlagOffY = 0;
    if (mngr == KNOMNGR) {
        if (db->CheckFldRef(KNOFLDDISCONNECT) > 0) {
            int disconnected = 0;
            db->ReadWriteBoolFld(0, KNOFLDDISCONNECT, &disconnected);
            put(KNOSTATE_DISCONNECT, disconnected != 0);
        }
        if (db->CheckFldRef(KnoFlagOffXFld()) > 0 && db->CheckFldRef(KnoFlagOffYFld()) > 0) {
            int x = 0;
            int y = 0;
            db->ReadWriteIntFld(0, KnoFlagOffXFld(), &x);
            db->ReadWriteIntFld(0, KnoFlagOffYFld(), &y);
            mFlagOffX = int16_t(x);
            mFlagOffY = int16_t(y);
        }
    }
    // Only this reader touches the node while its record is read; the
    // whole word is still replaced in one step.
    PutStateBits(mKnoState, ~0u, state);
    CStuffedPntObj::ReadFromDB(db);
}

void TrackKnoNameLength(const char* name)
{
    if (!gNetzMngr || !gNetzMngr->Data() || !name)
        return;
    std::atomic<int32_t>& longest = gNetzMngr->Data()->mMaxKnoNameLen;
    const int32_t len = int32_t(std::strlen(name));
    int32_t seen = longest.load();
    while (len > seen && !longest.compare_exchange_weak(seen, len)) {
    }
}

void CheckBlankKnoName(int mngr, int32_t objNo, const char* name, CDbObj* table)
{
    if (name && !IsBlankStr(name))
        return;
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(uint16_t(mngr)) : nullptr;
    char line[512] = {};
    std::snprintf(line, sizeof line, GetStr1(3508), arr ? arr->Name() : "");
    TraceMsg(0, "%s\n", line);
    TraceMsg(0, "\n");
    CCoreGraficObj* node = arr ? arr->GetObj(objNo) : nullptr;
    if (node && node->IsDeleted()) {
        LogBlankName(line);
        return;
    }
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    if (!data || data->mBlankNameAsked || gUnattendedRun || gBatchMode || gBulkUpdate) {
        LogBlankName(line);
        return;
    }
    // The question is shown by the interface thread only; a reader thread
    // hands it over and, when that is refused, logs the line instead.
    const std::string skip = GetStr1(759);
    const std::string silence = GetStr2(3220);
    const std::string more = GetStr3(3764);
    const std::string text = line;
    // The answer is taken on the interface thread, so that a second
    // reader's question waiting behind it sees it.
    const int answer = RunOnWaitingThread([&]() -> int {
        if (data->mBlankNameAsked)
            return 0;
        const int a = Ask4Dlog(skip.c_str(), silence.c_str(), nullptr, nullptr, "%s%s", text.c_str(), more.c_str());
        if (a != 0)
            data->mBlankNameAsked = 1;
        return a;
    });
    if (answer == RUN_REQUEST_CANCELLED) {
        LogBlankName(line);
        return;
    }
    if (table && objNo > 0)
        (void)table->ReadRec(objNo - 1);
}

int CKnoObj::Activate()
{
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    if (ArrNo() <= 1) {
        if (data)
            data->mKnoDisplayClass = 3;
        SetDisplayClass(3);
    } else {
        SetDisplayClass(gDigiInput && data && data->mKnoDisplayClass < 3 ? 2 : 3);
    }
    SetStateBits(KNOSTATE_SHOWN | KNOSTATE_ACTIVE);
    return CStuffedPntObj::Activate();
}

const char* CKnoObj::ExtraText(char* out)
{
    char name[256] = {};
    GetName(name);
    TrimBlanks(name);
    if (HasState(KNOSTATE_DISCONNECT))
        std::snprintf(out, 256, GetStr1(2892), name);
    else
        std::snprintf(out, 256, "\"%.253s\"", name);
    return out;
}

int CKnoObj::EditDlgNo(int /*which*/)
{
    constexpr int kNodeDlg = 503;
    return MngrIndex() == KNOMNGR && gNetzMngr && gNetzMngr->Medium() != 'S' ? kNodeDlg : 0;
}

CFldRef** CKnoObj::DlgFldList1()
{
    static CFldRef* sElectric[] = {&KNOFLDEXPOP, &KNOFLDEXPOQ, nullptr};
    return gNetzMngr && IsElectricMedium(gNetzMngr->Medium()) ? sElectric : nullptr;
}

int CKnoObj::HitTest(const CWorldPoint* p)
{
    if ((HasDrawing() || gOptn.CanClickNodeWOutGraf) && CStuffedPntObj::HitTest(p))
        return 1;
    return IsShown() ? HitFlag(p) : 0;
}

int CKnoObj::IsActive() const
{
    return HasState(KNOSTATE_ACTIVE) && CStuffedPntObj::IsActive() ? 1 : 0;
}

int CKnoObj::SizeClass()
{
    if (IsSpecial())
        return 0;
    const int code = SymbolCode();
    const bool active = IsActive() != 0;
    if (code == 0 || !gOptnGraf.NewSymbols || !active) {
        if (gOptnGraf.FachData && gOptnGraf.FachNodes && active)
            return 5;
        if (gOptnGraf.StndNodes)
            return 3;
        return gOptnGraf.MiniKno ? 2 : 0;
    }
    if (code >= 10 && code <= 19)
        return 0;
    if (code >= 20 && code <= 29)
        return gOptnGraf.FachData ? 0 : 3;
    if (code >= 30 && code <= 39)
        return gOptnGraf.FachData ? 2 : 3;
    if (code >= 40 && code <= 49)
        return 3;
    if (code == 9 || code > 49)
        return 5;
    return code == 5 ? 0 : 3;
}

int CKnoObj::HasDrawing()
{
    if (DisplayClass() != 0 || (SymbolCode() != 0 && gOptnGraf.NewSymbols) || Selected() || HasErrMark())
        return 1;
    if (gOptnGraf.KStateBox && HasStateMark())
        return 1;
    const CDrawAttribs* attribs = DrawAttribs();
    return attribs && (attribs->mWord[0] & 0x6u) ? 1 : 0;
}

int CKnoObj::IsCircle()
{
    const int c = DisplayClass();
    if (gOptnGraf.AllNodesAsCircle && c == 3)
        return 1;
    const int code = SymbolCode();
    return code >= 1 && code <= 8 && gOptnGraf.NewSymbols && c >= 3 ? 1 : 0;
}

int CKnoObj::SymWidth()
{
    if (IsBar())
        return 0;
    if (IsCircle()) {
        const int code = SymbolCode();
        return gOptnGraf.NewSymbols && code != 0 && code != 7 ? gSize.SonderKno / 2 : gSize.KnoSymW / 2;
    }
    switch (DisplayClass()) {
    case 2:
        return gSize.MiniKnoX / 2;
    case 3:
        return FittedHalfWidth();
    case 5:
        return (MngrIndex() == HKNOMNGR ? gSize.HKnoTextW : gSize.KnoTextW) / 2;
    default:
        return 0;
    }
}

int CKnoObj::SymHeight()
{
    if (IsBar())
        return 0;
    if (IsCircle())
        return SymWidth();
    switch (DisplayClass()) {
    case 2:
        return gSize.MiniKnoY / 2;
    case 3:
        return gSize.KnoSymH / 2;
    case 5:
        return (MngrIndex() == HKNOMNGR ? gSize.HKnoTextH : gSize.KnoTextH) / 2;
    default:
        return 0;
    }
}

int CKnoObj::FittedHalfWidth()
{
    const int standard = gSize.KnoSymW / 2;
    if (!gOptnGraf.SizeStdKnoToFit || gApplState.ReadingNetz)
        return standard;
    if (!IsApplThread())
        return mFitHalfW;
    char name[256] = {};
    GetName(name);
    TrimBlanks(name);
    const int margin = gSize.LineWidth * (gModes.OutDev == 1 && !gModes.OptnPreview && gOptnGraf.Kno3D ? 6 : 4);
    const int textWidth = int(std::strlen(name)) * gSize.CharWidth;
    const int fitted = DevInt((margin + textWidth) / 2.0);
    mFitHalfW = std::max(standard, fitted);
    PutStateBits(mKnoState, KNOSTATE_FITHALFW, uint32_t(mFitHalfW) & KNOSTATE_FITHALFW);
    return mFitHalfW;
}
