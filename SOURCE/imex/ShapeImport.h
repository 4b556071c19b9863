// The shapefile partner of an import: the attribute file (.DBF) read as a
// dBASE exchange table, and beside it the main file (.SHP), whose shape
// record n + 1 gives the coordinates of the element that attribute record
// n made. Shape and attribute records are consumed in lock step; every
// length and count of the main file is checked against the record and the
// file before it is used.
#pragma once

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/imex/ImexDbfTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CARCINFOTable : public CIMEXDBFTable {
public:
    CARCINFOTable(unsigned char* TableRec, CIMEXDBFFields* FldList);
    ~CARCINFOTable() override;

    int Open(int ReadOnly, CIMEXTable* Partner) override;
    int Close() override;
    int WriteRec(int* Pos) override;
    // Deleted attribute records are read too: each owns its shape.
    int IsRecSkipped(int* /*Pos*/) override { return 0; }
    int SenderRecDone(int* Pos, CIMEXTable* Receiver, int* RecvPos) override;

    // Consumes the shape of attribute record Pos (from 0) and writes its
    // coordinates into record RecvPos of Receiver (none: only consumed).
    // 0, or -1 for a shape that is missing, out of step or damaged.
    int ReadShapeOfRecord(int Pos, CIMEXTable* Receiver, int* RecvPos);
    // The attribute file's path with ".SHP" for the text from its last
    // "."; empty when the name has no extension.
    std::string ShpPathOfTable() const;
    int32_t ShapeCounter() const { return mShapeRecNo; }

private:
    int FindShapeRecord(int Pos, int64_t& Start, int64_t& Size);
    int ReadShapeContent(int64_t Size, std::vector<uint8_t>& Content);
    int TakeShape(const std::vector<uint8_t>& Content, int Pos, CIMEXTable* Receiver, int* RecvPos);
    int TakePoints(const std::vector<uint8_t>& Content, size_t At, int32_t Count, CIMEXTable* Receiver,
                   int* RecvPos);

    std::unique_ptr<CBinFile> mShp;
    std::string mShpPath;
    int32_t mShapeRecNo = 0;
};

// The partner network of a shapefile configuration; null on failure.
class CIMEXConfig;
class CIMEXNetWork;
CIMEXNetWork* BuildArcInfoObj(CIMEXConfig* Config, const unsigned char* Desc);
