// The measured values of the state estimation: validity, status bits with
// their arising and clearing messages, the value in use, the limit checks,
// the attachment of stations to nodes and links and their standard
// deviations.
#include "calc/CCALC/BerSE.h"

#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <cstring>

SECells gSECells;

namespace {

constexpr int kStationType = 69;
constexpr int32_t kMaxAge = 3600;
constexpr float kMaxCalorific = 15.0f;

SEHydrantFn gHydrantHook = nullptr;

template <class T>
T* Column(CCalcData& cd, const char* name)
{
    return static_cast<T*>(SEAutoColumn(cd, name));
}

bool IsYes(char c)
{
    return c == 'J' || c == 'j' || c == 'Y' || c == 'y';
}

struct Counters {
    int32_t all = 0, err = 0, bad = 0, goodP = 0, goodT = 0, goodQ = 0, allP = 0, allT = 0, allQ = 0;
};

// One station in one call.
class StationPass {
public:
    StationPass(const SEStations& st, int32_t i) : s(st), i(i), bits(st.Get(st.zlxstatus, i)) {}

    // Sets or clears a status bit and logs the change.
    void Bit(int32_t bit, bool on, const char* arise, const char* clear)
    {
        if (on && !(bits & bit)) {
            bits |= bit;
            if (arise)
                BerLogObjMsg(2, kStationType, i, "%s", arise);
        } else if (!on && (bits & bit)) {
            bits &= ~bit;
            if (clear)
                BerLogObjMsg(2, kStationType, i, "%s", clear);
        }
        Store();
    }
    // The limit bit: set with its message when the value breaks a limit
    // and the station has no fault of its own, else cleared.
    template <class... A>
    void Limit(bool broken, const char* format, const char* clear, A... args)
    {
        if (broken && !(bits & (kSEFault | kSEMissing | kSEOwnSubst))) {
            if (!(bits & kSELimit)) {
                bits |= kSELimit;
                BerLogObjMsg(2, kStationType, i, format, args...);
            }
        } else if (bits & kSELimit) {
            bits &= ~kSELimit;
            BerLogObjMsg(2, kStationType, i, "%s", clear);
        }
        Store();
    }
    void Store() const { s.Set(s.zlxstatus, i, bits); }
    bool Faulty() const { return (bits & kSEFaultMask) != 0; }
    // The substitute of a faulty flow, temperature or quality value.
    float Substitute() const
    {
        if (s.Get(s.mpage, i) > kMaxAge || (bits & kSEOwnSubst))
            return s.Get(s.fixval, i);
        return s.Get(s.godvalue, i);
    }
    void Note(const char* text) const { BerLogObjMsg(2, kStationType, i, "%s", text); }

    const SEStations& s;
    int32_t i;
    int32_t bits;
};

// The node of a node station: 0 after its message.
int32_t StationNode(const StationPass& p, int32_t nodes)
{
    const int32_t no = p.s.Get(p.s.clientno, p.i);
    if (no > nodes) {
        p.Note("Knotenindex zu hoch, Netz reorganisieren");
        return 0;
    }
    return no;
}

// Pressure: false when the station is not processed further.
bool PressureStation(StationPass& p, float v, int32_t nodes, CCalcArrTable& t, Counters& n)
{
    const SEStations& s = p.s;
    const int32_t type = s.Get(s.clienttyp, p.i);
    if (type != kSEClientNode && type != kSEClientExtraNode) {
        p.Note("Druckmessung falsch zugeordnet, bitte an Knoten setzen !");
        return false;
    }
    int32_t node = s.Get(s.clientno, p.i);
    if (type == kSEClientExtraNode) {
        node = gHydrantHook ? gHydrantHook(node) : 0;
        if (node < 1 || node > nodes) {
            p.Note("Knotenindex zu hoch, evtl. Netz reorganisieren");
            return false;
        }
    }
    const double pMax = gBerCom.limPMax;
    if (v <= 0)
        p.Limit(true, "Druck = %.2f Bar, kommend", "Druck Min/Max-Verletzung, gehend", double(v));
    else
        p.Limit(pMax > 0 && v > pMax, "Druck = %.2f Bar > Max (%.2f)", "Druck Min/Max-Verletzung, gehend",
                double(v), pMax);
    if (node > nodes) {
        p.Note("Knotenindex zu hoch, Netz reorganisieren");
        return false;
    }
    if (node < 1)
        return true;
    if (!p.Faulty()) {
        *t.ktomes.At(node - 1) = p.i;
        s.Set(s.usedvalue, p.i, v);
        ++n.goodP;
    } else if (p.bits & kSEOwnSubst) {
        *t.ktomes.At(node - 1) = p.i;
    } else if (p.bits == kSEResidual) {
        *t.ktomes.At(node - 1) = p.i;
        s.Set(s.usedvalue, p.i, v);
    } else {
        s.Set(s.usedvalue, p.i, 0.0f);
    }
    return true;
}

bool FlowStation(StationPass& p, float v, int32_t links, CCalcArrTable& t, Counters& n)
{
    const SEStations& s = p.s;
    const int32_t type = s.Get(s.clienttyp, p.i);
    if (type == kSEClientConsumer)
        return false;
    if (type != kSEClientHeatEx && type != kSEClientHeatGen && type != kSEClientPipe &&
        type != kSEClientExtraNode) {
        p.Note("Messstelle ist keinem zul\xe4ssigen Element zugeordnet !");
        return false;
    }
    s.Set(s.korrvalue, p.i, v);
    double limit = gBerCom.limX5 > 0 ? gBerCom.limX5 : 1e30;
    const float cap = s.Get(s.maxvalue, p.i);
    if (cap > 0 && cap < limit)
        limit = cap;
    if (v < 0)
        p.Limit(true, "Massenfluss = %.1f t/h, kommend", "Massenfluss Min/Max-Verletzung gehend", double(v));
    else
        p.Limit(v > limit, "Massenfluss = %.1f t/h > Max (%.1f)", "Massenfluss Min/Max-Verletzung gehend",
                double(v), limit);
    float used = v;
    if (p.Faulty())
        used = p.Substitute();
    else
        ++n.goodQ;
    s.Set(s.usedvalue, p.i, used);
    int32_t link = s.Get(s.clientno, p.i);
    if (type == kSEClientHeatGen)
        link += gSECells.firstHeatGenLink - 1;
    else if (type == kSEClientHeatEx)
        link += gSECells.firstHeatExLink - 1;
    if (link > links) {
        p.Note("Leitungsindex zu hoch, Netz reorganisieren");
        return false;
    }
    if (type != kSEClientExtraNode && link >= 1)
        *t.ltomes.At(link - 1) = p.i;
    return true;
}

bool TemperatureStation(StationPass& p, float v, int32_t nodes, CCalcData& cd, Counters& n)
{
    const SEStations& s = p.s;
    if (s.Get(s.clienttyp, p.i) != kSEClientNode) {
        p.Note("Temperaturmessung falsch zugeordnet, bitte an Knoten setzen !");
        return false;
    }
    const double tMax = gBerCom.limTMax - 273.15;
    if (v <= 0)
        p.Limit(true, "Temperatur = %.1f Grad, kommend", "Temperatur Min/Max-Verletzung gehend", double(v));
    else
        p.Limit(gBerCom.limTMax > 0 && v > tMax, "Temperatur = %.1f Grad > Max (%.1f)",
                "Temperatur Min/Max-Verletzung gehend", double(v), tMax);
    float used = v;
    if (p.Faulty())
        used = p.Substitute();
    else
        ++n.goodT;
    const int32_t node = StationNode(p, nodes);
    if (node == 0 && s.Get(s.clientno, p.i) > nodes)
        return false;
    s.Set(s.usedvalue, p.i, used);
    if (node >= 1 && cd.tmess)
        cd.tmess[node - 1] = used;
    return true;
}

// Calorific value ('B') and quality ('Q'), online data only.
void QualityStation(StationPass& p, char kind, float v, int32_t nodes, CCalcArrTable& t)
{
    const SEStations& s = p.s;
    const bool calorific = kind == 'B';
    if (s.Get(s.clienttyp, p.i) != kSEClientNode) {
        p.Note(calorific ? "Brennwertmessung falsch zugeordnet, bitte an Knoten setzen !"
                         : "Qaualitaetsmessung falsch zugeordnet, bitte an Knoten setzen !");
        return;
    }
    const int32_t node = StationNode(p, nodes);
    if (node == 0 && s.Get(s.clientno, p.i) > nodes)
        return;
    const bool low = calorific ? v <= 0 : v < 0;
    const char* clear = calorific ? "Brennwert Min/Max-Verletzung gehend" : "Qualitaet Min/Max-Verletzung gehend";
    if (low)
        p.Limit(true, calorific ? "Brennwert = %.1f kWh/m3, kommend" : "Qualitaet = %.1f kWh/m3, kommend", clear,
                double(v));
    else
        p.Limit(v > kMaxCalorific,
                calorific ? "Brennwert = %.1f kWh/m3 > Max (%.1f)" : "Qualitaet = %.1f kWh/m3 > Max (%.1f)",
                clear, double(v), double(kMaxCalorific));
    float used = v;
    bool attach = true;
    if (p.Faulty()) {
        if (s.Get(s.mpage, p.i) > kMaxAge || (p.bits & kSEOwnSubst)) {
            used = s.Get(s.fixval, p.i);
        } else {
            used = 0.0f;
            attach = false;
        }
    }
    if (attach && node >= 1 && t.ktomessq.mData)
        *t.ktomessq.At(node - 1) = p.i;
    s.Set(s.usedvalue, p.i, used);
}

// SIGMAMESS from the tolerance or the accuracy class.
void StandardDeviation(const SEStations& s, int32_t i)
{
    const float u = s.Get(s.usedvalue, i);
    float sigma = s.Get(s.uncertain, i) / 2.0f;
    const float classA = s.Get(s.errconsta, i);
    if (classA != 0.0f) {
        float a = classA;
        const float b = s.Get(s.errconstb, i);
        const float end = s.Get(s.end, i);
        if (b != 0.0f && end != 0.0f && u != 0.0f) {
            a += b * end / u;
            float cap = s.Get(s.maxerror, i);
            if (cap == 0.0f)
                cap = 5.0f;
            if (a > cap)
                a = cap;
        }
        float span = end != 0.0f ? end - s.Get(s.begin, i) : u;
        if (span == 0.0f)
            span = u;
        sigma = span * a / 200.0f;
    }
    s.Set(s.sigmamess, i, sigma);
}

// Steps of one active, assigned station; false when an assignment check
// stopped it.
bool ActiveStation(StationPass& p, bool valid, bool onlineData, int32_t links, int32_t nodes, CCalcArrTable& t,
                   CCalcData& cd, Counters& n)
{
    const SEStations& s = p.s;
    const int32_t i = p.i;
    const char kind = s.Letter(s.valuetyp, i);
    p.Bit(kSEMissing, !valid, "Aktueller Messwert fehlt", "Messwert kommt wieder an");
    const bool own = s.Letter(s.fixactive, i) == 'J';
    if (own)
        s.Set(s.usedvalue, i, s.Get(s.fixval, i));
    p.Bit(kSEOwnSubst, own, "ZOLVEX-Ersatzwert aktiviert", "ZOLVEX-Ersatzwert deaktiviert");
    const int32_t remote = s.Get(s.remotestat, i);
    const bool fault = (remote & 0xC017) != 0 && valid;
    if (fault)
        ++n.err;
    p.Bit(kSEFault, fault, "Stoerung kommend", "Stoerung gehend");
    p.Bit(kSERemoteSubst, (remote & 8) != 0, "Fern-Ersatzwert kommend", "Fern-Ersatzwert gehend");
    float v = s.Get(s.value, i) + s.Get(s.summand, i);
    const float factor = s.Get(s.factor, i);
    if (factor != 0.0f)
        v /= factor;
    bool go = true;
    if (kind == 'P')
        go = PressureStation(p, v, nodes, t, n);
    else if (kind == 'F')
        go = FlowStation(p, v, links, t, n);
    else if (kind == 'T')
        go = TemperatureStation(p, v, nodes, cd, n);
    if (!go)
        return false;
    if (p.Faulty())
        ++n.bad;
    if ((p.bits & (kSEFault | kSELimit | kSEMissing | kSEOwnSubst)) && (p.bits & kSEResidual)) {
        p.bits &= ~kSEResidual;
        p.Store();
    }
    if ((kind == 'B' || kind == 'Q') && onlineData)
        QualityStation(p, kind, v, nodes, t);
    StandardDeviation(s, i);
    return true;
}

} // namespace

void SetSEHydrantHook(SEHydrantFn fn)
{
    gHydrantHook = fn;
}

void* SEAutoColumn(CCalcData& cd, const char* name, int nth)
{
    for (const CAutoCalcBinding& b : cd.acfld)
        if (b.mName && std::strcmp(b.mName, name) == 0 && nth-- == 0)
            return b.mArr;
    return nullptr;
}

SEStations SEStations::Bind(CCalcData& cd)
{
    SEStations s;
    s.count = cd.objcnt[kStationType];
    s.mpstate = cd.mpstate;
    s.mpage = cd.mpage;
    s.imexstate = Column<char>(cd, "IMEXSTATE");
    s.fromdata = Column<char>(cd, "FROMDATA");
    s.valuetyp = Column<char>(cd, "VALUETYP");
    s.aktiv = Column<char>(cd, "AKTIV");
    s.fixactive = Column<char>(cd, "FIXACTIVE");
    s.adaption = Column<char>(cd, "ADAPTION");
    s.metertyp = Column<char>(cd, "METERTYP");
    s.clienttyp = Column<int32_t>(cd, "CLIENTTYP");
    s.clientno = Column<int32_t>(cd, "CLIENTNO");
    s.zlxstatus = Column<int32_t>(cd, "ZLXSTATUS");
    s.remotestat = Column<int32_t>(cd, "REMOTESTAT");
    s.value = Column<float>(cd, "VALUE");
    s.summand = Column<float>(cd, "SUMMAND");
    s.factor = Column<float>(cd, "FACTOR");
    s.fixval = Column<float>(cd, "FIXVAL");
    s.godvalue = Column<float>(cd, "GODVALUE");
    s.usedvalue = Column<float>(cd, "USEDVALUE");
    s.korrvalue = Column<float>(cd, "KORRVALUE");
    s.estimate = Column<float>(cd, "ESTIMATE");
    s.residual = Column<float>(cd, "RESIDUAL");
    s.maxvalue = Column<float>(cd, "MAXVALUE");
    s.uncertain = Column<float>(cd, "UNCERTAIN");
    s.errconsta = Column<float>(cd, "ERRCONSTA");
    s.errconstb = Column<float>(cd, "ERRCONSTB");
    s.maxerror = Column<float>(cd, "MAXERROR");
    s.begin = Column<float>(cd, "BEGIN");
    s.end = Column<float>(cd, "END");
    s.sigmamess = Column<float>(cd, "SIGMAMESS");
    s.tempref = Column<float>(cd, "TEMPREF");
    s.pref = Column<float>(cd, "PREF");
    s.rhoref = Column<float>(cd, "RHOREF");
    return s;
}

void PrepareMeasurements(int32_t& code, const int16_t*, int32_t links, int32_t nodes, CCalcArrTable& t,
                         CCalcData& cd, GenFileParams& g, bool onlineData)
{
    code = 0;
    const SEStations s = SEStations::Bind(cd);
    gSECells.nmess = s.count;
    Counters n;
    for (int32_t i = 1; i <= s.count; ++i) {
        if (s.Get(s.mpstate, i) != 0)
            continue;
        s.Set(s.estimate, i, 0.0f);
        s.Set(s.residual, i, 0.0f);
        s.Set(s.korrvalue, i, 0.0f);
        const char imex = s.Letter(s.imexstate, i);
        const char from = s.Letter(s.fromdata, i);
        const bool valid = imex == 'I' || imex == 'U' || imex == 'M' || from == 'J' || from == 'j';
        if (valid)
            ++n.all;
        const char kind = s.Letter(s.valuetyp, i);
        if (!IsYes(s.Letter(s.aktiv, i)) || s.Get(s.clienttyp, i) == 0 || s.Get(s.clientno, i) == 0 || kind == ' ')
            continue;
        n.allP += kind == 'P';
        n.allT += kind == 'T';
        n.allQ += kind == 'F';
        StationPass p(s, i);
        ActiveStation(p, valid, onlineData, links, nodes, t, cd, n);
    }
    char when[64] = {};
    std::strncpy(when, g.CalcTimeStamp, sizeof when - 1);
    TimeStampToText(when, sizeof when, 1);
    BerLogMsg(2, "Gueltige Messwerte f\xfcr %s: P:%ld/%ld T:%ld/%ld F:%ld/%ld", when, long(n.goodP), long(n.allP),
              long(n.goodT), long(n.allT), long(n.goodQ), long(n.allQ));
    g.MPNTSALL = n.all;
    g.MPNTSERR = n.err;
    g.MPNTSBAD = n.bad;
    g.MPNTSGOODP = n.goodP;
    g.MPNTSGOODT = n.goodT;
    g.MPNTSGOODQ = n.goodQ;
    g.MPNTSGOOD = n.goodP + n.goodT + n.goodQ;
    g.MPNTSALLP = n.allP;
    g.MPNTSALLT = n.allT;
    g.MPNTSALLQ = n.allQ;
}
