// The time table /SIM of the card file: per time point the interval line,
// the set points and switchings of the events at that time and the
// regulator values of the measuring points.
#include "SOURCE/extcalc/MeroxaCardFile.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/AbverMess.h"
#include "SOURCE/calcctl/MessDataTime.h"
#include "SOURCE/extcalc/MeroxaNet.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The "infinite" flow or pressure limit of a line, single precision.
constexpr double kMrxNoLimit = double(9e10f);

bool MrxFieldIs(const CFldRef& Ref, const char* Name)
{
    return Ref.Name() && strcasecmp(Ref.Name(), Name) == 0;
}

CEventDummyObj* MrxEvent(int32_t No)
{
    return dynamic_cast<CEventDummyObj*>(MEROXALiveObj(EVENTMNGR, No));
}

// The regulator's line kind: "S" when its inlet is isolated.
char MrxRegulatorKind(CStrObj& Reg)
{
    return IsMEROXAIsolatedNode(MEROXANodeNo(Reg.StartKno())) ? 'S' : 'R';
}

double MrxEventTimeHHMM(CEventDummyObj& Event)
{
    char text[256] = {};
    CFldRef ref("TIME");
    Event.GetStr(ref, text);
    return StampTextToHHMM(text, 0);
}

// The hh.mm value as a time of day.
CTTime MrxTimeOfDay(double HHMM)
{
    CTTime t;
    t.SetHHMM(float(HHMM));
    return t;
}

int MrxRegulatorEvent(const MEROXAEventMap& Events, MEROXAEventMap::const_iterator Entry, CStrObj& Reg,
                      CEventDummyObj& Event, char& Kind, char& Quantity, double& R, double& S)
{
    if (Reg.IsShutOff())
        return -1;
    const double v = std::atof(MEROXAObjText(&Event, "VALUE").c_str());
    CEventDummyObj* partner = nullptr;
    const auto [from, to] = Events.equal_range(Entry->first);
    for (auto it = from; it != to && !partner; ++it)
        if (it != Entry)
            if (CEventDummyObj* other = MrxEvent(it->second); other && other->mClientIDEx.Obj() == &Reg)
                partner = other;
    const CFldRef& field = Event.mClientIDEx.mFld;
    // A regulator takes one pressure and one flow at a time: an unpaired
    // or doubled quantity is reported, and the line is still written.
    const bool onePQ = partner && ((MrxFieldIs(field, "PMESS") && MrxFieldIs(partner->mClientIDEx.mFld, "QSOLL")) ||
                                   (MrxFieldIs(field, "QSOLL") && MrxFieldIs(partner->mClientIDEx.mFld, "PMESS")));
    if (!onePQ)
        AssertFailed("Invalid Regulator Event-Filds combination (must be 1 P and 1 Q)", "KYXMEROXA", __LINE__);
    if (MrxFieldIs(field, "PMESS")) {
        Quantity = 'P';
        S = v;
        R = kMrxNoLimit;
    } else if (MrxFieldIs(field, "QSOLL")) {
        Quantity = 'Q';
        R = v;
    } else {
        return -1;
    }
    if (v == 0 && partner && std::atof(MEROXAObjText(partner, "VALUE").c_str()) != 0)
        return -1;
    Kind = MrxRegulatorKind(Reg);
    return 0;
}

} // namespace

MEROXATimeSet& MEROXATimePoints()
{
    static MEROXATimeSet points;
    return points;
}

int WriteSimEventLine(std::FILE* F, const std::string& Node, char Kind, char Quantity, double R, double S)
{
    std::string line(30, ' ');
    auto place = [&line](int From, int To, const char* Text) {
        const size_t n = std::min(std::strlen(Text), size_t(To - From));
        line.replace(size_t(From), n, Text, n);
    };
    char text[64];
    std::snprintf(text, sizeof text, "%c", Kind);
    place(0, 3, text);
    std::snprintf(text, sizeof text, "%4s", Node.c_str());
    place(5, 9, text);
    std::snprintf(text, sizeof text, "%c", Quantity);
    place(10, 11, text);
    std::snprintf(text, sizeof text, "%8.3f", S);
    place(12, 20, text);
    std::snprintf(text, sizeof text, "%8.3f", R / 1000);
    place(21, 29, text);
    line.erase(line.find_last_not_of(' ') + 1);
    return std::fprintf(F, "%s\n", line.c_str()) < 0 ? -1 : 0;
}

int RegEventFromEvent(const MEROXAEventMap& Events, MEROXAEventMap::const_iterator Entry, std::string& Node,
                      char& Kind, char& Quantity, double& R, double& S)
{
    CEventDummyObj* event = MrxEvent(Entry->second);
    if (!event || !event->mClientIDEx.IsValid(nullptr, 0))
        return -1;
    R = S = 0;
    CGraficObjwDB* target = event->mClientIDEx.Obj();
    const CFldRef& field = event->mClientIDEx.mFld;
    const std::string value = MEROXAObjText(event, "VALUE");
    switch (event->mClientIDEx.mTyp) {
    case KNOMNGR: {
        auto* node = dynamic_cast<CKnoObj*>(target);
        if (!node || !node->HasState(KNOSTATE_PRESSFIXED) || !MrxFieldIs(field, "PMESS"))
            return -1;
        S = std::atof(value.c_str());
        Kind = 'S';
        Quantity = S != 0 ? 'P' : 'Z';
        Node = MEROXANodeText(node->ArrNo());
        R = kMrxNoLimit;
        return 0;
    }
    case VENMNGR: {
        auto* valve = dynamic_cast<CStrObj*>(target);
        if (!valve || !MrxFieldIs(field, "AUF"))
            return -1;
        const char first = value.empty() ? 0 : char(std::toupper(static_cast<unsigned char>(value[0])));
        Kind = 'V';
        Quantity = first == 'J' || first == 'Y' || first == '1' ? 'O' : 'Z';
        Node = MEROXANodeText(MEROXANodeNo(valve->EndKno()));
        return 0;
    }
    case REGMNGR: {
        auto* reg = dynamic_cast<CStrObj*>(target);
        if (!reg || MrxRegulatorEvent(Events, Entry, *reg, *event, Kind, Quantity, R, S) != 0)
            return -1;
        Node = MEROXANodeText(MEROXANodeNo(reg->EndKno()));
        return 0;
    }
    default:
        return -1;
    }
}

int RegEventFromMeasure(CGraficObjwDB* Point, int CheckOnly, std::string& Node, char& Kind, char& Quantity,
                        double& R, double& S)
{
    auto* point = dynamic_cast<CMessStellenObj*>(Point);
    if (!point || !IsMessPointActive(point))
        return -1;
    const std::string typ = MEROXAObjText(point, "VALUETYP");
    const char letter = typ.empty() ? 0 : char(std::toupper(static_cast<unsigned char>(typ[0])));
    if (letter != 'F' && letter != 'P')
        return -1;
    auto* reg = point->mClient.mTyp == REGMNGR ? dynamic_cast<CStrObj*>(point->mClient.Obj()) : nullptr;
    if (!reg)
        return -1;
    if (CheckOnly)
        return 0;
    const double x = MessValue(point);
    Kind = MrxRegulatorKind(*reg);
    Node = MEROXANodeText(MEROXANodeNo(reg->EndKno()));
    if (letter == 'F') {
        Quantity = 'Q';
        S = 0;
        R = x;
    } else {
        Quantity = 'P';
        S = x;
        R = kMrxNoLimit;
    }
    return 0;
}

int RegEventMeasureUsable(CGraficObjwDB* Point)
{
    std::string node;
    char kind = 0, quantity = 0;
    double r = 0, s = 0;
    return RegEventFromMeasure(Point, 1, node, kind, quantity, r, s) == 0 ? 1 : 0;
}

int RegEventIsFlowOnConsumer(CGraficObjwDB* Point)
{
    auto* point = dynamic_cast<CMessStellenObj*>(Point);
    if (!point || !IsMessPointActive(point) || point->mClient.mTyp != ABNMNGR)
        return 0;
    const std::string typ = MEROXAObjText(point, "VALUETYP");
    return !typ.empty() && std::toupper(static_cast<unsigned char>(typ[0])) == 'F' ? 1 : 0;
}

int WriteSimBlock(std::FILE* F)
{
    const double start = gNetzMngr->GenData()->ZEITVON;
    MEROXAEventMap events;
    for (int32_t n = 1; n <= MEROXAObjCount(EVENTMNGR); ++n) {
        CEventDummyObj* event = MrxEvent(n);
        if (!event || !event->mClientIDEx.IsValid(nullptr, 0))
            continue;
        const double time = MrxEventTimeHHMM(*event);
        events.emplace(time + start + (time < start ? 24 : 0), n);
        MEROXATimePoints().insert(MrxTimeOfDay(time));
    }
    int rc = 0;
    for (const CTTime& t : MEROXATimePoints()) {
        const int minutes = MEROXAClockMinutes(t);
        const int hhmm = minutes == 0 ? 2400 : minutes / 60 * 100 + minutes % 60;
        rc |= std::fprintf(F, "INT         %8.3f\n", double(hhmm)) < 0 ? -1 : 0;
        for (auto it = events.begin(); it != events.end(); ++it) {
            double time = it->first - start;
            if (time >= 24)
                time -= 24;
            if (!CTTimeEqual(MrxTimeOfDay(time), t))
                continue;
            std::string node;
            char kind = 0, quantity = 0;
            double r = 0, s = 0;
            if (RegEventFromEvent(events, it, node, kind, quantity, r, s) == 0)
                rc |= WriteSimEventLine(F, node, kind, quantity, r, s);
        }
        // The measuring points write their values of this time point.
        const int mode = SetMessDataMode(MESSMODE_TIMETABLE);
        const int set = SetMessDataTime(t);
        (void)SetMessDataMode(mode);
        if (set != 0) {
            TraceMsg(0, "WriteSimBlock: the network cannot be set to the time point %d\n", hhmm);
            rc = -1;
            break;
        }
        for (int32_t n = 1; n <= MEROXAObjCount(MEASUREPOINTSMNGR); ++n) {
            std::string node;
            char kind = 0, quantity = 0;
            double r = 0, s = 0;
            if (RegEventFromMeasure(MEROXALiveObj(MEASUREPOINTSMNGR, n), 0, node, kind, quantity, r, s) == 0)
                rc |= WriteSimEventLine(F, node, kind, quantity, r, s);
        }
    }
    rc |= std::fputs("\n", F) < 0 ? -1 : 0;
    MarkMEROXANodes();
    return rc ? -1 : 0;
}
