// Transient gas simulation: regulator cards /REG. A card with two node
// names enters a regulator between them into the element table and places
// both nodes in the regulator group; a card whose second name is blank makes
// its node a feed node and sets its entry of the feed table.
#include "zlxmrx/MrxBlocks.h"

#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxNodes.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"

#include <algorithm>

namespace {

constexpr const char* kValueFields = "(11X,3F8.2)";
constexpr const char* kEchoLine = "(1X,A4,1X,A4,1X,A1,3(1X,E12.5))";
constexpr const char* kImplausibleLine =
    "(/,1X,4A4,4X,2A4,'DATEN.',2(1X,A4),1X,A1,3F6.2,' ** AUSSERHALB PLAUSIBLER GRENZEN',3X,"
    "2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kSourceLine =
    "(/,1X,4A4,4X,'DRUCKQUELLE',2(1X,A4),', *. 2. KNOTEN MUSS UNBENANNT SEIN',2A4,2X,A4,4X,"
    "2A4,2X,I4)";

constexpr int32_t CODE_P = 2;           // places in the code-letter table
constexpr int32_t CODE_X = 3;
constexpr int32_t CODE_Q = 4;
constexpr int32_t CODE_S = 5;
constexpr int32_t ELEMENT_REGULATOR = 3;
constexpr int32_t ELEMENT_FEED = 6;
constexpr int32_t BY_FLOW = 1;
constexpr int32_t BY_PRESSURE = 3;
constexpr float REPAIRED_FLOW = 0.0001f;   // 1000 m3/h

// A card's values converted to the units held.
struct RegValues {
    float pressure = 0;   // set pressure, Pa absolute
    float flow = 0;       // upper flow bound, kg/s
    float lowFlow = 0;    // lower flow bound, kg/s
    float difference = 0; // least pressure difference, Pa
};

template <class... Values>
void LogLine(MrxData& d, const char* format, const Values&... values)
{
    const MrxMarks m = ErrorMarks(d);
    MrxWrite(d, d.KANLOG, format, m.m1, m.m2, m.m3, m.m4, values..., m.betr1, m.betr2,
             A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
}

void WriteImplausible(MrxData& d, const Word& first, const Word& second, const Word& code,
                      const float (&v)[3])
{
    LogLine(d, kImplausibleLine, A4(d.ELTXT[5]), A4(d.ELTXT[6]), A4(first), A4(second),
            A4(code).substr(0, 1), v[0], v[1], v[2]);
}

// The identity and range checks; a plausible card with no pressure and no
// flow gets a small flow and the line without a count.
void CheckValues(MrxData& d, const Word& first, const Word& second, const Word& code,
                 float (&v)[3])
{
    const float low = second == d.BLANK ? -10000.0f : 0.0f;
    const bool inRange = v[0] >= 0.0f && v[0] < 100.0f && v[1] >= low && v[1] < 10000.0f &&
                         v[2] >= 0.0f && v[2] < 100.0f;
    if (first == second || !inRange) {
        WriteImplausible(d, first, second, code, v);
        ++d.NFEHL;
    } else if (v[0] == 0.0f && v[1] == 0.0f) {
        v[1] = REPAIRED_FLOW;
        WriteImplausible(d, first, second, code, v);
    }
}

RegValues Convert(const MrxData& d, const float (&v)[3])
{
    RegValues r;
    r.pressure = v[0] * BAR_TO_PA;
    r.flow = v[1] / 3.6f * d.RHON;
    r.difference = v[2] * BAR_TO_PA;
    if (r.pressure == 0.0f)
        r.pressure = d.PMAXDF - d.PATM;
    r.pressure += d.PATM;
    if (r.flow == 0.0f)
        r.flow = d.QUNBEG;
    return r;
}

// Moves the entry at `from` of a list to `to` (to <= from), shifting the
// entries between one place towards the end, and stores the value there.
template <class T>
void Insert(std::vector<T>& list, const T& value, int32_t from, int32_t to)
{
    std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    list[to] = value;
}

// Inserts the regulator at the end of the regulator group; false when the
// element table is full (reported once, counted) and nothing was stored.
bool StoreRegulator(MrxData& d, const Word& inlet, const Word& outlet, const RegValues& r,
                    int32_t mode, int32_t reverse)
{
    const int32_t before = d.NELEM;
    ++d.NELEM;
    GRENZE(d, d.NELEM, LIM_NEMAX1);
    if (d.NELEM == before)
        return false;
    const int32_t to = ++d.NELGRP[1];
    const int32_t from = d.NELEM;
    Insert(d.ELANF, inlet, from, to);
    Insert(d.ELEND, outlet, from, to);
    Insert(d.ELQMIN, r.lowFlow, from, to);
    Insert(d.ELQMAX, r.flow, from, to);
    Insert(d.ELPHIN, r.pressure, from, to);
    Insert(d.ELPVOR, d.PATM, from, to);
    Insert(d.ELDPMN, r.difference, from, to);
    Insert(d.ELTYP, mode, from, to);
    Insert(d.ELRUEK, reverse, from, to);
    return true;
}

// Places one node of a regulator at the end of the regulator group.
void PlaceRegulatorNode(MrxData& d, const Word& name, const Word& inlet, const Word& outlet)
{
    const int32_t p = FindNode(d, name);
    if (p == 0) {
        EnterNode(d, name, 3, d.PMINDF, d.PMAXDF);
    } else if (NodeGroup(d, p) == 2) {
        MoveFromPipes(d, p, 3);
    } else {
        TOPFEL(d, p, ELEMENT_REGULATOR, inlet, outlet);
        ++d.NFEHL;
    }
}

void RegulatorCard(MrxData& d, const Word& outlet, const Word& inlet, int32_t code,
                   RegValues r)
{
    if (code == CODE_S) {
        LogLine(d, kSourceLine, A4(inlet), A4(outlet));
        ++d.NFEHL;
        return;
    }
    int32_t mode = BY_PRESSURE;
    int32_t reverse = 0;
    if (code == CODE_X) {
        r.lowFlow = -d.QUNBEG;
        reverse = 1;
    } else if (code == CODE_Q) {
        mode = BY_FLOW;
    }
    if (!StoreRegulator(d, inlet, outlet, r, mode, reverse))
        return;
    if (d.NKNOT == 0) {
        // A first regulator enters both nodes as they stand on the card.
        EnterNode(d, inlet, 3, d.PMINDF, d.PMAXDF);
        EnterNode(d, outlet, 3, d.PMINDF, d.PMAXDF);
        return;
    }
    PlaceRegulatorNode(d, inlet, inlet, outlet);
    PlaceRegulatorNode(d, outlet, inlet, outlet);
}

// The node's position in the feed group, entering or moving it there; 0
// when the card is dropped (an element node, or a full table).
int32_t FeedPosition(MrxData& d, const Word& name)
{
    const int32_t p = FindNode(d, name);
    if (p == 0)
        return EnterNode(d, name, 1, d.PMINDF, d.PMAXDF);
    switch (NodeGroup(d, p)) {
    case 1:
        return p;
    case 2:
        return MoveFromPipes(d, p, 1);
    default:
        TOPFEL(d, p, ELEMENT_FEED, name, d.BLANK);
        ++d.NFEHL;
        return 0;
    }
}

void FeedCard(MrxData& d, const Word& name, int32_t code, const RegValues& r)
{
    int32_t mode = BY_FLOW;
    float lowFlow = 0.0f;
    if (code == CODE_X) {
        mode = BY_PRESSURE;
        lowFlow = r.flow < 0.0f ? d.QUNBEG : -d.QUNBEG;
    } else if (code == CODE_P) {
        mode = BY_PRESSURE;
    }
    const int32_t p = FeedPosition(d, name);
    if (p == 0)
        return;
    d.SPPHIN[p] = r.pressure;
    d.SPQMAX[p] = r.flow;
    d.SPPVOR[p] = d.PATM;
    d.SPQMIN[p] = lowFlow;
    d.SPTYP[p] = mode;
}

} // namespace

void RegulatorCardValues(MrxData& d, const Word& first, const Word& second, const Word& code,
                         float value1, float value2, float value3)
{
    float v[3] = {value1, value2, value3};
    CheckValues(d, first, second, code, v);
    const RegValues r = Convert(d, v);
    const int32_t letter = LISUCH(d.KNKENN, code, 1, 12);
    if (second == d.BLANK)
        FeedCard(d, first, letter, r);
    else
        RegulatorCard(d, first, second, letter, r);
}

bool RegulatorCards(MrxData& d, MrxCardFile& cards)
{
    d.IBA = 0;
    d.KBLOCK = KEY_REG;
    std::string card;
    for (;;) {
        if (!ReadBlockCard(d, cards, card))
            return false;
        const Word first = CardWord(card, 0);
        if (const int32_t key = CardKey(d, first)) {
            d.IBA = key;
            ++d.NFEHL;
            return true;
        }
        if (first == d.BLANK)
            return true;
        const Word second = CardWord(card, 5);
        const Word code = CardWord(card.size() > 10 ? card.substr(10, 1) : std::string(), 0);
        float v1 = 0, v2 = 0, v3 = 0;
        if (const int status = MrxReadFields(card, kValueFields, "%f %f %f", &v1, &v2, &v3)) {
            CardFieldError(d, status);
            return false;
        }
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kEchoLine, A4(first), A4(second), A4(code).substr(0, 1), v1, v2,
                     v3);
        RegulatorCardValues(d, first, second, code, v1, v2, v3);
    }
}
