// The network clipboard block of format "ZOLV": its fixed header, the
// object record that precedes every object image, the block cursor every
// access goes through, and the table-structure block that describes a
// manager's table. All numbers little-endian, floats IEEE single
// precision, texts code page 1252 bytes.
//
// Block layout: the 2464-byte header; then for each manager index of
// CopiedTypes, in list order, the manager's table-structure block (when
// its objects carry records), for manager 13 (projects) SelectCount
// records of ObjSize bytes back to back, else for every object a 10-byte
// CurCBRec and ObjSize bytes of object image.
#pragma once

#include "SOURCE/tables/Dbf.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CDbObj;

// The clipboard format's name and the header's format text and number.
inline constexpr const char* kClipFormatName = "ZOLV";
inline constexpr const char* kClipFormatText = "ZOLVEX(R)ClipBoard Format Version 1.2";
inline constexpr int32_t kClipFormatNo = 4;

// Entries of the header's per-manager tables; entry 0 stays empty, so a
// block describes networks of at most 127 element managers.
inline constexpr int kClipMaxMngrs = 128;

// Byte sizes of the block's parts.
inline constexpr int32_t kCBHeaderSize = 2464;
inline constexpr int32_t kCurCBRecSize = 10;
inline constexpr int32_t kDbfImageSize = 348;
inline constexpr int32_t kFldDesSize = 56;
// A table-structure block is kDbfStructBase + kFldDesSize * num_flds bytes.
inline constexpr int32_t kDbfStructBase = 2 + kDbfImageSize + kFldDesSize;

// Offsets of the header's fields.
inline constexpr int kHdrFormatNo = 128;
inline constexpr int kHdrMngrCount = 132;
inline constexpr int kHdrObjSize = 134;
inline constexpr int kHdrCopiedTypes = 646;
inline constexpr int kHdrSelectCount = 902;
inline constexpr int kHdrDBSetup = 1414;
inline constexpr int kHdrBoxWorld = 1926;
inline constexpr int kHdrBoxView = 1942;
inline constexpr int kHdrSrcPath = 1950;
inline constexpr int kHdrMedium = 2462;
// Offsets inside the table-structure image and a field descriptor.
inline constexpr int kImgRecSize = 32;
inline constexpr int kImgNumFlds = 36;
inline constexpr int kFdName = 0;
inline constexpr int kFdType = 12;
inline constexpr int kFdDecPos = 17;
inline constexpr int kFdLen = 32;
inline constexpr int kFdWidth = 36;
inline constexpr int kFdRecPos = 40;
inline constexpr int kFdValFmt = 44;

// Directions of the block cursor.
inline constexpr int CB_GET = 0;
inline constexpr int CB_PUT = 1;

// The block's header in memory. DBSetup holds the structure record of each
// manager's table while a block is written or read; the header's
// structure slots themselves are written as zeros.
struct CBDataHeader {
    char FormatText[128] = {};
    int32_t FormatNo = 0;
    uint16_t MngrCount = 0;
    std::array<int32_t, kClipMaxMngrs> ObjSize{};
    std::array<uint16_t, kClipMaxMngrs> CopiedTypes{};
    std::array<int32_t, kClipMaxMngrs> SelectCount{};
    std::array<std::unique_ptr<dfile>, kClipMaxMngrs> DBSetup;
    // Copy box: corner A (view x1, y2) and corner B (view x2, y1) in world
    // coordinates, and the four view values truncated to 16 bits.
    float AWorldY = 0;
    float AWorldX = 0;
    float BWorldY = 0;
    float BWorldX = 0;
    int16_t BoxY2 = 0;
    int16_t BoxX1 = 0;
    int16_t BoxY1 = 0;
    int16_t BoxX2 = 0;
    char SrcPath[512] = {};
    char Medium = 0;
};

// The record before each object image: the manager index and the
// object's number in the copying network (4 reserved bytes follow).
struct CurCBRec {
    uint16_t ObjNo = 0;
    int32_t ArrNo = 0;
};

// The header copied by a copy and read by a paste, while one of them runs.
extern std::unique_ptr<CBDataHeader> CurCopyHeader;

// The block cursor: takes len bytes off *total; a negative rest is the
// internal error "*total >= 0" and gives null. CB_PUT copies len bytes
// from data to clip_mem, CB_GET from clip_mem to data. Gives clip_mem
// advanced by len.
char* cl_PutGet(int mode, char* data, char* clip_mem, int32_t len, int32_t* total);

// The header's 2464 bytes from h, and h from them (texts end with a NUL
// whatever the bytes hold; the structure slots are not read).
void PutCopyHeader(const CBDataHeader& h, char* dst);
void GetCopyHeader(const char* src, CBDataHeader& h);
// The 10 bytes of a CurCBRec (reserved bytes zero), and back.
void PutCurCBRec(const CurCBRec& rec, char* dst);
CurCBRec GetCurCBRec(const char* src);

// Writes (CB_PUT) or reads (CB_GET) one table-structure block at clip_mem.
// PUT: the tag (1 when target holds a structure, else 0), an image that
// holds only rec_size and num_flds, and the num_flds + 1 descriptors.
// GET: the tag (0: assertion "mode != GET || myTag"), the image (num_flds
// above 4095 or a record size out of range are refused), then a fresh
// structure whose descriptors are built from the stored names, types,
// widths and decimals: field offsets and value formats are derived, never
// taken from the block; a name without its NUL, an unknown type, a width
// outside 1 .. 254 or a record size that differs from the fields' sum is
// refused. Gives the advanced cursor, or null after the assertion of the
// failing step.
char* ReadWriteDbfHeader(int mode, std::unique_ptr<dfile>& target, char* clip_mem, int32_t* total);
// Bytes of the table-structure block of a structure with numFlds fields.
int32_t DbfStructBlockSize(int32_t numFlds);

// Copies the structure of the open table theDB into dbfbuff (a fresh
// record: fields, record size and record buffer, named "<New Struct>"): 0,
// or -1 when the table has no open structure or the copy fails.
int GetDbfStruct(CDbObj* theDB, dfile* dbfbuff);
