// The element sections of the EPANET file as a text exchange: a text
// network with one table per section receives the records of the open
// network. The tables' hooks put the values that need the network's
// topology or a conversion into each line, leave out the records the
// export's marks exclude and write the reservoirs and the node-inflow
// demands when their section closes.
#pragma once

#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/imex/ExchangeNet.h"

#include <memory>

class CFldMap;

// Table attribute: records of objects the export leaves out (its skip
// marks) are not written.
inline constexpr uint32_t SkipMarkedObjects = 0x10000000;

class CEPANET_Table : public CTEXTTable {
public:
    // Marks: the export's choice of junctions, reservoirs, regulators and
    // pipes, which outlives the table.
    CEPANET_Table(short Typ, const char* Name, uint32_t Attribs, const epa::Marks& Marks);
    ~CEPANET_Table() override;

    // The section's closing lines: the options after the title, the
    // reservoirs, the node-inflow demands, and the empty lines.
    int Close() override;
    int ReceiverRecDone(int* RecvPos, CIMEXTable* Sender, int* Pos) override;
    int ShouldWriteRec(int* RecvPos, CIMEXTable* Sender, int* Pos) override;
    // Puts Text into column Column of the current line when the column's
    // value reads as 0 (an empty column reads as 0).
    int PutColumnIfZero(int Column, const char* Text);

private:
    bool IsSection(const char* Tag) const;
    bool IsLinkSection() const;
    // Column Column of the current line, trimmed.
    std::string ColumnText(int Column) const;
    int PutLf(int Column, double Value);
    int PutJunctionDemand(int32_t K);
    int PutTankColumns(CGraficObjwDB& Tank);
    int PutLinkColumns(CGraficObjwDB& Link);
    int PutRegulatorColumns(CGraficObjwDB& Regulator);
    int PutCheckValveColumns();
    int PutValveDefaults();
    int PutLabelText(CGraficObjwDB& Label);
    int PutBoundNodeName(CGraficObjwDB& Obj);
    int PutLinkEnds(CGraficObjwDB& Link);
    int WriteReservoirs(std::FILE* File) const;
    int WriteInflowDemands(std::FILE* File) const;

    const epa::Marks& mMarks;
};

// The text network with the section tables in file order (the
// water-quality sections only while that run writes); null (reported)
// when a table or field cannot be made.
std::unique_ptr<CTEXTNetWork> BuildEPANETObj(const epa::Marks& Marks);
// Makes the table of element type Typ, gives it the section name as its
// start tag and adds it to Net; Map, when given, receives the type's field
// map. Null (reported) on failure.
CEPANET_Table* AddEpaTable(CTEXTNetWork& Net, short Typ, const char* Section, CFldMap** Map, uint32_t Attribs,
                           const epa::Marks& Marks);
