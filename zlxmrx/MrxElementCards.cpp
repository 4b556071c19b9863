// Transient gas simulation: compressor cards /KOM and valve cards /VEN. A
// card names the outlet node first and the inlet second; it enters one
// element into the element table (compressors after the regulators, valves
// at the end) and makes both nodes compressor or valve nodes.
#include "zlxmrx/MrxBlocks.h"

#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxNodes.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"

#include <algorithm>

namespace {

constexpr const char* kValueFields = "(12X,E12.5,1X,E12.5,1X,E12.5)";
constexpr const char* kCompressorEcho = "(1X,A4,1X,A4,1X,A1,3(1X,E12.5))";
constexpr const char* kValveEcho = "(1X,A4,1X,A4,1X,A1)";
constexpr const char* kCoincidingLine =
    "(/,1X,4A4,4X,2A4,2(1X,A4),', *.KNOTEN MUESSEN NICHT-ZUSAMMENFALLENDE KNOTEN IM NETZ SEIN',"
    "1X,2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kImplausibleLine =
    "(/,1X,4A4,4X,2A4,'DATEN.',2(1X,A4),1X,A1,3F6.2,' ** AUSSERHALB PLAUSIBLER GRENZEN',3X,"
    "2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kSameOutletLine =
    "(/,1X,4A4,4X,A4,A3,2(A4,1X),'UND',2(1X,A4),' NICHT ERLAUBTE NETZKONFIG. ODER KNOTEN "
    "VERTAUSCHT',2A4,2X,A4,4X,2A4,2X,I4)";

constexpr int32_t CODE_Q = 4;   // places in the code-letter table
constexpr int32_t CODE_G = 7;
constexpr int32_t CODE_O = 8;
constexpr int32_t CODE_ZERO = 9;
constexpr int32_t CODE_Z = 10;
constexpr int32_t ELEMENT_COMPRESSOR = 4;
constexpr int32_t ELEMENT_VALVE = 5;

// One element entry as the card gives it.
struct Element {
    Word inlet, outlet;
    float flow = 0;       // upper flow bound, kg/s
    float pressure = 0;   // set pressure at the outlet, Pa absolute
    float inletMin = 0;   // least inlet pressure, Pa absolute
    int32_t kind = 0;
};

template <class... Values>
void LogLine(MrxData& d, const char* format, const Values&... values)
{
    const MrxMarks m = ErrorMarks(d);
    MrxWrite(d, d.KANLOG, format, m.m1, m.m2, m.m3, m.m4, values..., m.betr1, m.betr2,
             A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
}

// Moves the entry at `from` of a list to `to` (to <= from), shifting the
// entries between one place towards the end, and stores the value there.
template <class T>
void Insert(std::vector<T>& list, const T& value, int32_t from, int32_t to)
{
    std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    list[to] = value;
}

// Stores the element in element group 2 (compressors) or 3 (valves) at the
// end of its group; the valves behind move one place up. False when the
// table is full: the limit line is written and counted once, and the card
// is dropped so that no stored element is overwritten.
bool StoreElement(MrxData& d, const Element& e, int32_t group)
{
    const int32_t before = d.NELEM;
    ++d.NELEM;
    GRENZE(d, d.NELEM, LIM_NEMAX1);
    if (d.NELEM == before)
        return false;
    ++d.NELGRP[group];
    int32_t to = 0;
    for (int32_t g = 1; g <= group; ++g)
        to += d.NELGRP[g];
    const int32_t from = d.NELEM;
    Insert(d.ELANF, e.inlet, from, to);
    Insert(d.ELEND, e.outlet, from, to);
    Insert(d.ELQMIN, 0.0f, from, to);
    Insert(d.ELQMAX, e.flow, from, to);
    Insert(d.ELPHIN, e.pressure, from, to);
    Insert(d.ELPVOR, e.inletMin, from, to);
    Insert(d.ELDPMN, 0.0f, from, to);
    Insert(d.ELTYP, e.kind, from, to);
    Insert(d.ELRUEK, 0, from, to);
    return true;
}

// Node group 4 or 5 and the element word of TOPFEL share their number.
// Places one node of an element at the end of node group 4 or 5: a new
// name is entered there, a pipe node moves there with its limits, a node
// of any other group is reported and counted and stays where it is.
void PlaceNode(MrxData& d, const Word& name, const Element& e, int32_t group)
{
    const int32_t p = FindNode(d, name);
    if (p == 0) {
        EnterNode(d, name, group, d.PMINDF, d.PMAXDF);
    } else if (NodeGroup(d, p) == 2) {
        MoveFromPipes(d, p, group);
    } else {
        TOPFEL(d, p, group, e.inlet, e.outlet);
        ++d.NFEHL;
    }
}

void PlaceNodes(MrxData& d, const Element& e, int32_t group)
{
    PlaceNode(d, e.inlet, e, group);
    PlaceNode(d, e.outlet, e, group);
}

// Blank or equal names: the line, one error; the card is dropped.
bool NamesCoincide(MrxData& d, const Word& first, const Word& second, int32_t element)
{
    if (first != d.BLANK && second != d.BLANK && first != second)
        return false;
    LogLine(d, kCoincidingLine, A4(d.ELTXT[2 * element - 1]), A4(d.ELTXT[2 * element]),
            A4(first), A4(second));
    ++d.NFEHL;
    return true;
}

int32_t CompressorKind(MrxData& d, const Word& code)
{
    switch (LISUCH(d.KNKENN, code, 1, 12)) {
    case CODE_G:
        return 10 + ++d.NKOMPG;
    case CODE_O:
    case CODE_ZERO:
        return 5;
    case CODE_Q:
        return 1;
    default:
        return 3;
    }
}

Element CompressorValues(MrxData& d, const Element& names, const Word& code,
                         const float (&v)[3])
{
    const bool plausible = v[0] >= 0.0f && v[0] < 100.0f && v[1] >= 0.0f && v[1] < 10000.0f &&
                           v[2] >= 0.0f && v[2] < 100.0f;
    if (!plausible) {
        LogLine(d, kImplausibleLine, A4(d.ELTXT[7]), A4(d.ELTXT[8]), A4(names.inlet),
                A4(names.outlet), A4(code).substr(0, 1), v[0], v[1], v[2]);
        ++d.NFEHL;
    }
    Element e = names;
    float outlet = v[0] * BAR_TO_PA;
    float inlet = v[2] * BAR_TO_PA;
    e.flow = v[1] / 3.6f * d.RHON;
    if (outlet == 0.0f)
        outlet = d.PMAXDF - d.PATM;
    if (e.flow == 0.0f)
        e.flow = d.QUNBEG;
    if (inlet < 0.0f || inlet > outlet)
        inlet = 0.0f;
    e.pressure = outlet + d.PATM;
    e.inletMin = inlet + d.PATM;
    e.kind = CompressorKind(d, code);
    return e;
}

// Enters a stored element's nodes; the first element of an empty network
// enters its inlet and outlet as nodes 1 and 2.
void EnterElementNodes(MrxData& d, const Element& e, int32_t group)
{
    if (d.NKNOT == 0) {
        EnterNode(d, e.inlet, group, d.PMINDF, d.PMAXDF);
        EnterNode(d, e.outlet, group, d.PMINDF, d.PMAXDF);
        return;
    }
    PlaceNodes(d, e, group);
}

// An earlier valve with the same outlet: the line, one error.
void CheckSameOutlet(MrxData& d, const Element& e)
{
    const int32_t first = d.NELGRP[1] + d.NELGRP[2] + 1;
    const int32_t last = d.NELEM - 1;
    const int32_t k = LISUCH(d.ELEND, e.outlet, first, last);
    if (k == 0)
        return;
    LogLine(d, kSameOutletLine, A4(d.ELTXT[9]), A4(d.ELTXT[10]).substr(0, 3), A4(e.inlet),
            A4(e.outlet), A4(d.ELANF[k]), A4(d.ELEND[k]));
    ++d.NFEHL;
}

// Reads one data card of the block; false at the end of the file or on a
// card that cannot be read. `ended` is set for a key card or a card whose
// two name fields are blank.
bool NextCard(MrxData& d, MrxCardFile& cards, std::string& card, bool& ended)
{
    if (!ReadBlockCard(d, cards, card))
        return false;
    const Word first = CardWord(card, 0);
    ended = true;
    if (const int32_t key = CardKey(d, first)) {
        d.IBA = key;
        ++d.NFEHL;
    } else if (first != d.BLANK || CardWord(card, 5) != d.BLANK) {
        ended = false;
    }
    return true;
}

Word CodeLetter(const std::string& card)
{
    return CardWord(card.size() > 10 ? card.substr(10, 1) : std::string(), 0);
}

// The cards of a compressor or valve block up to its end, each with its
// two names and code letter: false when the card file ended the run.
template <class OnCard>
bool ElementBlock(MrxData& d, MrxCardFile& cards, int key, OnCard onCard)
{
    d.IBA = 0;
    d.KBLOCK = key;
    std::string card;
    for (bool ended = false;;) {
        if (!NextCard(d, cards, card, ended))
            return false;
        if (ended)
            return true;
        if (!onCard(card, CardWord(card, 0), CardWord(card, 5), CodeLetter(card)))
            return false;
    }
}

} // namespace

void CompressorCardValues(MrxData& d, const Word& first, const Word& second, const Word& code,
                          float value1, float value2, float value3)
{
    if (NamesCoincide(d, first, second, ELEMENT_COMPRESSOR))
        return;
    Element names;
    names.inlet = second;
    names.outlet = first;
    const Element e = CompressorValues(d, names, code, {value1, value2, value3});
    if (StoreElement(d, e, 2))
        EnterElementNodes(d, e, ELEMENT_COMPRESSOR);
}

void ValveCard(MrxData& d, const Word& first, const Word& second, const Word& code)
{
    if (NamesCoincide(d, first, second, ELEMENT_VALVE))
        return;
    Element e;
    e.inlet = second;
    e.outlet = first;
    e.kind = LISUCH(d.KNKENN, code, 1, 12) == CODE_Z ? 2 : 5;
    if (!StoreElement(d, e, 3))
        return;
    CheckSameOutlet(d, e);
    EnterElementNodes(d, e, ELEMENT_VALVE);
}

bool CompressorCards(MrxData& d, MrxCardFile& cards)
{
    return ElementBlock(d, cards, KEY_KOM, [&](const std::string& card, Word first, Word second, Word code) {
        float v1 = 0, v2 = 0, v3 = 0;
        if (const int status = MrxReadFields(card, kValueFields, "%f %f %f", &v1, &v2, &v3)) {
            CardFieldError(d, status);
            return false;
        }
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kCompressorEcho, A4(first), A4(second), A4(code).substr(0, 1), v1, v2, v3);
        CompressorCardValues(d, first, second, code, v1, v2, v3);
        return true;
    });
}

bool ValveCards(MrxData& d, MrxCardFile& cards)
{
    return ElementBlock(d, cards, KEY_VEN, [&](const std::string&, Word first, Word second, Word code) {
        for (int32_t unit : {d.KANBIL, d.KANLOG})
            MrxWrite(d, unit, kValveEcho, A4(first), A4(second), A4(code).substr(0, 1));
        ValveCard(d, first, second, code);
        return true;
    });
}
