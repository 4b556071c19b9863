// The calculation manager's shared cells.
#include "calc/CCALC/BermancCells.h"

#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <algorithm>
#include <cstring>

namespace {

double Or(double v, double dflt)
{
    return v == 0.0 ? dflt : v;
}

bool NeusNo(char c)
{
    return c == 'N' || c == 'n' || c == 'F';
}

int16_t KondFlag(char medium, uint8_t kond)
{
    switch (medium) {
    case 'W':
    case 'F':
    case 'C':
        return 0;
    case 'D':
        return 1;
    default:
        return kond != 0 ? 1 : 0;
    }
}

} // namespace

bool BerYes(int letter, bool withLowerT)
{
    return letter == 'J' || letter == 'j' || letter == 'Y' || letter == 'y' || letter == 'T'
           || (withLowerT && letter == 't');
}

void SetRunCells(const GenFileParams& g)
{
    SolverCommon& c = gBerCom;
    c.iapwsOn = g.IAPWSON != 0 ? 1 : 0;
    c.iapwsPMin = g.IAPWSPMIN;
    c.iapwsTMin = g.IAPWSTMIN;
    c.timeStepRun = g.QelaRunning != 0 ? 1 : 0;
    c.stepIndex = g.QelaStepNo;
    c.timeStep = g.qelaDeltaSecs;
    c.supplyOnly = g.SUPPLYONLY;
    c.stateEstimation = g.StateEstRun != 0 ? 1 : 0;
    c.seCalcFlow = g.SECALCFLOW;
    c.sigmaBer = g.SIGMABER;
    c.absPressure = 0;
    c.errorFlag = 0;
    c.warnFlag = 0;
    c.troubleFlag = 0;
    c.abortFlag = 0;
    c.dataFileErrorFlag = 0;
    c.nulog = 10;
    c.nutxt = 9;
}

void SetParamCells(const GenFileParams& g)
{
    SolverCommon& c = gBerCom;
    c.medium = g.Medi;
    c.rau = g.RAU;
    c.dm = g.DM;
    c.rorl = g.RORL;
    c.geoh = g.GEOH;
    c.iprint = g.IPR;
    c.nlei = std::clamp<int32_t>(g.NLEI, kCalcMinSections, kCalcMaxSections);
    c.contCO2 = g.CONTCO2;
    c.contN2 = g.CONTN2;
    c.contH2 = g.CONTH2;
    c.eta = g.ETA;
    c.rhon[0] = g.RHON;
    c.patm = g.PATM;
    c.kpress = g.KPAR;
    c.b0 = g.HO;
    c.ta = g.TA;
    c.tb = g.TB;
    c.ts = g.TS;
    c.t0 = g.T0;
    c.qfak = g.QFAK;
    c.imax = g.IMAX;
    c.ktol = g.KTOL;
    c.rtol = g.RTOL;
    c.tolp = g.TOLP;
    c.qbaltol = g.TOLQ;
    c.fe = g.FEUCHTE;
    c.cg = g.CG;
    c.awd = g.WDZAHL;
    c.vl = g.VENL;
    c.tempr = g.TEMPR;
    c.vt = g.VT;
    c.wlz = g.WLZ;
    c.netm = g.netm;
    c.temp = g.TEMPCALC != 0 ? 1 : 0;
    c.qual = g.QUALI != 0 ? 1 : 0;
    c.decayTime = g.QUALDECAY;
    c.decayFloor = g.QUALFINAL;
    c.tempm = g.TEMP;
    c.tu = g.TU;
    c.lam = g.LAM;
    c.neus = NeusNo(g.NEUSTART) ? 'N' : 'J';
    c.resifact = Or(g.RESIFACT, 1.0);
    c.relaxNewP = Or(g.RELAXNEWP, 1.0);
    c.relaxNewQ = Or(g.RELAXNEWQ, 1.0);
    c.rauReg = Or(g.RAUREG, 1.0);
    c.rhod = Or(g.RHODAMPF, 0.804);
    c.vw = Or(g.RW, 2499.52);
    c.cw = Or(g.CW, 4.1868);
    c.cd = Or(g.CD, 1.9259);
    c.condrate = Or(g.CONDRATE, 0.8);
    c.drainShare = c.condrate;
    c.kond = KondFlag(c.medium, g.KOND_AUS);
    c.qualTimeStep = g.DQTIMSTEP != 0 ? g.DQTIMSTEP : (g.qelaDeltaSecs != 0 ? g.qelaDeltaSecs : 3600);
    const bool online = g.QUABER || g.DQGETTIME || g.DQGETTEMP
                        || (c.medium == 'G' && (g.DQGERG88 || g.DQAGANX19));
    c.onlineData = c.timeStepRun && online ? 1 : 0;
    // The quality fronts of a time-dependent run: the quality itself, the
    // temperature and the age as the tracked values, and for gas the
    // further gas data carried with the quality.
    c.qualTracking = c.onlineData;
    c.substanceTracking = g.QUABER != 0 ? 1 : 0;
    c.tempTracking[0] = g.DQGETTEMP != 0 ? 1 : 0;
    c.timeField1 = g.DQGETTIME != 0 ? 1 : 0;
    c.timeField2 = 0;
    c.gasQual[0] = c.medium == 'G' && g.DQGERG88 ? 1 : 0;
    c.gasQual[1] = c.medium == 'G' && g.DQAGANX19 ? 1 : 0;
    c.gasQual[2] = 0;
    c.maxRestAll = g.MAXRESTALL < 1 ? 50 : g.MAXRESTALL;
    c.optimize = BerYes(g.OPTIDIA) ? 1 : 0;
    c.optidia = c.optimize;
    c.genetic = BerYes(g.GENETIC) ? 1 : 0;
    c.diffdia = BerYes(g.DIFFDIA) ? 1 : 0;
    c.kconst = g.RKCONST;
    c.lmin = g.MINLEN;
    c.kfmethod = g.KFAKT;
    c.minRau = g.MINRAU;
    c.maxRau = g.MAXRAU;
    c.rauBer = g.RAUBER;
    c.mtRau = g.MTRAU;
    c.gaLimit = g.OPTGEN == 0 ? 10 : g.OPTGEN;
    c.reMin = 999999872.0;
    c.reMax = 0.0;
    auto sq = [](double percent) { return percent / 100.0 * (percent / 100.0); };
    c.seWl = sq(g.SIGMARHO) + sq(g.SIGMAETA) + sq(g.SIGMAKOMP) + sq(g.SIGMATEMP) + 16.0 * sq(g.SIGMADI)
             + sq(g.SIGMAP);
    c.seWt = sq(g.SIGMARHO) + sq(g.SIGMAKOMP) + sq(g.SIGMATEMP) + 16.0 * sq(g.SIGMADI) + sq(g.SIGMALAM)
             + sq(g.SIGMAROL) + sq(g.SIGMADI) + sq(g.SIGMAP);
}

int SetFlowUnitCells(bool perSecond)
{
    SolverCommon& c = gBerCom;
    c.flowfactor = 1.0;
    const char* unit = nullptr;
    switch (c.medium) {
    case 'G':
        unit = "Nm3/h";
        break;
    case 'W':
        unit = perSecond ? "L/s  " : "m3/h ";
        c.flowfactor = perSecond ? 3.6 : 1.0;
        break;
    case 'F':
    case 'D':
    case 'C':
        c.neus = 'J';
        unit = perSecond ? "kg/s " : "t/h  ";
        c.flowfactor = perSecond ? 3.6 : 1.0;
        break;
    default:
        return -1;
    }
    std::strncpy(c.flowUnitText, unit, sizeof c.flowUnitText - 1);
    c.tempm += 273.15;
    c.tu += 273.15;
    c.eta0 = c.eta * 1e-6;
    c.patm += c.geoh * 1.293 * 9.80665 / 100000.0;
    c.buoyancy = (c.rhon[0] - 1.293) * 9.80665 * 0.00001;
    c.rhodFlow = c.rhod * c.flowfactor;
    c.rhonFlow = c.rhon[0] * c.flowfactor;
    return 0;
}

bool SetLimitCellsFromRecord(const GenFileParams& g)
{
    if (!g.MinMax)
        return false;
    SolverCommon& c = gBerCom;
    // The record is a row of 32-bit floats; the pairs hold it two by two.
    const float* row = &g.MinMax[0][0];
    const int32_t n = g.MinMaxCount * 2;
    auto at = [&](int pos) { return pos <= n ? static_cast<double>(row[pos - 1]) : 0.0; };
    c.limPMax = at(3);
    c.limPMin = at(4);
    c.limX5 = at(5);
    c.limX6 = at(6);
    c.limVMax = at(13);
    c.limVMin = at(14);
    c.limTMax = at(17) + 273.15;
    c.limTMin = at(18) + 273.15;
    c.limDpMax = at(25);
    c.limDpMin = at(26);
    return true;
}

void WriteBackParams(GenFileParams& g, double patmRead)
{
    const SolverCommon& c = gBerCom;
    g.QUALI = c.qual;
    g.RHON = static_cast<float>(c.rhon[0]);
    g.PATM = static_cast<float>(patmRead);
    g.KPAR = static_cast<float>(c.kpress);
    g.REMI = static_cast<float>(c.reMin);
    g.REMA = static_cast<float>(c.reMax);
    g.DPMAX = static_cast<float>(c.maxPressResidual);
    g.DQMAX = static_cast<float>(c.maxFlowResidual);
}
