// Shapefile bytes: big- and little-endian integers, doubles, the header of
// the main and index files and the file length patched after the last
// record.
#include "SOURCE/imex/ShapeBytes.h"

#include "SOURCE/base/Assert.h"

#include <bit>
#include <cstdio>
#include <cstring>

void CShapeBytes::BigInt(int32_t Value)
{
    const uint32_t v = uint32_t(Value);
    for (int shift = 24; shift >= 0; shift -= 8)
        mBytes.push_back(uint8_t(v >> shift));
}

void CShapeBytes::Int(int32_t Value)
{
    const uint32_t v = uint32_t(Value);
    for (int shift = 0; shift <= 24; shift += 8)
        mBytes.push_back(uint8_t(v >> shift));
}

void CShapeBytes::Double(double Value)
{
    const uint64_t v = std::bit_cast<uint64_t>(Value);
    for (int shift = 0; shift <= 56; shift += 8)
        mBytes.push_back(uint8_t(v >> shift));
}

int CShapeBytes::WriteTo(CBinFile& File, const std::string& Path) const
{
    if (mBytes.empty())
        return 0;
    std::vector<uint8_t> copy = mBytes;
    return ReadWriteData(1, copy.data(), 1, copy.size(), File, Path.c_str()) == copy.size() ? 0 : -1;
}

int32_t ShapeBigInt(const uint8_t* At)
{
    return int32_t(uint32_t(At[0]) << 24 | uint32_t(At[1]) << 16 | uint32_t(At[2]) << 8 | uint32_t(At[3]));
}

int32_t ShapeInt(const uint8_t* At)
{
    return int32_t(uint32_t(At[3]) << 24 | uint32_t(At[2]) << 16 | uint32_t(At[1]) << 8 | uint32_t(At[0]));
}

double ShapeDouble(const uint8_t* At)
{
    uint64_t v = 0;
    for (int k = 7; k >= 0; --k)
        v = v << 8 | At[k];
    return std::bit_cast<double>(v);
}

int WriteShapeHeader(CBinFile& File, int ShapeType, const ShapeBox& Box, const std::string& Path)
{
    CShapeBytes head;
    head.BigInt(SHAPE_FILE_CODE);
    head.Zeros(20);
    head.BigInt(0);
    head.Int(SHAPE_VERSION);
    head.Int(ShapeType);
    head.Double(Box.XMin);
    head.Double(Box.YMin);
    head.Double(Box.XMax);
    head.Double(Box.YMax);
    head.Zeros(32);
    if (head.WriteTo(File, Path) != 0)
        return -1;
    if (File.Tell() != SHAPE_HEADER_SIZE) {
        InternalError("ftell(ShapeFile) == 100", 0, __FILE__, __LINE__);
        return -1;
    }
    return 0;
}

int WriteShapeFileLength(CBinFile& File, const std::string& Path)
{
    if (File.Seek(0, SEEK_END) != 0)
        return -1;
    const int64_t size = File.Tell();
    if (size < SHAPE_HEADER_SIZE || File.Seek(24, SEEK_SET) != 0)
        return -1;
    CShapeBytes length;
    length.BigInt(int32_t(size / 2));
    if (length.WriteTo(File, Path) != 0)
        return -1;
    return File.Seek(0, SEEK_END);
}

void WriteShapePoint(CShapeBytes& Record, double X, double Y)
{
    Record.Double(X);
    Record.Double(Y);
}
