// The element sections of the EPANET file, one line per element with its
// columns separated by tabs: the title with the options, the nodes
// (junctions, reservoirs, tanks, coordinates), the links and the demands,
// the labels, and during the water-quality run the program's own quality
// sections.
#include "SOURCE/extcalc/EpanetExport.h"
#include "SOURCE/extcalc/EpanetWriter.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/PumpListDlog.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace epa {
namespace {

using Columns = std::vector<std::string>;

void PutLine(std::FILE* F, const Columns& C)
{
    for (size_t i = 0; i < C.size(); ++i)
        std::fprintf(F, i ? "\t%s" : "%s", C[i].c_str());
    std::fputs("\n", F);
}

void Put(Columns& C, size_t I, std::string V)
{
    if (C.size() <= I)
        C.resize(I + 1);
    C[I] = std::move(V);
}

// A column reads as 0 when it is empty or its number is 0.
void PutIfZero(Columns& C, size_t I, const char* V)
{
    if (C.size() <= I || std::atof(C[I].c_str()) == 0.0)
        Put(C, I, V);
}

std::string Lf(double V)
{
    char text[64];
    std::snprintf(text, sizeof text, "%lf", V);
    return text;
}

// The engine's identifiers are case-sensitive: pumps and tanks name their
// curves exactly as the curve sections write them.
std::string CurveId(const std::string& TypeName)
{
    return TypeName.empty() ? std::string() : EpanetCurveId(TypeName);
}

CGraficObjwDB* Params()
{
    return LiveObj(GENMNGR, 1);
}

std::string ParamText(const char* Field)
{
    CGraficObjwDB* p = Params();
    return p ? Text(*p, Field) : std::string();
}

std::string LinkEnd(CStrObj& Link, bool Start)
{
    CCoreGraficObj* node = Start ? Link.StartKno() : Link.EndKno();
    if (auto* n = dynamic_cast<CGraficObjwDB*>(node))
        return NodeName(*n);
    return OutsideId(Text(Link, Start ? "ANFNAM" : "ENDNAM"));
}

// Text between double quotes.
std::string Quoted(const std::string& Text)
{
    std::string q(1, '"');
    q += Text;
    q += '"';
    return q;
}

// The identifier of link n of a link manager: its letter and number.
std::string LinkId(char Prefix, int32_t N)
{
    std::string id(1, Prefix);
    id += std::to_string(N);
    return id;
}

// The identifier and both end nodes of link n of a link manager.
Columns LinkHead(CStrObj& Link, char Prefix, int32_t N)
{
    return {LinkId(Prefix, N), LinkEnd(Link, true), LinkEnd(Link, false)};
}

// A link written as a pipe line: its head, length, diameter, roughness,
// loss coefficient and status.
Columns PipeColumns(CStrObj& Link, char Prefix, int32_t N)
{
    Columns c = LinkHead(Link, Prefix, N);
    for (const char* f : {"RORL", "DM", "RAU", "ZETA"})
        c.push_back(Number(Num(Link, f)));
    c.push_back(Link.IsShutOff() ? "CLOSED" : "OPEN");
    return c;
}

// The node a node-bound object stands at, or by its reference.
CGraficObjwDB* BoundNode(CGraficObjwDB& Obj)
{
    if (auto* dep = dynamic_cast<CKnoDependentObj*>(&Obj))
        if (CKnoObj* kno = dep->KnoObj())
            return kno;
    CKyxObjArr* arr = Obj.Manager();
    CClientID ref;
    if (!arr || !arr->mFldMap || Obj.GoToRec() != 0 || ref.ReadWriteRec(Obj.DB(), arr->mFldMap.get(), 0, 0) != 0
        || !ref.ObjExists())
        return nullptr;
    CGraficObjwDB* target = ref.Obj();
    return target && target->Manager() && target->Manager()->MngrIndex() == KNOMNGR ? target : nullptr;
}

bool IsWritten(const Marks& M, int32_t K)
{
    return K >= 0 && size_t(K) < M.skipNode.size() && (!M.skipNode[size_t(K)] || M.reservoir[size_t(K)]);
}

class SectionWriter {
public:
    SectionWriter(std::FILE* F, const Marks& M) : mF(F), mM(M) {}

    void Title()
    {
        std::fputs("[TITLE]\n", mF);
        std::string title = gNetzMngr->GenData()->KTEX;
        title.erase(title.find_last_not_of(' ') + 1);
        PutLine(mF, {title});
        (void)WriteEpaOptions(mF);
        std::fputs("\n\n", mF);
    }

    void Junctions()
    {
        std::fputs("[JUNCTIONS]\n", mF);
        for (int32_t n = 1; n <= CountOf(KNOMNGR); ++n) {
            CGraficObjwDB* node = LiveObj(KNOMNGR, n);
            if (!node || mM.skipNode[size_t(n - 1)])
                continue;
            Columns c = {NodeName(*node), Number(Num(*node, "GEOH"))};
            const double inflow = mM.inflow[size_t(n - 1)];
            if (!mM.hasConsumers && !mM.hasMeters && inflow < 0)
                Put(c, 2, Lf(-inflow));
            PutLine(mF, c);
        }
        if (!mM.hasTanks)
            Reservoirs();
        std::fputs("\n\n", mF);
    }

    void Quality()
    {
        std::fputs("[QUALITY]\n", mF);
        for (int32_t n = 1; n <= CountOf(KNOMNGR); ++n) {
            CGraficObjwDB* node = LiveObj(KNOMNGR, n);
            if (node && !mM.skipNode[size_t(n - 1)] && HasColumn(*node, "HO"))
                PutLine(mF, {NodeName(*node), Number(Num(*node, "HO"))});
        }
        std::fputs("\n\n", mF);
    }

    void Tanks()
    {
        std::fputs("[TANKS]\n", mF);
        for (int32_t n = 1; n <= CountOf(BEHMNGR); ++n) {
            CGraficObjwDB* tank = LiveObj(BEHMNGR, n);
            CGraficObjwDB* node = tank ? BoundNode(*tank) : nullptr;
            if (!node)
                continue;
            Columns c = {NodeName(*node), Lf(Num(*node, "GEOH")), Number(Num(*tank, "HIST")),
                         Number(Num(*tank, "HMIN")), Number(Num(*tank, "HMAX")),
                         Lf(std::sqrt(4.0 * Num(*tank, "FLAECHE") / 3.1415927)), "0",
                         CurveId(Text(*tank, "BEHTYP"))};
            PutLine(mF, c);
        }
        if (mM.hasTanks)
            Reservoirs();
        std::fputs("\n\n", mF);
    }

    // Only nodes that a node section writes: the engine refuses a
    // coordinate of a node it does not know.
    void Coordinates()
    {
        std::fputs("[COORDINATES]\n", mF);
        for (int32_t n = 1; n <= CountOf(KNOMNGR); ++n) {
            CGraficObjwDB* node = LiveObj(KNOMNGR, n);
            if (!node || !(IsWritten(mM, n - 1) || mTankNodes.count(n)))
                continue;
            PutLine(mF, {NodeName(*node), Number(Num(*node, "XRECHTS")), Number(Num(*node, "YHOCH"))});
        }
        std::fputs("\n\n", mF);
    }

    void Pipes()
    {
        std::fputs("[PIPES]\n", mF);
        ForLinks(LEIMNGR, [&](CStrObj& l, int32_t n) {
            PutLine(mF, PipeColumns(l, 'L', n));
        });
        std::fputs("\n\n", mF);
    }

    void Pumps()
    {
        std::fputs("[PUMPS]\n", mF);
        ForLinks(PUMMNGR, [&](CStrObj& l, int32_t n) {
            Columns c = LinkHead(l, 'P', n);
            c.push_back("HEAD " + CurveId(Text(l, "PUMPENTYP")));
            if (l.IsShutOff())
                c.push_back(" SPEED 0");
            PutLine(mF, c);
        });
        std::fputs("\n\n", mF);
    }

    void Valves()
    {
        std::fputs("[PIPES]\n", mF);
        ForLinks(VENMNGR, [&](CStrObj& l, int32_t n) {
            Columns c = PipeColumns(l, 'V', n);
            LinkDefaults(c);
            PutLine(mF, c);
        });
        std::fputs("\n\n", mF);
    }

    void CheckValves()
    {
        std::fputs("[PIPES]\n", mF);
        ForLinks(RUCKMNGR, [&](CStrObj& l, int32_t n) {
            Columns c = LinkHead(l, 'F', n);
            Put(c, 3, ParamText("RORL"));
            Put(c, 4, Text(l, "DN"));
            PutIfZero(c, 4, ParamText("DM").c_str());
            Put(c, 5, ParamText("RAU"));
            Put(c, 6, Number(Num(l, "ZETA")));
            Put(c, 7, "CV");
            LinkDefaults(c);
            PutLine(mF, c);
        });
        std::fputs("\n\n", mF);
    }

    void Regulators()
    {
        std::fputs("[VALVES]\n", mF);
        ForLinks(REGMNGR, [&](CStrObj& l, int32_t n) {
            if (mM.skipRegulator[size_t(n - 1)])
                return;
            Columns c = LinkHead(l, 'R', n);
            Put(c, 3, Text(l, "DN"));
            const bool fcv = Upper(Text(l, "RSTATUS")).rfind('Q', 0) == 0;
            Put(c, 4, fcv ? "FCV" : "PRV");
            Put(c, 5, Lf(fcv ? Num(l, "QSOLL") : Num(l, "PMESS") * kBarToMetres));
            Put(c, 6, Number(Num(l, "ZETA")));
            PutIfZero(c, 3, "100");
            PutIfZero(c, 6, "0.1");
            PutLine(mF, c);
        });
        std::fputs("\n\n", mF);
    }

    void Demands(uint16_t Mngr, const char* Field, bool InflowsHere)
    {
        std::fputs("[DEMANDS]\n", mF);
        for (int32_t n = 1; n <= CountOf(Mngr); ++n) {
            CGraficObjwDB* obj = LiveObj(Mngr, n);
            CGraficObjwDB* node = obj ? BoundNode(*obj) : nullptr;
            if (node && IsJunction(node->ArrNo() - 1))
                PutLine(mF, {NodeName(*node), Number(Num(*obj, Field)), Upper(OutsideId(Text(*obj, "PROFIL")))});
        }
        if (InflowsHere)
            NodeInflowDemands();
        std::fputs("\n\n", mF);
    }

    void Labels()
    {
        std::fputs("[LABELS]\n", mF);
        for (int32_t n = 1; n <= CountOf(LBLMNGR); ++n)
            if (CGraficObjwDB* label = LiveObj(LBLMNGR, n)) {
                PutLine(mF, {Number(Num(*label, "XRECHTS")), Number(Num(*label, "YHOCH")), "", "",
                             Quoted(LabelText(Text(*label, "TEXT")))});
            }
        std::fputs("\n\n", mF);
    }

    // The sections only the water-quality program reads.
    void QualitySections()
    {
        NodeBound("[BIOLOGICAL]", WPROBEMNGR,
                  {"", "H1", "H2", "SUBSTRAT", "B3", "DOC", "CHLOR", "TEMPERATUR", "AGE"}, "");
        NodeBound("[SOURCES]", WCHLORMNGR, {"", "TYP", "QUALITY", "PROFIL"}, "TYP PROFIL");
        NodeBound("[CALCITDATA]", WCALZITMNGR,
                  {"", "CDIC", "TCA", "TMG", "TSO4", "CNA", "CK", "CCL", "CNO3", "MWP", "IOS"}, "");
        std::fputs("[BIODATAPIPE]\n", mF);
        char air[32];
        std::snprintf(air, sizeof air, "%5.2f", double(gNetzMngr->GenData()->AIRTEMP));
        ForLinks(LEIMNGR, [&](CStrObj& l, int32_t n) {
            if (mM.skipBioPipe[size_t(n - 1)])
                return;
            Columns c = {LinkId('L', n)};
            for (const char* f : {"B1", "B2", "SP", "SB", "KCL", "WDZAHL", "TU"})
                c.push_back(Number(Num(l, f)));
            PutIfZero(c, 6, air);
            PutLine(mF, c);
        });
        std::fputs("\n\n", mF);
    }

    void NoteTankNodes()
    {
        for (int32_t n = 1; n <= CountOf(BEHMNGR); ++n)
            if (CGraficObjwDB* tank = LiveObj(BEHMNGR, n))
                if (CGraficObjwDB* node = BoundNode(*tank))
                    mTankNodes.insert(node->ArrNo());
    }

private:
    bool IsJunction(int32_t K) const { return K >= 0 && size_t(K) < mM.skipNode.size() && !mM.skipNode[size_t(K)]; }

    template <class F>
    void ForLinks(uint16_t Mngr, F Fn)
    {
        for (int32_t n = 1; n <= CountOf(Mngr); ++n)
            if (auto* l = dynamic_cast<CStrObj*>(LiveObj(Mngr, n)))
                Fn(*l, n);
    }

    static void LinkDefaults(Columns& C)
    {
        PutIfZero(C, 3, "1");
        PutIfZero(C, 4, "100");
        PutIfZero(C, 5, "0.1");
        PutIfZero(C, 6, "1");
    }

    void Reservoirs()
    {
        bool first = true;
        for (int32_t n = 1; n <= CountOf(KNOMNGR); ++n) {
            CGraficObjwDB* node = LiveObj(KNOMNGR, n);
            if (!node || !node->IsVisible() || !mM.reservoir[size_t(n - 1)])
                continue;
            if (std::exchange(first, false))
                std::fputs("\n[RESERVOIRS]\n", mF);
            const float head = float(mM.feedPress[size_t(n - 1)] * kBarToMetres + Num(*node, "GEOH"));
            std::fprintf(mF, "%s %f\n", NodeName(*node).c_str(), double(head));
        }
    }

    // The nodes' own inflows as demands, for junctions only: the engine
    // takes no demand of a node it has not read as junction.
    void NodeInflowDemands()
    {
        for (int32_t n = 1; n <= CountOf(KNOMNGR); ++n) {
            CGraficObjwDB* node = LiveObj(KNOMNGR, n);
            const double inflow = node ? mM.inflow[size_t(n - 1)] : 0.0;
            if (inflow != 0 && !mM.skipNode[size_t(n - 1)])
                std::fprintf(mF, "\n%s\t%lf\t", NodeName(*node).c_str(), -inflow);
        }
    }

    static std::string LabelText(std::string Text)
    {
        std::vector<char> buf(Text.begin(), Text.end());
        buf.push_back('\0');
        OemUmlautsToAnsi(buf.data());
        std::string out;
        for (const char* c = buf.data(); *c; ++c) {
            switch (static_cast<unsigned char>(*c)) {
            case 0xE4: out += 'a'; break;
            case 0xF6: out += 'o'; break;
            case 0xFC: out += 'u'; break;
            case 0xC4: out += 'A'; break;
            case 0xD6: out += 'O'; break;
            case 0xDC: out += 'U'; break;
            case 0xDF: out += 's'; break;
            case '\n': out += ' '; break;
            case '\r': break;
            default: out += *c;
            }
        }
        return out;
    }

    // A section of node-bound objects: column 0 the node's name, then the
    // fields (texts among them named in TextFields).
    void NodeBound(const char* Tag, uint16_t Mngr, const std::vector<std::string>& Fields,
                   const std::string& TextFields)
    {
        std::fprintf(mF, "%s\n", Tag);
        for (int32_t n = 1; n <= CountOf(Mngr); ++n) {
            CGraficObjwDB* obj = LiveObj(Mngr, n);
            if (!obj)
                continue;
            CGraficObjwDB* node = BoundNode(*obj);
            Columns c = {node ? NodeName(*node) : std::string()};
            for (size_t i = 1; i < Fields.size(); ++i) {
                const bool text = TextFields.find(Fields[i]) != std::string::npos;
                c.push_back(text ? Text(*obj, Fields[i].c_str()) : Number(Num(*obj, Fields[i].c_str())));
            }
            PutLine(mF, c);
        }
        std::fputs("\n\n", mF);
    }

    std::FILE* mF;
    const Marks& mM;
    std::set<int32_t> mTankNodes;
};

} // namespace

void WriteElementSections(std::FILE* File, const Marks& M)
{
    SectionWriter w(File, M);
    w.NoteTankNodes();
    w.Title();
    w.Junctions();
    w.Quality();
    w.Tanks();
    w.Coordinates();
    w.Pipes();
    w.Pumps();
    w.Valves();
    w.CheckValves();
    w.Regulators();
    w.Demands(ABNMNGR, "VERBRAUCH", M.hasConsumers);
    w.Demands(METERMNGR, "NORMFLUSS", !M.hasConsumers);
    w.Labels();
    if (gWQExportFlag)
        w.QualitySections();
}

} // namespace epa
