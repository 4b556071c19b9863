// Reading the general network parameters from the first record of the
// parameter table into GenFileParams: texts, flags, numbers and yes/no
// characters through the columns' catalogue entries, the defaults of
// missing or zero values, the rotation factors, the simulation's start and
// end times, then the block moved by column name.
#include "SOURCE/netmodel/GenFileParams.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/GenParamsByName.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/tables/CDbObj.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// A column's text into a field of Size bytes, cut so that it stays
// terminated; empty when the column is missing.
void ReadText(CDbObj& Table, CFldRef& Ref, char* Field, size_t Size)
{
    char text[256];
    Table.ReadWriteStrFld(0, Ref, text);
    StrCopyN(Field, text, Size);
}

template <size_t N>
void ReadText(CDbObj& Table, CFldRef& Ref, char (&Field)[N])
{
    ReadText(Table, Ref, Field, N);
}

// The first character of a column's text; 0 when it is empty or missing.
char FirstChar(CDbObj& Table, CFldRef& Ref)
{
    char text[256];
    Table.ReadWriteStrFld(0, Ref, text);
    return text[0];
}

int32_t Bool(CDbObj& Table, CFldRef& Ref)
{
    int value = 0;
    Table.ReadWriteBoolFld(0, Ref, &value);
    return value;
}

char YesNo(CDbObj& Table, CFldRef& Ref)
{
    return Bool(Table, Ref) ? 'J' : 'N';
}

int32_t Int(CDbObj& Table, CFldRef& Ref)
{
    int value = 0;
    Table.ReadWriteIntFld(0, Ref, &value);
    return value;
}

int32_t Long(CDbObj& Table, CFldRef& Ref)
{
    int32_t value = 0;
    Table.ReadWriteLongFld(0, Ref, &value);
    return value;
}

float Float(CDbObj& Table, CFldRef& Ref)
{
    float value = 0;
    Table.ReadWriteFloatFld(0, Ref, &value);
    return value;
}

double Double(CDbObj& Table, CFldRef& Ref)
{
    double value = 0;
    Table.ReadWriteDblFld(0, Ref, &value);
    return value;
}

void ReadHead(CDbObj& Table, GenFileParams& Gen)
{
    ReadText(Table, GENFLDZOLVEXVERS, Gen.ZOLVEXVERS);
    Gen.NEWLAYER = Bool(Table, GENFLDNEWLAYER);
    ReadText(Table, GENFLDKTEX, Gen.KTEX);
    Gen.Medi = char(std::toupper(static_cast<unsigned char>(FirstChar(Table, GENFLDMEDI))));
    Gen.BaseMedi = BaseMedium(Gen.Medi);
    ReadText(Table, GENFLDRAU, Gen.RAUText);
    ReadText(Table, GENFLDWDZAHL, Gen.WDZAHLText);
    ReadText(Table, GENFLDDM, Gen.DMText);
    ReadText(Table, GENFLDRORL, Gen.RORLText);
    ReadText(Table, GENFLDBEARBEITER, Gen.BEARBEITER);
    ReadText(Table, GENFLDVENL, Gen.VENLText);
    OemUmlautsToAnsi(Gen.KTEX);
    OemUmlautsToAnsi(Gen.BEARBEITER);
}

// The rotation of the network from the hypotenuse h and the adjacent leg
// a of its triangle: cosine sqrt(h² - a²) / h and sine a / h; without a
// proper triangle no rotation.
void ReadRotation(CDbObj& Table, GenFileParams& Gen)
{
    Gen.RotFactor1 = 1.0;
    Gen.RotFactor2 = 0;
    const double h = Double(Table, GENFLDROTATEHYP);
    const double a = Double(Table, GENFLDROTATEANKA);
    const double d = h * h - a * a;
    if (d > 0 && h != 0) {
        Gen.RotFactor1 = std::sqrt(d) / h;
        Gen.RotFactor2 = a / h;
    }
}

void ReadMapAndUnits(CDbObj& Table, GenFileParams& Gen)
{
    Gen.ZEITVON = Float(Table, GENFLDZEITVON);
    Gen.QELALEN = Float(Table, GENFLDQELALEN);
    if (Gen.QELALEN == 0)
        Gen.QELALEN = 24.0f;
    Gen.QELASAVSUB = Bool(Table, GENFLDQELASAVSUB);
    Gen.KATA_X0 = Double(Table, GENFLDKATA_X0);
    Gen.KATA_Y0 = Double(Table, GENFLDKATA_Y0);
    Gen.KATA_DELTX = Double(Table, GENFLDKATA_DELTX);
    Gen.KATA_DELTY = Double(Table, GENFLDKATA_DELTY);
    Gen.BLAETTER_R = Int(Table, GENFLDBLAETTER_R);
    const double x1 = Double(Table, GENFLDKATA_X1);
    Gen.KATA_Y1 = Double(Table, GENFLDKATA_Y1);
    Gen.OPTNMETER = Bool(Table, GENFLDOPTNMETER);
    const double leg = x1 * x1 - Gen.KATA_Y1 * Gen.KATA_Y1;
    Gen.KataLeg = leg > 0 ? std::sqrt(leg) : 0;
    ReadRotation(Table, Gen);

    Gen.CALCDIRTY = Bool(Table, GENFLDCALCDIRTY);
    Gen.METERDAYS = Int(Table, GENFLDMETERDAYS);
    if (Gen.METERDAYS == 0)
        Gen.METERDAYS = 365;
    Gen.KANF = Float(Table, GENFLDKANF);
    Gen.QELASTEP = Int(Table, GENFLDQELASTEP);
    if (Gen.QELASTEP == 0)
        Gen.QELASTEP = 60;
    Gen.NETMAX = Long(Table, GENFLDNETMAX);
    // Storm water is always counted per second.
    Gen.USELPERSEC = Gen.Medi == 'S' ? 1 : Bool(Table, GENFLDUSELPERSEC);
    Gen.PerSecondJN = Gen.USELPERSEC ? 'J' : 'N';
}

void ReadSteadyState(CDbObj& Table, GenFileParams& Gen)
{
    Gen.RAU = Float(Table, GENFLDRAU);
    Gen.DM = Float(Table, GENFLDDM);
    Gen.RORL = Float(Table, GENFLDRORL);
    Gen.ETA = Float(Table, GENFLDETA);
    Gen.GEOH = Float(Table, GENFLDGEOH);
    Gen.KPAR = Float(Table, GENFLDKPAR);
    Gen.QFAK = Float(Table, GENFLDQFAK);
    Gen.IPR = Long(Table, GENFLDIPR);
    Gen.IMAX = Long(Table, GENFLDIMAX);
    Gen.KTOL = Long(Table, GENFLDKTOL);
    Gen.RTOL = Float(Table, GENFLDRTOL);
    Gen.LAM = Long(Table, GENFLDLAM);
    Gen.NEUSTART = YesNo(Table, GENFLDNEUSTART);
    Gen.TOLP = Float(Table, GENFLDTOLP);
    Gen.TOLQ = Float(Table, GENFLDTOLQ);
    Gen.HO = Float(Table, GENFLDHO);
    Gen.TA = Float(Table, GENFLDTA);
    Gen.TB = Float(Table, GENFLDTB);
    Gen.TS = Float(Table, GENFLDTS);
    Gen.T0 = Float(Table, GENFLDT0);
    Gen.KOND_AUS = Int(Table, GENFLDKOND_AUS) ? 1 : 0;
    Gen.RHODAMPF = Float(Table, GENFLDRHODAMPF);
    Gen.RW = Float(Table, GENFLDRW);
    Gen.CG = Float(Table, GENFLDCG);
    Gen.CW = Float(Table, GENFLDCW);
    Gen.CD = Float(Table, GENFLDCD);
    Gen.WDZAHL = Float(Table, GENFLDWDZAHL);
    Gen.FEUCHTE = Float(Table, GENFLDFEUCHTE);
    Gen.VENL = Float(Table, GENFLDVENL);
    Gen.TEMPR = Float(Table, GENFLDTEMPR);
    Gen.netm = Long(Table, GENFLDNETMAX);

    // Thermal networks always calculate temperatures.
    Gen.TEMPCALC = IsThermalMedium(Gen.Medi) ? 1 : Bool(Table, GENFLDTEMPCALC);
    Gen.QUALI = Bool(Table, GENFLDQUALI);
    Gen.RHON = Float(Table, GENFLDRHON);
    Gen.TEMP = Float(Table, GENFLDTEMP);
    Gen.PATM = Float(Table, GENFLDPATM);
    for (float& f : Gen.PATMReserve)
        f = 0;
    Gen.TU = Float(Table, GENFLDTU);
    Gen.AIRTEMP = Float(Table, GENFLDAIRTEMP);
}

void ReadOptimisation(CDbObj& Table, GenFileParams& Gen)
{
    Gen.OPTIDIA = YesNo(Table, GENFLDOPTIDIA);
    Gen.GENETIC = YesNo(Table, GENFLDGENETIC);
    Gen.DIAROUTING = Bool(Table, GENFLDDIAROUTING);
    Gen.DIALINPRO = YesNo(Table, GENFLDDIALINPRO);
    Gen.DIFFDIA = YesNo(Table, GENFLDDIFFDIA);
    Gen.MAXGEN = Long(Table, GENFLDMAXGEN);
    Gen.MICROGA = Long(Table, GENFLDMICROGA);
    Gen.PMUTATE = Float(Table, GENFLDPMUTATE);
    Gen.PCROSS = Float(Table, GENFLDPCROSS);
    Gen.ICREEP = Long(Table, GENFLDICREEP);
    Gen.PCREEP = Float(Table, GENFLDPCREEP);
    Gen.IUNIFORM = Long(Table, GENFLDIUNIFORM);
    Gen.INICHE = Long(Table, GENFLDINICHE);
    Gen.IELITE = Long(Table, GENFLDIELITE);
    Gen.NCHILD = Long(Table, GENFLDNCHILD);
    Gen.IRESTART = Long(Table, GENFLDIRESTART);
    Gen.NLEI = Long(Table, GENFLDNLEI);
}

// The balance columns are single-precision numbers in the table.
void ReadBalance(CDbObj& Table, GenFileParams& Gen)
{
    Gen.VOLU = Float(Table, GENFLDVOLU);
    Gen.VOLUSTART = Float(Table, GENFLDVOLUSTART);
    Gen.SUMZUFLUSS = Float(Table, GENFLDSUMZUFLUSS);
    Gen.LASTERRNO = Int(Table, GENFLDLASTERRNO);
    Gen.GESMENGE = Float(Table, GENFLDGESMENGE);
    Gen.REMI = Float(Table, GENFLDREMI);
    Gen.REMA = Float(Table, GENFLDREMA);
    Gen.DPMAX = Float(Table, GENFLDDPMAX);
    Gen.DQMAX = Float(Table, GENFLDDQMAX);
    Gen.OPTNMETER = Bool(Table, GENFLDOPTNMETER);
    Gen.CALCDIRTY = Bool(Table, GENFLDCALCDIRTY);
    ReadText(Table, GENFLDLASTFALL, Gen.LASTFALL);
    Gen.CONTCO2 = Float(Table, GENFLDCONTCO2);
    Gen.CONTH2 = Float(Table, GENFLDCONTH2);
    Gen.CONTN2 = Float(Table, GENFLDCONTN2);
    Gen.KFAKT = Int(Table, GENFLDKFAKT);
    Gen.RELAXNEWP = Float(Table, GENFLDRELAXNEWP);
    Gen.RELAXNEWQ = Float(Table, GENFLDRELAXNEWQ);
    Gen.RESIFACT = Float(Table, GENFLDRESIFACT);
}

void ReadRegulation(CDbObj& Table, GenFileParams& Gen)
{
    Gen.MAINTEMP = Float(Table, GENFLDMAINTEMP);
    Gen.TRESHTEMP = Float(Table, GENFLDTRESHTEMP);
    Gen.RUNHOURS = Long(Table, GENFLDRUNHOURS);
    Gen.REGHN = Float(Table, GENFLDREGHN);
    Gen.BERZEIT = Float(Table, GENFLDBERZEIT);
    Gen.REGSP = Int(Table, GENFLDREGSP);
    Gen.STREGT = Int(Table, GENFLDSTREGT);
    Gen.ENDREGT = Int(Table, GENFLDENDREGT);
    Gen.DELTAT = Float(Table, GENFLDDELTAT);
    Gen.TV = Int(Table, GENFLDTV);
    Gen.FIXWS = Float(Table, GENFLDFIXWS);
    Gen.STDANS = Float(Table, GENFLDSTDANS);
    Gen.AMEN = Float(Table, GENFLDAMEN);
    Gen.INTER = Int(Table, GENFLDINTER);
    Gen.JNTER = Int(Table, GENFLDJNTER);
    Gen.ISOL = Int(Table, GENFLDISOL);
    Gen.KSUPER = Int(Table, GENFLDKSUPER);
    Gen.TOL = Int(Table, GENFLDTOL);
    Gen.NEQUAL = Int(Table, GENFLDNEQUAL);
    Gen.USEULER = Bool(Table, GENFLDUSEULER);
    ReadText(Table, GENFLDEULERNAME, Gen.EULERNAME);
    Gen.SPKASKADE = Bool(Table, GENFLDSPKASKADE);
}

void ReadStormAndElectric(CDbObj& Table, GenFileParams& Gen)
{
    Gen.USESWMM5 = Bool(Table, GENFLDUSESWMM5);
    Gen.SWMPONDING = Bool(Table, GENFLDSWMPONDING);
    Gen.SWMAPOND = Float(Table, GENFLDSWMAPOND);
    Gen.SWMDRYDAYS = Float(Table, GENFLDSWMDRYDAYS);
    Gen.SWMINFILT = Int(Table, GENFLDSWMINFILT);
    Gen.SWMRUNOFF = Int(Table, GENFLDSWMRUNOFF);
    Gen.SWMSTPRPRT = Float(Table, GENFLDSWMSTPRPRT);
    Gen.SWMSTPWET = Float(Table, GENFLDSWMSTPWET);
    Gen.SWMVARLEN = Float(Table, GENFLDSWMVARLEN);
    Gen.SWMIGNRAIN = Bool(Table, GENFLDSWMIGNRAIN);
    Gen.SWMMKINWAV = Int(Table, GENFLDSWMMKINWAV);
    Gen.SWMMLENSTP = Int(Table, GENFLDSWMMLENSTP);
    Gen.CALCSHORT = Int(Table, GENFLDCALCSHORT);
    Gen.ZIELSHORT = Int(Table, GENFLDZIELSHORT);
    Gen.ZIELSHORT2 = Int(Table, GENFLDZIELSHORT2);
    Gen.POWERVERF = Int(Table, GENFLDPOWERVERF);
    Gen.QZVREPORT = Int(Table, GENFLDQZVREPORT);
    Gen.IPSICHER15 = Int(Table, GENFLDIPSICHER15);
    Gen.SPANNTOL6 = Int(Table, GENFLDSPANNTOL6);
    Gen.EPQUALSTEP = Int(Table, GENFLDEPQUALSTEP);
    Gen.EPREPSTEP = Int(Table, GENFLDEPREPSTEP);
    Gen.RUNVERBRA3 = FirstChar(Table, GENFLDRUNVERBRA3);
    Gen.ZETAHYD = Float(Table, GENFLDZETAHYD);
    Gen.MINLEN = Float(Table, GENFLDMINLEN);
}

// The simulation starts on the date of SETIMEDATE at the time of day
// ZEITVON and lasts QELALEN (hh.mm).
void ReadTimes(CDbObj& Table, GenFileParams& Gen)
{
    Gen.REGSWITCH = Int(Table, GENFLDREGSWITCH);
    ReadText(Table, GENFLDSETIMEDATE, Gen.SETIMEDATE);
    Gen.StartTime.ParseHHMM(Gen.SETIMEDATE, Gen.ZEITVON);
    Gen.CalcTime = Gen.StartTime;
    Gen.EndTime = Gen.StartTime;
    // The length is a duration: 24.00 is one day, not the time of day 0.
    // A value that is no length of time (a damaged field) ends the
    // simulation where it starts; the field keeps what it holds.
    int32_t hours = 0;
    int32_t minutes = 0;
    if (!SplitHHMM(Gen.QELALEN, hours, minutes))
        TraceMsg(0, "QELALEN %g is no length of time; the simulation is taken to end where it starts\n",
                 double(Gen.QELALEN));
    CTTime length;
    length.SetRel(0, hours, minutes, 0);
    CTTimeAddRel(Gen.EndTime, length);
}

} // namespace

void ReadGenFileParams(CDbObj& Table, GenFileParams& Gen, const char* NetName)
{
    ReadHead(Table, Gen);
    ReadMapAndUnits(Table, Gen);
    ReadSteadyState(Table, Gen);
    ReadOptimisation(Table, Gen);
    ReadBalance(Table, Gen);
    Gen.RecSize = kGenFileParamsSize;
    Gen.NoLimitCheck = 0;
    Gen.SkipCalcPrep = 0;
    std::snprintf(Gen.NetName, sizeof Gen.NetName, "%s", NetName ? NetName : "");
    ReadRegulation(Table, Gen);
    ReadStormAndElectric(Table, Gen);
    ReadTimes(Table, Gen);
    Gen.USEMESSDAT = Bool(Table, GENFLDUSEMESSDAT);
    Gen.ZETA = Float(Table, GENFLDZETA);
    Gen.WINDKLASSE = Int(Table, GENFLDWINDKLASSE);
    ReadText(Table, GENFLDBUNDESLAND, Gen.BUNDESLAND);
    Gen.PMINISERR = Bool(Table, GENFLDPMINISERR);
    ReadWriteGenParamsByName(Table, Gen, 0);
}

int32_t GenFileParams::StepCount() const
{
    if (DELTAT == 0)
        return 0;
    return int32_t(BERZEIT * 60 / DELTAT + 0.5);
}
