// Transient gas simulation: flow time function cards /QFK and pressure time
// function cards /PFK. A card names a node and gives up to eight points
// (clock time hhmm, value); it becomes a new time function of the node in
// the common store, a flow for any node, a pressure for feed nodes only. A
// later card for a node replaces its function, with a warning.
#include "zlxmrx/MrxBlocks.h"

#include "zlxmrx/MrxKernel.h"
#include "zlxmrx/MrxNodes.h"
#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxStores.h"

namespace {

constexpr const char* kPointFields = "(5X,8(I4,G5.2))";
constexpr const char* kEchoLine = "(1X,A4,1X,8(I4,G9.3))";
constexpr const char* kUnknownLine = "(/,1X,4A4,4X,4A4,' UNBEKANNT',54X,2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kNotFeedLine =
    "(/,1X,4A4,4X,3A4,' KEIN EINSPEISEKNOTEN * DRUCKZEITFKT. NUR AN EINSPEI-KNO ERLAUBT',4X,2A4,"
    "2X,A4,4X,2A4,2X,I4)";
constexpr const char* kFlowGivenLine =
    "(/,1X,4A4,4X,'AM ',3A4,' WAR SCHON FLUSSZEITFKT.GEG. * ZUGRIFF NUR AUF AKTUELLE DATEN',4X,"
    "2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kPressureGivenLine =
    "(/,1X,4A4,4X,'AM ',3A4,' WAR SCHON DRUCKZEITFKT.GEG. * ZUGRIFF NUR AUF AKTUELLE DATEN',4X,"
    "2A4,2X,A4,4X,2A4,2X,I4)";

template <class... Values>
void LogLine(MrxData& d, const MrxMarks& m, const char* format, const Values&... values)
{
    MrxWrite(d, d.KANLOG, format, m.m1, m.m2, m.m3, m.m4, values..., m.betr1, m.betr2,
             A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
}

// Reads the eight points of a card; 0 or the run time's status.
int ReadPoints(const std::string& card, MrxFunctionCard& f)
{
    auto& t = f.times;
    auto& v = f.values;
    return MrxReadFields(card, kPointFields, "%d %f %d %f %d %f %d %f %d %f %d %f %d %f %d %f",
                         &t[0], &v[0], &t[1], &v[1], &t[2], &v[2], &t[3], &v[3], &t[4], &v[4],
                         &t[5], &v[5], &t[6], &v[6], &t[7], &v[7]);
}

void Echo(MrxData& d, const Word& name, const MrxFunctionCard& f)
{
    const auto& t = f.times;
    const auto& v = f.values;
    for (int32_t unit : {d.KANBIL, d.KANLOG})
        MrxWrite(d, unit, kEchoLine, A4(name), t[0], v[0], t[1], v[1], t[2], v[2], t[3], v[3],
                 t[4], v[4], t[5], v[5], t[6], v[6], t[7], v[7]);
}

// The checks of a card's node; its position, or 0 when the card is dropped.
int32_t CardNode(MrxData& d, const Word& name, MrxFunctionKind kind)
{
    const int32_t n = FindNode(d, name);
    if (n == 0) {
        LogLine(d, ErrorMarks(d), kUnknownLine, A4(d.ELTXT[4]), A4(d.ELTXT[1]), A4(d.ELTXT[2]),
                A4(name));
        ++d.NFEHL;
        return 0;
    }
    if (kind == MrxFunctionKind::Pressure && n > d.NKGRP[1]) {
        LogLine(d, ErrorMarks(d), kNotFeedLine, A4(d.ELTXT[1]), A4(d.ELTXT[2]), A4(d.KNAME[n]));
        ++d.NFEHL;
        return 0;
    }
    if (d.KNZFKT[n] != 0) {
        const char* format = kind == MrxFunctionKind::Flow ? kFlowGivenLine : kPressureGivenLine;
        LogLine(d, WarningMarks(d), format, A4(d.ELTXT[1]), A4(d.ELTXT[2]), A4(name));
    }
    return n;
}

bool FunctionCards(MrxData& d, MrxCardFile& cards, MrxFunctionKind kind)
{
    d.IBA = 0;
    d.KBLOCK = kind == MrxFunctionKind::Flow ? KEY_QFK : KEY_PFK;
    d.ZFZEIG[1] = 1;
    std::string card;
    for (;;) {
        Word name;
        if (const MrxBlockCard next = NextBlockCard(d, cards, card, name); next != MrxBlockCard::Data)
            return next == MrxBlockCard::End;
        MrxFunctionCard f;
        if (const int status = ReadPoints(card, f)) {
            CardFieldError(d, status);
            return false;
        }
        Echo(d, name, f);
        if (const int32_t n = CardNode(d, name, kind))
            StoreTimeFunction(d, n, kind, f);
    }
}

} // namespace

bool FlowFunctionCards(MrxData& d, MrxCardFile& cards)
{
    return FunctionCards(d, cards, MrxFunctionKind::Flow);
}

bool PressureFunctionCards(MrxData& d, MrxCardFile& cards)
{
    return FunctionCards(d, cards, MrxFunctionKind::Pressure);
}
