// The input file of the newer storm-water model as a text exchange: a text
// network with one table per section and element type receives the
// records of the open network. The network writes the option and report
// sections when the file opens, the storage section behind the outfalls,
// and the inflow, outline, curve and design-rain sections when it closes;
// the tables complete or leave out each element's line so that the engine
// reads it.
#pragma once

#include "SOURCE/imex/ExchangeNet.h"

#include <cstdio>
#include <memory>
#include <string>

class CFldMap;
class CGraficObjwDB;

// 1: drain-area inflows are written as one time series per node and every
// design rain as rain gauge; 0: inflows are dry-weather flows. Set by each
// export entry point.
extern int gSwmm5SeriesInflows;
// 1 while the menu export writes the drain-area outlines.
extern int gSwmm5WritePolygons;

class CSWMM5Table : public CTEXTTable {
public:
    explicit CSWMM5Table(short Typ);
    ~CSWMM5Table() override;

    // "\n\n" behind the section.
    int Close() override;
    // Completes the line of element Pos + 1.
    int ReceiverRecDone(int* RecvPos, CIMEXTable* Sender, int* Pos) override;
    // 0 leaves element Pos + 1 out of the section.
    int ShouldWriteRec(int* RecvPos, CIMEXTable* Sender, int* Pos) override;
    // The column comments of the drain-area sections.
    int BeginWrite(CIMEXTable* Partner) override;

private:
    bool IsSection(const char* Tag) const { return StartTag() == Tag; }
    // Column Column of the current line, trimmed.
    std::string ColumnText(int Column) const;
    double ColumnNum(int Column) const;
    int PutFormatted(int Column, const char* Format, double Value);
    int PutStr(int Column, const std::string& Text) { return PutText(Column, 0, 0, Text.c_str()); }
    int PutJunction(CGraficObjwDB& Node);
    int PutOutfall(CGraficObjwDB& Node);
    int PutConduit();
    int PutConduitSection(CGraficObjwDB& Link);
    int PutOrifice();
    int PutOrificeSection(CGraficObjwDB& Outlet);
    int PutWeir();
    int PutWeirSection(CGraficObjwDB& Weir);
    int PutPump();
    int PutOutlet();
    int PutSubcatchment(CGraficObjwDB& Area);
    int PutSubareas(CGraficObjwDB& Area);
    int PutRainGauge(CGraficObjwDB& Gauge);
    int CompleteLine(CGraficObjwDB& Obj);
    int CompleteNodeLine(CGraficObjwDB& Obj);
    int CompleteLinkLine(CGraficObjwDB& Obj);
};

class CSWMM5NetWork : public CTEXTNetWork {
public:
    CSWMM5NetWork();
    ~CSWMM5NetWork() override;

    // The banner, "[OPTIONS]" and "[REPORT]". 0, or -1 when the file
    // refuses them.
    int BeginWrite() override;
    // Writes "[STORAGE]" once the outfalls are done, then begins table I.
    int BeginTable(int I) override;
    // The closing sections, then the file closed: -1 when the inflow or
    // outline sections fail, else the file's result.
    int Close() override;

private:
    int WriteClosingSections();

    int mStorageWritten = 0;
};

// The network with all section tables and their columns; null (reported)
// when a table or column cannot be made.
std::unique_ptr<CSWMM5NetWork> BuildSWMM5Network();
// Makes the table of element type Typ with the section keyword as start
// tag and adds it to Network; Map, when given, receives the type's field
// map. Null (reported) on failure.
CSWMM5Table* AddSWMM5Table(CSWMM5NetWork& Network, short Typ, const char* Section, CFldMap** Map);

// The sections the network writes itself. 0, or -1 when the file refuses
// the writing (WriteSWMM5Inflows also when a runoff computation fails).
int WriteSWMM5Options(std::FILE* File);
int WriteSWMM5Storage(std::FILE* File);
int WriteSWMM5Inflows(std::FILE* File);
int WriteSWMM5Polygons(std::FILE* File);

// Writes the open network as input file FileName in directory Dir: 0, -1,
// or the exchange error code of the transfer (shown with text 2403).
int ExportSWMM5(const char* Dir, const char* FileName);
// The menu export: the file asked for, the inflows as series when the user
// says so, the outlines written. 0, the file dialog's answer or the
// export's result.
int ExportSWMM5Dlog();
