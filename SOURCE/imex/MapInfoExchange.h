// The MapInfo partner of an exchange: a MIF file (header, column list and
// one graphic object per record) beside a MID file (one delimited line of
// values per record, in the same order). The export writes one MIF/MID
// pair per element type written as geometry; the text partner writes the
// MID lines, the export table the MIF file.
#pragma once

#include "SOURCE/imex/ExchangeNet.h"
#include "platform/os/Files.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class CCoreGraficObj;
class CIMEXConfig;
class CIMEXDBFFields;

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

    // The MIF file is written beside its target and replaces it at the close.
    std::unique_ptr<os::ReplacingFile> mMIFOut = std::make_unique<os::ReplacingFile>();
    std::FILE* mMIF = nullptr;
    std::string mMIFPath;
};

// The partner network of a MapInfo import: every table opens and closes
// its own MIF and MID file.
class CMapInfoNetWork : public CTEXTNetWork {
public:
    explicit CMapInfoNetWork(const unsigned char* Desc);
    int Open(int /*ReadOnly*/) override { return 0; }
    int Close() override { return 0; }
    // The configuration's switch that makes every section of a multiple
    // polyline an element of its own.
    int SplitsSections() const;
};

// One table of a MapInfo import: the MID lines are read by the text
// partner, and after each the next MIF object gives the coordinates of
// the element the line made.
class CMapInfoTable : public CTEXTTable {
public:
    CMapInfoTable(unsigned char* TableRec, CIMEXDBFFields* FldList);
    ~CMapInfoTable() override;

    int Open(int ReadOnly, CIMEXTable* Partner) override;
    int Close() override;
    int WriteRec(int* Pos) override;
    int RecCount() override { return -1; }
    int SenderRecDone(int* Pos, CIMEXTable* Receiver, int* RecvPos) override;
    unsigned char* TableOptns() override;

    const std::string& MIFPath() const { return mMIFPath; }
    int ZeroCoords() const { return mZeroCoords; }

private:
    int ChooseMIF(int ReadOnly);
    int SkipToData();
    int BuildFlds();
    int ReadObject(CIMEXTable* Receiver, int* RecvPos, int* Pos);
    int ReadLine(std::string& Line);
    int ReadCoords(const std::string& Rest, double* V, int Need);
    int ReadMulti(const std::string& Rest, bool Sections, CIMEXTable* Receiver, int* RecvPos);
    int ReadSections(int Count, bool Polygon, CIMEXTable* Receiver, int* RecvPos);
    int PutPoint(CIMEXTable* Receiver, int* RecvPos, double X, double Y, int K);
    int ReadClauses(CIMEXTable* Receiver, int* RecvPos);

    unsigned char* mTableRec;
    CIMEXDBFFields* mFldList;
    std::FILE* mMIF = nullptr;
    std::string mMIFPath;
    std::string mPending;
    bool mHasPending = false;
    int mMIFRecNo = 0;
    int mMIFLines = 0;
    int mZeroCoords = 0;
    int* mSenderPos = nullptr;
};

// The partner network of a MapInfo configuration with one table per
// configured table; null on failure.
CMapInfoNetWork* BuildMapInfoObj(CIMEXConfig* Config, const unsigned char* Desc);

// The MapInfo export command of the open network: asks for the target
// file and writes "<name>_<tag>.MIF" and ".MID" per element type written as
// geometry. 0, the answer of a cancelled dialog, or the code of the failed
// transfer.
int MapInfoExport();
