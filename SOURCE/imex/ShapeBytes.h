// The byte layout of ESRI shapefiles: the 100-byte header of the main and
// index files, record headers (big-endian), record contents (little-endian
// integers and IEEE doubles), built in memory and written in one checked
// transfer so that every field has its exact place whatever the machine.
#pragma once

#include "SOURCE/base/BinaryIO.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int SHAPE_FILE_CODE = 9994;
inline constexpr int SHAPE_VERSION = 1000;
inline constexpr int SHAPE_HEADER_SIZE = 100;
inline constexpr int SHAPE_NULL = 0;
inline constexpr int SHAPE_POINT = 1;
inline constexpr int SHAPE_POLYLINE = 3;
inline constexpr int SHAPE_POLYGON = 5;
inline constexpr int SHAPE_MULTIPOINT = 8;
inline constexpr int SHAPE_POINTZ = 11;
inline constexpr int SHAPE_POLYLINEZ = 13;
inline constexpr int SHAPE_MULTIPOINTZ = 18;

// A growing block of shapefile bytes.
class CShapeBytes {
public:
    void BigInt(int32_t Value);
    void Int(int32_t Value);
    void Double(double Value);
    void Zeros(size_t Count) { mBytes.insert(mBytes.end(), Count, 0); }
    size_t Size() const { return mBytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return mBytes; }
    // Writes the block at the file's position; 0, or -1 after the message
    // (text 223 with Path).
    [[nodiscard]] int WriteTo(CBinFile& File, const std::string& Path) const;

private:
    std::vector<uint8_t> mBytes;
};

// The world rectangle of a shapefile header.
struct ShapeBox {
    double XMin = 0;
    double YMin = 0;
    double XMax = 0;
    double YMax = 0;
};

// Decoding of bytes read from a shapefile.
int32_t ShapeBigInt(const uint8_t* At);
int32_t ShapeInt(const uint8_t* At);
double ShapeDouble(const uint8_t* At);

// The header of a main or index file of ShapeType over Box; it must end at
// byte 100. 0 or -1.
[[nodiscard]] int WriteShapeHeader(CBinFile& File, int ShapeType, const ShapeBox& Box, const std::string& Path);
// Puts the file's size in 16-bit words into bytes 24-27. 0 or -1.
[[nodiscard]] int WriteShapeFileLength(CBinFile& File, const std::string& Path);
// One point (x, y) into a record being built.
void WriteShapePoint(CShapeBytes& Record, double X, double Y);
