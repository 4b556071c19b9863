// Transient gas simulation: the time loop. From the steady initial state it
// solves step after step up to the end time. A step takes its length from
// the step level (a ramp of short steps after the start and after every
// control change, then DELT) and ends early at the next control time, full
// hour and output time. After each solution the switching check may change
// the states of feeds and elements: while the ramp runs the same step is
// solved again with the new states; after it the step is taken back and
// repeated shorter. Accepted steps add to the volume balance and, at output
// times, to the listings and to MEROXA.OUT.
#include "zlxmrx/MrxRun.h"

#include "zlxmrx/MrxNodeCodes.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxTimes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kCountsLine = "(' Anzahl Knoten und Strecken: ',2I9)";
constexpr const char* kNodeNamesLine = "(' Knoten-Nummern:  ',12(2X,A4))";
constexpr const char* kPipeNumbersLine = "(' Leitungs-Nummern:',12(1X,I6),/)";
constexpr const char* kLegend =
    "(' ',/,' Zeile 1: Ortssummen Zufluss, Abfluss, Saldo; Volumen',/,' Zeile 2: Druecke',/,"
    "' Zeile 3: Zufluesse',/,' Zeile 4: Durchfluesse',/,' Zeile 5: Geschwindigkeiten',/,' ')";
constexpr const char* kBalanceRow = "(1X,F10.3,1X,4(1X,F12.3))";
constexpr const char* kTotalsLine = "(' Zeitsumme Zu-, Abfluesse, Differenz : ',3(1X,F12.3))";
constexpr const char* kConsoleTime = "(/,1X,'**** ZEIT  ',F6.2,' UHR',' ****')";
constexpr const char* kListingTime = "(/,/,/,1X,'**** ZEIT  ',F6.2,' UHR',' ****',/,1X,26('*'))";
constexpr const char* kEndLine = "(/,/,/,1X,28('*'),' SIMULATION-ENDE        ',28('*'))";

constexpr float kHour = 3600.0f;
// The step level at which a change found after the ramp is repeated.
constexpr int32_t kRepeatLevel = 12;

} // namespace

void MrxTimeLoop::WriteHead()
{
    const int32_t nodes = d.IPVL == 1 ? d.NKNOT : d.IPVL == 2 ? d.NPVL : 0;
    const int32_t pipes = d.IQVL == 1 ? d.NROHR : d.IQVL == 2 ? d.NQVL : 0;
    if (d.IPVL != 0 || d.IQVL != 0)
        MrxWrite(d, MrxData::KANOUT, kCountsLine, nodes, pipes);
    if (d.IPVL == 2) {
        MrxLine names;
        for (int32_t i = 1; i <= d.NPVL; ++i)
            names << d.KNAME[d.KPVL[i]];
        names.Write(d, MrxData::KANOUT, kNodeNamesLine);
    }
    if (d.IQVL == 2) {
        MrxLine numbers;
        for (int32_t i = 1; i <= d.NQVL; ++i)
            numbers << d.KQVL[i];
        numbers.Write(d, MrxData::KANOUT, kPipeNumbersLine);
    }
    MrxWrite(d, MrxData::KANOUT, kLegend);
}

float MrxTimeLoop::StepLength() const
{
    const float dt = r.ISTUF <= MRX_NSTUF ? d.DTFAK[r.ISTUF] * d.DELT : d.DELT;
    return std::max(dt, d.DTMI);
}

// Solves the step ending at ZEIT until the switching check accepts it;
// false when the solution failed. A change found after the ramp takes the
// step back: ZEIT is set back and the accepted state restored.
bool MrxTimeLoop::Solve()
{
    MrxStep& s = r.step;
    for (;;) {
        PrepareSolution(d, r);
        const int32_t status = INSTAB(d, s, StepArrays(r));
        d.NZSCHR = ++r.NSCHR;
        if (status > 0)
            return false;
        if (status < 0)
            WriteZepsWarning(d, r);
        s.IVORB = 1;
        int32_t IAEND = r.ISTUF <= MRX_NSTUF ? 1 : -1;
        switching(d, IAEND, SwitchArgs(d, r));
        if (IAEND == 0)
            return true;
        if (r.ISTUF <= MRX_NSTUF) {
            s.DTALT = s.DT;
            s.IWDH = 3;
            continue;
        }
        r.ISTUF = kRepeatLevel;
        d.ZEIT -= s.DT;
        s.IWDH = 1;
        r.PKN = r.PKNALT;
        r.QKN = r.QKNALT;
        r.QEL = r.QELALT;
        NewStepTimes();
    }
}

// The length and end time of a new step from the level, cut at the next
// control time, full hour, output time and the end of the period.
void MrxTimeLoop::NewStepTimes()
{
    MrxStep& s = r.step;
    AcceptState(r);
    s.DTALT = s.DT;
    if (r.ISTUF <= MRX_NSTUF)
        ++r.ISTUF;
    float end = d.ZEIT + StepLength();
    if (d.TSTNEU > d.ZEIT)
        end = std::min(end, d.TSTNEU);
    end = std::min(end, (std::floor(d.ZEIT / kHour) + 1.0f) * kHour);
    if (d.DREP > 0.0f && r.TREP > d.ZEIT)
        end = std::min(end, r.TREP);
    end = std::min(end, endTime);
    s.DT = end - d.ZEIT;
    d.ZEIT = end;
    std::fill(r.SPAEND.begin(), r.SPAEND.end(), 0);
    std::fill(r.ELAEND.begin(), r.ELAEND.end(), 0);
}

bool MrxTimeLoop::NewStep()
{
    NewStepTimes();
    if (!Solve())
        return false;
    r.step.IWDH = -1;
    if (!PressuresInLimits(d, r, true))
        return false;
    Balance();
    Listings();
    return true;
}

// Each node's flow over the step is booked as the continuity equation
// weighs it, MYKO of the accepted flow and 1 - MYKO of the new one, so that
// the booked quantities equal the change of the line pack also with time
// weights.
void MrxTimeLoop::Balance()
{
    stepIn = stepOut = 0.0f;
    const double old = d.MYKO, now = 1.0 - double(d.MYKO);
    for (int32_t k = 1; k <= d.NKNOT; ++k) {
        const double flow = old * r.QKNALT[k] + now * r.QKN[k];
        const float q = static_cast<float>(flow * 3600.0 / d.RHON * r.step.DT / 3600.0);
        if (q > 0.0f)
            stepIn += q;
        else
            stepOut += q;
    }
    totalIn += stepIn;
    totalOut += stepOut;
    d.VEND = r.step.VOLNET;
    d.QZUSUM = totalIn;
    d.QABSUM = -static_cast<double>(totalOut);
}

void MrxTimeLoop::WriteBalanceRow()
{
    const float hours = static_cast<float>(static_cast<double>(d.ZEIT) / kHour);
    MrxWrite(d, MrxData::KANOUT, kBalanceRow, hours, stepIn, stepOut, stepIn + stepOut,
             r.step.VOLNET);
}

void MrxTimeLoop::Listings()
{
    if (d.IPVL + d.IQVL + d.IRKV != 0) {
        const float clock = RZEITA(d.ZEIT);
        MrxWrite(d, d.KANBIL, kConsoleTime, clock);
        MrxWrite(d, d.KANPRN, kListingTime, clock);
    }
    if (d.ZEIT != r.TREP && d.DREP != 0.0f)
        return;
    r.TREP += d.DREP;
    WriteBalanceRow();
    WriteStateLists(d, r);
}

MrxTimeLoop::End MrxTimeLoop::Run()
{
    MrxStep& s = r.step;
    d.ZEIT = d.TANF;
    d.TSTNEU = 0.0f;
    endTime = d.ZEIT + d.TEND;
    r.TREP = d.ZEIT;
    r.ISTUF = 0;
    WriteHead();
    s.IWDH = -2;
    s.IVORB = 0;
    SUKOZU(d, r.KNKODE, r.SZUA, r.EZUA, d.ELKN);
    const int32_t status = INSTAB(d, s, StepArrays(r));
    d.NZSCHR = ++r.NSCHR;
    d.VANF = s.VANF;
    // Before the first counted step the network holds what it started with.
    d.VEND = s.VANF;
    if (status > 0)
        return End::Failed;
    s.IVORB = 1;
    Listings();
    while (d.ZEIT < endTime) {
        if (d.TSTNEU <= d.ZEIT) {
            const MrxScheduleEnd read = ReadSchedule(d, r, cards);
            if (read == MrxScheduleEnd::RunEnds)
                return End::Ended;
            if (read == MrxScheduleEnd::FileFailed)
                return End::FileFailed;
        }
        if (!NewStep())
            return End::Failed;
    }
    for (int32_t unit : {d.KANBIL, d.KANLOG})
        MrxWrite(d, unit, kEndLine);
    MrxWrite(d, MrxData::KANOUT, kTotalsLine, totalIn, totalOut, totalIn + totalOut);
    return End::Normal;
}
