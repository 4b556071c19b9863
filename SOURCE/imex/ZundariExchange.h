// The ZUNDARI ASCII partner of an import: three text files of an outside
// pipe-network program beside each other, named after the medium letter
// of the network being filled: "<m>-ROHR.ASC" (pipe blocks: a "10" line,
// the polyline's "x;y" lines, a "20" line and fourteen attribute lines),
// "<m>-GROSSABN.ASC" (large consumers) and "<m>-VERBRAUCH.ASC" (meters),
// both one element per line in fixed columns. The format is read only:
// nothing is ever written into these files.
#pragma once

#include "SOURCE/imex/ExchangeNet.h"

#include <array>
#include <string>

// The run kind of the ZUNDARI import; no stored configuration has it.
inline constexpr int IMEXKIND_ZUNDARI = 99;
// The name patterns of the three files ("%c" the medium letter).
inline constexpr const char* kZundariPipeFile = "%c-ROHR.ASC";
inline constexpr const char* kZundariConsumerFile = "%c-GROSSABN.ASC";
inline constexpr const char* kZundariMeterFile = "%c-VERBRAUCH.ASC";
// The most points a pipe block may hold.
inline constexpr int kZundariMaxPoints = 128;
// The attribute lines that follow a pipe block's "20" line.
inline constexpr int kZundariAttribLines = 14;

// One file of the set; its name is relative to the network's directory.
// The pipe file keeps the points of the pipe just read.
class CZUNDARITable : public CTEXTTable {
public:
    CZUNDARITable(short Typ, std::string FileName);

    // Reading only: the file is opened through the text network. Opening
    // for writing is refused (-1), so that the outside program's file is
    // never emptied.
    int Open(int ReadOnly, CIMEXTable* Partner) override;
    // Pipes: one block from its "10" line up to its "20" line with the
    // points between (-1 for a block that does not start with "10" or has
    // more than 128 points; 11 at the end of the file before a block).
    // The other files: one line.
    int ReadRec(int* Pos) override;
    // Refused: asserted, -1.
    int WriteRec(int* Pos) override;
    int RecCount() override { return -1; }
    // Pipes: the fourteen attribute lines read (11 when the file ends
    // among them) and, with a receiving record, seven of them put into its
    // columns, the first and last point as its end points and the points
    // between as its bends.
    int SenderRecDone(int* Pos, CIMEXTable* Receiver, int* RecvPos) override;
    std::string GetSourceName() override { return mFileName; }

    const std::string& FileName() const { return mFileName; }
    int PointCount() const { return mPointCount; }

private:
    bool IsPipeFile() const;
    int ReadPoints(int* Pos);
    int PutAttributes(CIMEXTable* Receiver, int* RecvPos, const std::array<std::string, kZundariAttribLines>& Lines);
    int PutPoints(CIMEXTable* Receiver, int* RecvPos);

    std::string mFileName;
    std::array<double, kZundariMaxPoints> mX{};
    std::array<double, kZundariMaxPoints> mY{};
    int mPointCount = 0;
};

// The text network of the three files. It is read only: opening it for
// writing is refused (-1) before any file is touched.
class CZUNDARINetWork : public CTEXTNetWork {
public:
    CZUNDARINetWork() : CTEXTNetWork(0) {}
    int Open(int ReadOnly) override;
};

// The partner network of the ZUNDARI import: no configuration, the decimal
// point ".", a pipe table without fields, a consumer and a meter table with
// their fixed columns; the file names carry the current medium letter.
// Null when a table cannot be added (asserted).
CTEXTNetWork* BuildZUNDARIObj();

// The ZUNDARI import command: the network and a file of the set asked for
// as for the built-in SDF import, then the run of kind 99 into that
// network. -1 when cancelled, else the run's result.
int ImportZundariAscii();
