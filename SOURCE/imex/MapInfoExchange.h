// The MapInfo partner of an exchange: a MIF file (header, column list and
// one graphic object per record) beside a MID file (one delimited line of
// values per record, in the same order). The export writes one MIF/MID
// pair per element type written as geometry; the text partner writes the
// MID lines, the export table the MIF file.
#pragma once

#include "SOURCE/imex/ExchangeNet.h"

#include <cstdio>
#include <string>
#include <string_view>

class CCoreGraficObj;

// A field name as a MapInfo column: umlauts and "ß" (code page 1252)
// spelled out, the characters MapInfo does not take in names as "_".
std::string MapInfoColumnName(std::string_view Name);

class CMapInfoExportTable : public CTEXTTable {
public:
    explicit CMapInfoExportTable(short Typ);
    ~CMapInfoExportTable() override;

    // As receiver only: the MID file by the text partner, then the MIF
    // file after the overwrite question, with its header and columns.
    int PrepareTable(CIMEXTable* Partner, int IsReceiver, int Report) override;
    // The object of the sent element into the MIF file. 0, or -1 when it
    // could not be written.
    int ReceiverRecDone(int* RecvPos, CIMEXTable* Sender, int* Pos) override;
    int Close() override;

    const std::string& MIFPath() const { return mMIFPath; }

private:
    int WriteMIFHeader();
    int WriteMIFObject(CCoreGraficObj* Obj);

    std::FILE* mMIF = nullptr;
    std::string mMIFPath;
};

// The MapInfo export command of the open network: asks for the target
// file and writes "<name>_<tag>.MIF" and ".MID" per element type written as
// geometry. 0, the answer of a cancelled dialog, or the code of the failed
// transfer.
int MapInfoExport();
