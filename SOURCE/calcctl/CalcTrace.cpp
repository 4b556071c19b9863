// The driver's trace output and checks: the parameter dump, the array
// dump, the inflow check around the run and the ages of measured values.
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/GuardedMemory.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdarg>
#include <ctime>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr int kTextInflowChanged = 3374;
constexpr int kBalancingLog = 1;
constexpr int kBalancingErrLog = 2;
constexpr const char* kRule =
    "===========================================================================================\n";

int sTraceCalcCount = 0;
// The node inflows of the node table before the run (floats).
void* sInflowCopy = nullptr;
void* sInflowCopyHandle = nullptr;
int32_t sInflowCopyCount = 0;

CKyxObjArr* Mngr(uint16_t m)
{
    return gNetzMngr && m >= 1 && m <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(m) : nullptr;
}

CKyxDbObj* OpenDb(uint16_t m)
{
    CKyxObjArr* mngr = Mngr(m);
    return mngr && mngr->HasOwnTableFile() ? mngr->DB() : nullptr;
}

int32_t TableRecords(uint16_t m)
{
    CKyxDbObj* db = OpenDb(m);
    return db ? db->RecCount() : 0;
}

// The exclusion test: deleted, hidden or in a switched-off zone.
bool IsExcluded(const CCoreGraficObj* Obj)
{
    return Obj->IsDeleted() || Obj->IsStateHidden() || (Obj->mState & OBJSTATE_ZONEINACTIVE);
}

// Object N of manager m when its objects are in memory, else null.
CCoreGraficObj* ObjOf(uint16_t m, int32_t N)
{
    CKyxObjArr* mngr = Mngr(m);
    return mngr && N >= 1 && N <= mngr->Count() ? mngr->GetObj(N) : nullptr;
}

void AppendBits(std::string& Line, int16_t Word)
{
    for (int bit = 0; bit < 16; ++bit) {
        if (bit == 0 || bit == 8)
            Line += ' ';
        Line += (uint16_t(Word) >> bit) & 1 ? '1' : '0';
    }
}

template <class T>
T At(const T* Arr, int32_t i)
{
    return Arr ? Arr[i] : T{};
}

void AppendF(std::string& Line, const char* Format, ...) __attribute__((format(printf, 2, 3)));
void AppendF(std::string& Line, const char* Format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, Format);
    std::vsnprintf(buffer, sizeof buffer, Format, args);
    va_end(args);
    Line += buffer;
}

void TraceNode(const CCalcData& Cd, int32_t i)
{
    std::string line;
    AppendF(line, "%-14s %3d:", GetCalcObjNameEx(CALCOBJ_NODE, i + 1, nullptr, nullptr, &Cd), int(i + 1));
    AppendF(line, "%10.4f|%10.4f|%10.4f|%10.4f|%5d| ", double(At(Cd.gh, i)), double(At(Cd.p, i)), double(At(Cd.qe, i)),
            double(At(Cd.t, i)), int(At(Cd.iknum, i)));
    AppendBits(line, At(Cd.kni, i));
    TraceMsg(1, "%s\n", line.c_str());
}

void TraceLink(const CCalcData& Cd, int32_t i)
{
    std::string line;
    AppendF(line, "%-14s %3d:", GetCalcObjNameEx(CALCOBJ_LINK, i + 1, nullptr, nullptr, &Cd), int(i + 1));
    AppendF(line, "%5d| %5d| %10.4f|%10.4f|%10.4f|%10.4f|%10.4f|%10.4f|%5d| ", int(At(Cd.knoa, i)), int(At(Cd.knob, i)),
            double(At(Cd.q, i)), double(At(Cd.rol, i)), double(At(Cd.dr, i)), double(At(Cd.ze, i)),
            double(At(Cd.rh, i)), double(At(Cd.qw, i)), int(At(Cd.isnum, i)));
    AppendBits(line, At(Cd.sni, i));
    AppendBits(line, At(Cd.sni2, i));
    TraceMsg(1, "%s\n", line.c_str());
}

// The first min(Count, 50) entries and, without house connections, the
// entries from the table's last record on when the table holds fewer than
// Count; at trace level 3 and above every entry.
template <class F>
void TraceRange(int32_t Count, int32_t TableRecs, F&& Line)
{
    if (gTraceLevel >= 3) {
        for (int32_t i = 0; i < Count; ++i)
            Line(i);
        return;
    }
    const int32_t first = std::min<int32_t>(Count, 50);
    for (int32_t i = 0; i < first; ++i)
        Line(i);
    if (gCalcRunState.HouseAssign || TableRecs >= Count)
        return;
    TraceMsg(1, "...\n");
    for (int32_t i = std::max<int32_t>(first, TableRecs - 1); i < Count; ++i)
        Line(i);
}

// Seconds since 1970 of a 14-digit time stamp, or -1.
int64_t StampSeconds(const char* Text)
{
    std::tm tm{};
    if (!Text || !Text[0] || !ParseTimeStamp(Text, &tm, 0))
        return -1;
    return MakeTime64(&tm);
}

} // namespace

void TraceCalc(CCalcData& Cd, const char* Label, int LabelNo, const char* Text, long Number)
{
    if (gTraceLevel <= 0 || gCalcRunState.FireFlowMode != 0)
        return;
    ++sTraceCalcCount;
    TraceMsg(1, "TraceCalc %ld %s %d %s %ld\n", long(sTraceCalcCount), Label, LabelNo, Text, Number);
    TraceMsg(1, "%s", kRule);
    TraceMsg(1, "Knoten:           :     GeohH|     Druck|     Fluss|Temperatur|NetzN| Kni\n");
    TraceRange(Cd.nkmax, TableRecords(KNOMNGR), [&](int32_t i) { TraceNode(Cd, i); });
    TraceMsg(1, "%s", kRule);
    TraceMsg(1, "Strecken:         : KNOA|  KNOB|      Fluss|     L\xE4nge|   Durchm.|      Zeta|Rauhigkeit|WaermeMeng|"
                "NetzN| Sni Sni2");
    TraceMsg(1, "\n");
    TraceRange(Cd.lmax, TableRecords(LEIMNGR), [&](int32_t i) { TraceLink(Cd, i); });
    if (Cd.lpum > 0) {
        TraceMsg(1, "\nPumpen:\nPWL, CalcData->pwt, CalcData->pst\n");
        for (int32_t i = 0; i < Cd.lpum; ++i)
            TraceMsg(1, "%5ld| :%10.4f|%10.4f|%10.4f|\n", long(i), double(At(Cd.pwl, i)), double(At(Cd.pwt, i)),
                     double(At(Cd.pst, i)));
    }
    if (Cd.lreg > 0) {
        TraceMsg(1, "\nRegler:\npsoll, CalcData->qsoll, CalcData->regtol \n");
        for (int32_t i = 0; i < Cd.lreg; ++i)
            TraceMsg(1, "%5ld| :%10.4f|%10.4f|%10.4f|\n", long(i), double(At(Cd.psoll, i)), double(At(Cd.qsoll, i)),
                     double(At(Cd.regtol, i)));
    }
    TraceMsg(1, "%s", kRule);
}

void DumpCalcParams(CCalcData& Cd, GenFileParams& G)
{
    if (gTraceLevel < 2)
        return;
    sTraceCalcCount = 0;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    char time[16];
    std::strftime(date, sizeof date, "%d.%m.%Y", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    TraceMsg(2, "Start %s %s %s", gNetzMngr ? gNetzMngr->NetName() : "", date, time);
    std::string s = "\n";
    const auto i = [&](const char* name, long v) { AppendF(s, "%s = %ld\n", name, v); };
    const auto f = [&](const char* name, double v) { AppendF(s, "%s = %f\n", name, v); };
    const auto c = [&](const char* name, char v) { AppendF(s, "%s = %c\n", name, v ? v : ' '); };
    i("nkmax", Cd.nkmax);
    i("lmax", Cd.lmax);
    i("lven", Cd.lven);
    i("lpum", Cd.lpum);
    i("lreg", Cd.lreg);
    i("llei", Cd.llei);
    i("Prefs->lnet", G.NETMAX);
    i("Prefs->temp", G.TEMPCALC);
    i("Prefs->qual", G.QUALI);
    f("Prefs->tempm", G.TEMP);
    f("Prefs->rhon", G.RHON);
    f("Prefs->patm", G.PATM);
    f("Prefs->pmm", G.PATMReserve[0]);
    f("Prefs->rkpar", G.PATMReserve[1]);
    f("Prefs->fak", G.PATMReserve[2]);
    f("Prefs->remi", G.REMI);
    f("Prefs->rema", G.REMA);
    f("Prefs->pmax", G.DPMAX);
    f("Prefs->qmax", G.DQMAX);
    // The arrays by their first element (0 while the array is empty).
    const float* floats[] = {Cd.q, Cd.rol, Cd.dr, Cd.p, Cd.qe, Cd.gh, Cd.rh, Cd.ze, Cd.fl};
    const char* floatNames[] = {"q", "rol", "dr", "p", "qe", "gh", "rh", "ze", "fl"};
    for (size_t k = 0; k < std::size(floats); ++k)
        f(floatNames[k], double(At(floats[k], 0)));
    i("sni", At(Cd.sni, 0));
    i("knoa", At(Cd.knoa, 0));
    i("knob", At(Cd.knob, 0));
    i("kni", At(Cd.kni, 0));
    i("isnum", At(Cd.isnum, 0));
    i("iknum", At(Cd.iknum, 0));
    f("wdz", double(At(Cd.wdz, 0)));
    f("t", double(At(Cd.t, 0)));
    f("qw", double(At(Cd.qw, 0)));
    f("b", double(At(Cd.b, 0)));
    c("Prefs->netmedi", G.Medi);
    AppendF(s, "Prefs->netnam = %s\n", G.NetName);
    c("Prefs->netnam_s", G.PerSecondJN);
    f("Prefs->lsd", G.ZETA);
    f("Prefs->rau", G.RAU);
    f("Prefs->dm", G.DM);
    f("Prefs->rorl", G.RORL);
    f("Prefs->eta", G.ETA);
    f("Prefs->geoh", G.GEOH);
    f("Prefs->rkpa", G.KPAR);
    f("Prefs->qfak", G.QFAK);
    i("Prefs->ipr", G.IPR);
    i("Prefs->imax", G.IMAX);
    i("Prefs->ktol", G.KTOL);
    f("Prefs->rtol", G.RTOL);
    i("Prefs->lam", G.LAM);
    c("Prefs->neus", G.NEUSTART);
    i("Prefs->nlei", G.NLEI);
    f("Prefs->tolp", G.TOLP);
    f("Prefs->tol", G.TOLQ);
    f("Prefs->b0", G.HO);
    f("Prefs->ta", G.TA);
    f("Prefs->tb", G.TB);
    f("Prefs->ts", G.TS);
    f("Prefs->t0", G.T0);
    c("Prefs->kond", char(G.KOND_AUS));
    f("Prefs->rhod", G.RHODAMPF);
    f("Prefs->vw", G.RW);
    f("Prefs->cg", G.CG);
    f("Prefs->cw", G.CW);
    f("Prefs->cd", G.CD);
    f("Prefs->awd", G.WDZAHL);
    f("Prefs->tu", G.TU);
    f("Prefs->fe", G.FEUCHTE);
    f("Prefs->vl", G.VENL);
    f("Prefs->tempr", G.TEMPR);
    i("Prefs->netm", G.netm);
    TraceMsg(2, "%s", s.c_str());
}

int CheckInflowSigns(CCalcData& Cd, int Mode)
{
    const int32_t nodes = std::min(TableRecords(KNOMNGR), Cd.nkmax);
    if (Mode == 0) {
        gInflowBefore = 0;
        gWithdrawalBefore = 0;
        float in = 0;
        float out = 0;
        for (int32_t i = 0; i < nodes; ++i) {
            const float qe = At(Cd.qe, i);
            if (qe >= 0)
                in += qe;
            else
                out -= qe;
        }
        gInflowBefore = in;
        gWithdrawalBefore = out;
        FarFree(sInflowCopy, sInflowCopyHandle);
        sInflowCopyCount = 0;
        if (!FarAlloc(sInflowCopy, sInflowCopyHandle, 4 * int64_t(nodes)))
            return -1;
        sInflowCopyCount = nodes;
        for (int32_t i = 0; i < nodes; ++i)
            static_cast<float*>(sInflowCopy)[i] = At(Cd.qe, i);
        return 0;
    }
    if (!sInflowCopy)
        return -1;
    const char* unit = UnitPlaceholderText("StrLsm3");
    std::unique_ptr<CLogFile> log;
    for (int32_t i = 0; i < std::min(nodes, sInflowCopyCount); ++i) {
        const CCoreGraficObj* node = ObjOf(KNOMNGR, i + 1);
        if (node && IsExcluded(node))
            continue;
        const bool regulated = node && (node->mState & CALCMARK_REGULATOR);
        if (!regulated && (At(Cd.kni, i) & 0x2))
            continue;
        const float before = static_cast<const float*>(sInflowCopy)[i];
        const float after = At(Cd.qe, i);
        if ((before >= 0 && after >= 0) || before == after)
            continue;
        if (!log) {
            log = std::make_unique<CLogFile>(kBalancingLog, kBalancingErrLog,
                                             LOGF_NOTCURRENT | LOGF_APPEND | LOGF_EMPTYHEADER | LOGF_NOFOOTER);
            log->Printf(LOG_MAIN, "\n");
        }
        log->Printf(LOG_BOTH, GetStr1(kTextInflowChanged), long(i + 1), double(before), unit, double(after), unit);
    }
    log.reset();
    FarFree(sInflowCopy, sInflowCopyHandle);
    sInflowCopyCount = 0;
    return 0;
}

void PrepareMeasureAges(CCalcData& Cd)
{
    CKyxDbObj* db = OpenDb(MEASUREPOINTSMNGR);
    const int32_t points = CalcMngrCount(MEASUREPOINTSMNGR);
    if (!db || !Cd.mpage || !Cd.mpstate)
        return;
    const int64_t calcTime = gNetzMngr ? StampSeconds(gNetzMngr->GenData()->CalcTimeStamp) : -1;
    CFldRef godTime("GODTIME", 0);
    const int16_t no = godTime.GetFldNoInDB(db);
    for (int32_t i = 0; i < points; ++i) {
        char text[256] = "";
        if (db->ReadRec(i) == 0 && no > 0)
            db->GetText(no, text);
        const int64_t pointTime = StampSeconds(text);
        int64_t age = INT32_MAX;
        if (calcTime >= 0 && pointTime >= 0)
            age = std::clamp<int64_t>(calcTime - pointTime, INT32_MIN, INT32_MAX);
        Cd.mpage[i] = int32_t(age);
        const CCoreGraficObj* point = ObjOf(MEASUREPOINTSMNGR, i + 1);
        const bool excluded = point ? IsExcluded(point) : db->GetDel() != 0;
        Cd.mpstate[i] = int16_t(excluded ? (Cd.mpstate[i] | 1) : (Cd.mpstate[i] & ~1));
    }
}
