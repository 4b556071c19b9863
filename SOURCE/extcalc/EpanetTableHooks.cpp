// What the EPANET section tables add to the exchange: which records they
// write, the values each line gets from the network's topology or a
// conversion, and the lines written when a section closes.
#include "SOURCE/extcalc/EpanetExport.h"
#include "SOURCE/extcalc/EpanetTables.h"
#include "SOURCE/extcalc/TextTableColumns.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/PumpListDlog.h"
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
#include <utility>
#include <vector>

namespace {

// The node a node-bound object stands at, or the node its reference
// names.
CGraficObjwDB* EpaBoundNode(CGraficObjwDB& Obj)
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

int32_t EpaNodeIndex(CGraficObjwDB* Node)
{
    return Node ? Node->ArrNo() - 1 : -1;
}

std::string EpaParamText(const char* Field)
{
    CGraficObjwDB* p = epa::LiveObj(GENMNGR, 1);
    return p ? epa::Text(*p, Field) : std::string();
}

// The engine's identifiers are case-sensitive: pumps and tanks name their
// curves exactly as the curve sections write them.
std::string EpaCurveId(const std::string& TypeName)
{
    return TypeName.empty() ? std::string() : EpanetCurveId(TypeName);
}

// A label's text on one line, the German characters as plain letters.
std::string EpaLabelText(std::string Text)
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
    return '"' + out + '"';
}

} // namespace

CEPANET_Table::CEPANET_Table(short Typ, const char* Name, uint32_t Attribs, const epa::Marks& Marks)
    : CTEXTTable(Typ, Name, Attribs), mMarks(Marks)
{
}

CEPANET_Table::~CEPANET_Table() = default;

bool CEPANET_Table::IsSection(const char* Tag) const
{
    return StartTag() == Tag;
}

bool CEPANET_Table::IsLinkSection() const
{
    const short t = Typ();
    return (t == LEIMNGR && !IsSection("[BIODATAPIPE]")) || t == PUMMNGR || t == VENMNGR || t == RUCKMNGR
           || t == REGMNGR;
}

std::string CEPANET_Table::ColumnText(int Column) const
{
    return TextTableColumn(*this, Column);
}

int CEPANET_Table::PutColumnIfZero(int Column, const char* Text)
{
    if (std::atof(ColumnText(Column).c_str()) != 0.0)
        return 0;
    return PutText(Column, 0, 0, Text);
}

int CEPANET_Table::PutLf(int Column, double Value)
{
    return PutNumber(Column, 0, 0, Value, "%lf");
}

int CEPANET_Table::ShouldWriteRec(int* /*RecvPos*/, CIMEXTable* /*Sender*/, int* Pos)
{
    const int32_t k = Pos ? Pos[0] : -1;
    auto at = [k](const std::vector<bool>& List) { return k >= 0 && size_t(k) < List.size() && List[size_t(k)]; };
    switch (Typ()) {
    case KNOMNGR:
        if (Attribs() & SkipMarkedObjects)
            return at(mMarks.skipNode) ? 0 : 1;
        // The engine refuses a coordinate of a node no node section holds.
        return !at(mMarks.skipNode) || at(mMarks.reservoir) || at(mMarks.tankNode) ? 1 : 0;
    case LEIMNGR:
        return (Attribs() & SkipMarkedObjects) && at(mMarks.skipBioPipe) ? 0 : 1;
    case REGMNGR:
        return at(mMarks.skipRegulator) ? 0 : 1;
    case ABNMNGR:
    case METERMNGR: {
        // The engine takes no demand of a node it has not read as junction.
        CGraficObjwDB* obj = epa::LiveObj(uint16_t(Typ()), k + 1);
        const int32_t node = obj ? EpaNodeIndex(EpaBoundNode(*obj)) : -1;
        return node >= 0 && size_t(node) < mMarks.skipNode.size() && !mMarks.skipNode[size_t(node)] ? 1 : 0;
    }
    case BEHMNGR: {
        CGraficObjwDB* tank = epa::LiveObj(BEHMNGR, k + 1);
        return tank && EpaBoundNode(*tank) ? 1 : 0;
    }
    default:
        return 1;
    }
}

int CEPANET_Table::PutJunctionDemand(int32_t K)
{
    if (mMarks.hasConsumers || mMarks.hasMeters || K < 0 || size_t(K) >= mMarks.inflow.size())
        return 0;
    // Every inflow is the junction's demand with the other sign: a drawn
    // one a demand, a fixed feed a negative demand.
    const double inflow = mMarks.inflow[size_t(K)];
    return inflow != 0 ? PutLf(2, -inflow) : 0;
}

int CEPANET_Table::PutTankColumns(CGraficObjwDB& Tank)
{
    CGraficObjwDB* node = EpaBoundNode(Tank);
    int rc = PutLf(1, node ? epa::Num(*node, "GEOH") : 0.0);
    rc |= PutLf(5, std::sqrt(4.0 * epa::Num(Tank, "FLAECHE") / 3.1415927));
    rc |= PutText(6, 0, 0, "0");
    return rc | PutText(7, 0, 0, EpaCurveId(ColumnText(7)).c_str());
}

// Pumps name their curve and stand still when closed; pipes and valves
// are open or closed.
int CEPANET_Table::PutLinkColumns(CGraficObjwDB& Link)
{
    auto* link = dynamic_cast<CStrObj*>(&Link);
    const bool closed = link && link->IsShutOff();
    if (Typ() == PUMMNGR) {
        int rc = PutText(3, 0, 0, ("HEAD " + EpaCurveId(ColumnText(3))).c_str());
        return closed ? rc | PutText(4, 0, 0, " SPEED 0") : rc;
    }
    return PutText(7, 0, 0, closed ? "CLOSED" : "OPEN");
}

int CEPANET_Table::PutRegulatorColumns(CGraficObjwDB& Regulator)
{
    const bool fcv = epa::Upper(epa::Text(Regulator, "RSTATUS")).rfind('Q', 0) == 0;
    int rc = PutText(4, 0, 0, fcv ? "FCV" : "PRV");
    rc |= PutLf(5, fcv ? epa::Num(Regulator, "QSOLL") : epa::Num(Regulator, "PMESS") * epa::kBarToMetres);
    rc |= PutColumnIfZero(3, "100");
    return rc | PutColumnIfZero(6, "0.1");
}

// A check valve takes the network's default length, diameter and
// roughness.
int CEPANET_Table::PutCheckValveColumns()
{
    int rc = 0;
    if (ColumnText(3).empty())
        rc |= PutText(3, 0, 0, EpaParamText("RORL").c_str());
    rc |= PutColumnIfZero(4, EpaParamText("DM").c_str());
    rc |= PutText(5, 0, 0, EpaParamText("RAU").c_str());
    return rc | PutText(7, 0, 0, "CV");
}

// A valve's missing length, diameter and roughness; a loss coefficient of
// 0 stays 0, as the calculation takes it, rather than adding a loss the
// calculated network does not have.
int CEPANET_Table::PutValveDefaults()
{
    int rc = PutColumnIfZero(3, "1");
    rc |= PutColumnIfZero(4, "100");
    rc |= PutColumnIfZero(5, "0.1");
    return rc | PutColumnIfZero(6, "0");
}

int CEPANET_Table::PutLabelText(CGraficObjwDB& Label)
{
    return PutText(4, 0, 0, EpaLabelText(epa::Text(Label, "TEXT")).c_str());
}

// A link's ends as the nodes it connects are named: the engine refuses a
// link to a node it has not read.
int CEPANET_Table::PutLinkEnds(CGraficObjwDB& Link)
{
    auto* link = dynamic_cast<CStrObj*>(&Link);
    auto* start = link ? dynamic_cast<CGraficObjwDB*>(link->StartKno()) : nullptr;
    auto* end = link ? dynamic_cast<CGraficObjwDB*>(link->EndKno()) : nullptr;
    int rc = start ? PutText(1, 0, 0, epa::NodeName(*start).c_str()) : 0;
    return end ? rc | PutText(2, 0, 0, epa::NodeName(*end).c_str()) : rc;
}

int CEPANET_Table::PutBoundNodeName(CGraficObjwDB& Obj)
{
    CGraficObjwDB* node = EpaBoundNode(Obj);
    return node ? PutText(0, 0, 0, epa::NodeName(*node).c_str()) : 0;
}

int CEPANET_Table::ReceiverRecDone(int* /*RecvPos*/, CIMEXTable* /*Sender*/, int* Pos)
{
    const int32_t k = Pos ? Pos[0] : -1;
    CGraficObjwDB* obj = epa::LiveObj(uint16_t(Typ()), k + 1);
    // A number column whose field the element table lacks reads as 0, as
    // the engine counts the columns of a line.
    int rc = PutZeroInEmptyNumbers(*this);
    if (obj && IsLinkSection())
        rc |= PutLinkEnds(*obj);
    if (obj && (Typ() == BEHMNGR || Typ() == ABNMNGR || Typ() == METERMNGR))
        rc |= PutBoundNodeName(*obj);
    switch (Typ()) {
    case KNOMNGR:
        rc |= IsSection("[JUNCTIONS]") ? PutJunctionDemand(k) : 0;
        break;
    case BEHMNGR:
        rc |= obj ? PutTankColumns(*obj) : 0;
        break;
    case PUMMNGR:
        rc |= obj ? PutLinkColumns(*obj) : 0;
        break;
    case LEIMNGR:
        if (IsSection("[BIODATAPIPE]")) {
            char air[32];
            std::snprintf(air, sizeof air, "%5.2f", double(gNetzMngr->GenData()->AIRTEMP));
            rc |= PutColumnIfZero(6, air);
        } else if (obj) {
            rc |= PutLinkColumns(*obj);
        }
        break;
    case VENMNGR:
        rc |= (obj ? PutLinkColumns(*obj) : 0) | PutValveDefaults();
        break;
    case REGMNGR:
        rc |= obj ? PutRegulatorColumns(*obj) : 0;
        break;
    case RUCKMNGR:
        rc |= PutCheckValveColumns() | PutValveDefaults();
        break;
    case LBLMNGR:
        rc |= obj ? PutLabelText(*obj) : 0;
        break;
    case WPROBEMNGR:
    case WCHLORMNGR:
    case WCALZITMNGR:
        rc |= obj ? PutBoundNodeName(*obj) : 0;
        break;
    case ABNMNGR:
    case METERMNGR:
        rc |= PutText(2, 0, 0, epa::Upper(epa::OutsideId(ColumnText(2))).c_str());
        break;
    default:
        break;
    }
    return rc ? IMEX_VALUE_NOT_PLACED : 0;
}

// The nodes marked as reservoirs at the head their pressure gives, in
// single precision as the file has always held it.
int CEPANET_Table::WriteReservoirs(std::FILE* File) const
{
    bool first = true;
    for (int32_t n = 1; n <= epa::CountOf(KNOMNGR); ++n) {
        CGraficObjwDB* node = epa::LiveObj(KNOMNGR, n);
        if (!node || !node->IsVisible() || !mMarks.reservoir[size_t(n - 1)])
            continue;
        if (std::exchange(first, false) && std::fputs("\n[RESERVOIRS]\n", File) < 0)
            return -1;
        const float head = float(mMarks.feedPress[size_t(n - 1)] * epa::kBarToMetres + epa::Num(*node, "GEOH"));
        if (std::fprintf(File, "%s %f\n", epa::NodeName(*node).c_str(), double(head)) < 0)
            return -1;
    }
    return 0;
}

// The nodes' inflows as demands, for junctions only.
int CEPANET_Table::WriteInflowDemands(std::FILE* File) const
{
    for (int32_t n = 1; n <= epa::CountOf(KNOMNGR); ++n) {
        CGraficObjwDB* node = epa::LiveObj(KNOMNGR, n);
        const double inflow = node ? mMarks.inflow[size_t(n - 1)] : 0.0;
        if (inflow != 0 && !mMarks.skipNode[size_t(n - 1)]
            && std::fprintf(File, "\n%s\t%lf\t", epa::NodeName(*node).c_str(), -inflow) < 0)
            return -1;
    }
    return 0;
}

int CEPANET_Table::Close()
{
    std::FILE* file = TextNet() ? TextNet()->File() : nullptr;
    int rc = file ? 0 : -1;
    if (file && Typ() == GENMNGR)
        rc = WriteEpaOptions(file);
    const bool reservoirsHere =
        Typ() == BEHMNGR || (Typ() == KNOMNGR && IsSection("[JUNCTIONS]") && !mMarks.hasTanks);
    if (file && rc == 0 && reservoirsHere)
        rc = WriteReservoirs(file);
    const bool inflowsHere = (Typ() == ABNMNGR && mMarks.hasConsumers) || (Typ() == METERMNGR && !mMarks.hasConsumers);
    if (file && rc == 0 && inflowsHere)
        rc = WriteInflowDemands(file);
    if (file && rc == 0 && std::fputs("\n\n", file) < 0)
        rc = -1;
    const int closed = CTEXTTable::Close();
    return rc ? rc : closed;
}
