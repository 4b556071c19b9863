// Blocks of a binary file whose holder is not built yet: a block is read
// apart by a walker that knows its layout, its bytes are kept as read and
// written back unchanged in its place. A block kept from a file of another
// format version is written through its converter; where there is none, or
// the converter cannot take the block, the write fails rather than lose it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CBinFile;

struct KeptBlock {
    int32_t Version = 0; // format version of the file the bytes came from
    std::string Bytes;   // empty: nothing kept
    bool Empty() const { return Bytes.empty(); }
    void Clear()
    {
        Version = 0;
        Bytes.clear();
    }
};

// Reads (Write 0) or writes (1) a block of File that this program keeps as
// its bytes. Walk passes over the block at the file's position (0 or -1);
// WriteEmpty writes its empty form. Reading with Mode 0 keeps the block's
// bytes in Block; Mode 1 passes over it; Mode 2 (add) cannot merge bytes:
// the block is passed over and the current one stays, which is traced.
// Writing puts the kept bytes back when they came from a file of Version;
// bytes of another version go through Convert, which reads them from its
// first file (of their version) and writes them to the second (of
// Version), 0 or -1; nothing kept: the empty form. 0 or -1.
using BlockWalker = std::function<int(CBinFile&, int32_t)>;
using BlockConverter = std::function<int(CBinFile& From, int32_t FromVersion, CBinFile& To, int32_t ToVersion)>;
[[nodiscard]] int ReadWriteKeptBlock(int Write, CBinFile& File, int32_t Version, int Mode, KeptBlock& Block,
                                     const char* Name, const BlockWalker& Walk, const BlockWalker& WriteEmpty,
                                     const BlockConverter& Convert = nullptr);

// The bytes from Start to the current position of File, read again; the
// position ends where it was. 0 or -1.
[[nodiscard]] int CaptureBlock(CBinFile& File, int64_t Start, std::string& Bytes, const char* Context);
// Writes Bytes as they are; 0 or -1.
[[nodiscard]] int WriteBlockBytes(CBinFile& File, const std::string& Bytes, const char* Context);

// Passes over N bytes, a string record ('+', int32 length, the bytes) and
// a check record "DDR" (its text is not compared); each closes the file on
// damage or a short file. 0 or -1.
[[nodiscard]] int SkipBytes(CBinFile& File, int64_t N, const char* Context);
[[nodiscard]] int SkipStrRecord(CBinFile& File, const char* Context);
[[nodiscard]] int SkipDdrTag(CBinFile& File, const char* Context);
// A 16-bit count read for a walker; -1 on a failed read.
[[nodiscard]] int ReadCount16(CBinFile& File, const char* Context, int16_t& Value);

// The version text "c.d" of a format version number (1801: "B.1").
std::string VersionText(int32_t Version);
