// The card file ZolvSwmm.Dat of the older storm-water model's transport
// block: a text network of five card tables (conduits C1, junctions D1,
// orifices F1, weirs G1, pumps H1) receives the open network's elements
// through the exchange; the network's hooks add the run header from the
// template ZolvSwmm.Hdr with the print and plot lists, the storage
// junctions (E1) after the junctions, and the outfalls, boundaries and
// inflow hydrographs before the end card.
#pragma once

#include "SOURCE/extcalc/SwmmElements.h"
#include "SOURCE/imex/ExchangeNet.h"

#include <cstdint>
#include <cstdio>

inline constexpr const char* SWMM4_CARD_FILE = "ZolvSwmm.Dat";
inline constexpr const char* SWMM4_HEADER_TEMPLATE = "ZolvSwmm.Hdr";
// The code a header that cannot be written fails the transfer with.
inline constexpr int SWMM4_HEADER_FAILED = 16;

// Calls Visit with every object of the manager that the element cards
// hold: those the exchange sends, neither deleted nor switched off.
template <class Visit>
void ForSwmm4CardObjs(uint16_t Mngr, Visit&& VisitObj)
{
    ForSwmmObjs(Mngr, [&](CGraficObjwDB& obj) {
        if (!obj.IsInactive())
            VisitObj(obj);
    });
}

class CSWMMDatNetWork : public CTEXTNetWork {
public:
    CSWMMDatNetWork();
    ~CSWMMDatNetWork() override;
    // The outfall, boundary and inflow cards and the end card, then the
    // file closed; -1 when they could not be written.
    int Close() override;
    // The header from the template and the print and plot lists: 0, or
    // SWMM4_HEADER_FAILED.
    int BeginWrite() override;
    // After the junction table the storage junctions' E1 cards.
    int BeginTable(int i) override;

private:
    // The table index BeginTable selected last.
    int mLastTable = 0;
    // The closing cards belong only to a file whose header was written.
    bool mHeaderWritten = false;
};

class CSWMMDatTable : public CTEXTTable {
public:
    explicit CSWMMDatTable(short Typ);
    ~CSWMMDatTable() override;
    // The comment lines that head the card block.
    int BeginWrite(CIMEXTable* Partner) override;
    // The columns that need the element or a conversion.
    int ReceiverRecDone(int* RecvPos, CIMEXTable* Sender, int* Pos) override;
    // A new line holds a stand-in in the columns the hook fills, so that
    // the blank-separated columns behind it keep their places.
    int AppendRec(int* Pos) override;

private:
    int PutConduitColumns(int Index);
    int PutJunctionColumns(int Index);
    int PutWeirTop(int Index);
    // Column n of the current line as a number (empty: 0).
    double ColumnNumber(int n) const;
};

// Writes ZolvSwmm.Dat into the storm-water work directory: 0, -1, or the
// exchange error code (shown with text 2403).
int PrepareSWMM4Input();
// The network with its five card tables; null (reported) on failure.
CSWMMDatNetWork* BuildSWMM4Obj();
// The run header from the template, then the print and plot lists: 0, or
// -1 after its message.
int WriteSWMM4Header(std::FILE* File);
// Counts the live objects of type Typ whose print field Field begins (in
// upper case) with Letter or "+"; with a file, writes Header before the
// first and " '<number>'" for each, and a line end after the last.
int WriteSWMM4NodeList(std::FILE* File, uint16_t Typ, const char* Field, char Letter, const char* Header);
// The outfall and boundary cards and the inflow hydrographs of the nodes
// with drain areas: 0 or -1.
int WriteSWMM4Inflows(std::FILE* File);
