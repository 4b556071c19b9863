// Transient gas simulation: geodetic height cards /GEO. A card gives the
// height of one node in m and may mark it as the reference height ("R" in
// column 12). The first height given for a node counts; a regulator,
// compressor or valve node must have the height of its element's other
// node. The blank card that ends the block completes the heights and
// computes the slope of every pipe (MrxHeights.cpp).
#include "zlxmrx/MrxBlocks.h"

#include "zlxmrx/MrxHeights.h"
#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxNodes.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"

#include <vector>

namespace {

constexpr const char* kHeightField = "(5X,G5.0)";
constexpr const char* kUnknownLine = "(/,1X,4A4,4X,4A4,' UNBEKANNT',54X,2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kGivenLine =
    "(/,1X,4A4,4X,'HOEHE AN ',A4,' BEREITS GEGEBEN.-NEUER WERT IGNORIERT.',28X,2A4,2X,A4,4X,2A4,"
    "2X,I4)";
constexpr const char* kRangeLine =
    "(/,1X,4A4,4X,'HOEHE  ',G10.3,'  AUSSERHALB PLAUSIBLER GRENZEN.',31X,2A4,2X,3A4,2X,I4)";
constexpr const char* kPartnerLine =
    "(/,1X,4A4,4X,'KEINE EINHEITLICHE HOEHE AN NETZELEMENT ',A4,'-',A4,'.-NEUER WERT "
    "IGNORIERT.',8X,2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kControlLine =
    "(/,1X,4A4,4X,'STEUERZEICHEN ',A4,'FALSCH.-EINGABE IGNORIERT. ',35X,2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kSecondReferenceLine =
    "(/,1X,4A4,4X,'REFERENZHOEHE BEREITS GEGEBEN.-EINGABE IGNORIERT.',31X,2A4,2X,A4,4X,2A4,2X,"
    "I4)";

constexpr float LOWEST_HEIGHT = 0.0f;     // m
constexpr float HIGHEST_HEIGHT = 2000.0f; // m, also the start of the smallest height
constexpr int32_t REFERENCE_WORD = 2;     // "R" in the list words

// Writes a card line with its marker and the usual tail to the log.
template <class... Values>
void LogLine(MrxData& d, const MrxMarks& m, const char* format, const Values&... values)
{
    MrxWrite(d, d.KANLOG, format, m.m1, m.m2, m.m3, m.m4, values..., m.betr1, m.betr2,
             A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
}

// The element neighbours of a node: the other node of the first element
// that has it as its inlet and of the first that has it as its outlet.
std::vector<Word> Partners(const MrxData& d, const Word& name)
{
    std::vector<Word> partners;
    if (const int32_t e = LISUCH(d.ELANF, name, 1, d.NELEM))
        partners.push_back(d.ELEND[e]);
    if (const int32_t e = LISUCH(d.ELEND, name, 1, d.NELEM))
        partners.push_back(d.ELANF[e]);
    return partners;
}

// The element neighbour that already has another height than the card, or
// 0. A node at two elements is compared with both neighbours.
int32_t DifferingPartner(const MrxData& d, const Word& name, float height)
{
    for (const Word& partner : Partners(d, name)) {
        const int32_t p = FindNode(d, partner);
        if (p > 0 && d.KHOEH[p] == 1 && d.HGEO[p] != height)
            return p;
    }
    return 0;
}

void ControlWord(MrxData& d, const Word& control, float height)
{
    if (control == d.ELKENN[REFERENCE_WORD]) {
        if (d.IREFH < 0) {
            LogLine(d, WarningMarks(d), kSecondReferenceLine);
        } else {
            d.HREF = height;
            d.IREFH = -1;
        }
    } else if (control != d.BLANK) {
        LogLine(d, WarningMarks(d), kControlLine, A4(control));
    }
}

void HeightCard(MrxData& d, HeightBlock& block, const Word& name, float height,
                const Word& control)
{
    const int32_t p = FindNode(d, name);
    if (p == 0) {
        LogLine(d, ErrorMarks(d), kUnknownLine, A4(d.ELTXT[4]), A4(d.ELTXT[1]),
                A4(d.ELTXT[2]), A4(name));
        ++d.NFEHL;
        return;
    }
    if (d.KHOEH[p] != 0) {
        LogLine(d, WarningMarks(d), kGivenLine, A4(name));
        return;
    }
    if (height < LOWEST_HEIGHT || height > HIGHEST_HEIGHT) {
        const MrxMarks m = ErrorMarks(d);
        MrxWrite(d, d.KANLOG, kRangeLine, m.m1, m.m2, m.m3, m.m4, height, m.betr1, m.betr2,
                 A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
        ++d.NFEHL;
    }
    if (p > block.networkNodes) {
        if (const int32_t partner = DifferingPartner(d, name, height)) {
            LogLine(d, WarningMarks(d), kPartnerLine, A4(name), A4(d.KNAME[partner]));
            return;
        }
    }
    if (height < block.lowest)
        block.lowest = height;
    d.KHOEH[p] = 1;
    d.HGEO[p] = height;
    ControlWord(d, control, height);
}

} // namespace

bool HeightCards(MrxData& d, MrxCardFile& cards)
{
    d.IBA = 0;
    d.KBLOCK = KEY_GEO;
    HeightBlock block{d.NKGRP[1] + d.NKGRP[2], HIGHEST_HEIGHT};
    std::string card;
    for (;;) {
        if (!ReadBlockCard(d, cards, card))
            return false;
        const Word name = CardWord(card, 0);
        if (name == d.BLANK) {
            CompleteHeights(d, block);
            return true;
        }
        if (const int32_t key = CardKey(d, name)) {
            d.IBA = key;
            ++d.NFEHL;
            return true;
        }
        float height = 0;
        if (const int status = MrxReadFields(card, kHeightField, "%f", &height)) {
            CardFieldError(d, status);
            return false;
        }
        HeightCard(d, block, name, height, CardWord(card, 11));
    }
}
