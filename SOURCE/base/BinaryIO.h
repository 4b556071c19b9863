// Binary record primitives. Every binary file of the program is read and
// written by one function per record that takes a write flag, built from
// these: a checked block transfer, the length-prefixed string record
// ("+", int32 length, bytes), the check record "DDR", back-patching of a
// position, file records in their short and long forms, font
// records, string lists and the version-number rule. Integers on disk are
// little-endian.
//
// Streams are held by CBinFile: a failed transfer closes the stream once
// and marks the file failed; later calls fail at once and a later Close is
// harmless, so no caller can close a stream twice. Lengths read from a file
// are checked against the bytes that remain before anything is skipped or
// allocated; a corrupt length fails the read with -1.
#pragma once

#include "SOURCE/base/Paths.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

class CBinFile {
public:
    CBinFile() = default;
    explicit CBinFile(std::FILE* stream) : mStream(stream) {}
    // Only releases the file: a writer closes it itself first and checks
    // the result.
    ~CBinFile() { (void)Close(); }
    CBinFile(const CBinFile&) = delete;
    CBinFile& operator=(const CBinFile&) = delete;

    // Opens `path` with an fopen mode ("rb", "wb", "r+b"); false on failure.
    [[nodiscard]] bool Open(const std::filesystem::path& path, const char* mode);
    // Closes the stream if it is still open; gives fclose's result or 0.
    [[nodiscard]] int Close();
    // Closes after a failed transfer and remembers the failure.
    void Fail();

    std::FILE* Stream() const { return mStream; }
    bool IsOpen() const { return mStream != nullptr; }
    bool Failed() const { return mFailed; }
    bool AtEnd() const { return mStream && std::feof(mStream); }
    bool InError() const { return mStream && std::ferror(mStream); }

    int64_t Tell() const;
    // 0 or -1, as fseek.
    int Seek(int64_t offset, int whence);
    // Bytes between the current position and the end of the file; -1 when unknown.
    int64_t Remaining() const;

private:
    std::FILE* mStream = nullptr;
    bool mFailed = false;
};

// Version texts end in "d.d": (third-last - '0') * 100 + (last - '0') on
// the character codes, so "4.6" is 406 and "B.1" is 1801.
int32_t VersionStrToInt(const char* version);
int VersionAtLeast(int32_t stored, const char* version);
// Whether a version text read from a file has the characters
// VersionStrToInt converts; a damaged file's may be shorter.
bool IsVersionText(const char* version);

// One little-endian 16-bit value on a plain stream, without messages;
// false when it was not transferred whole.
[[nodiscard]] bool WriteLE16(std::FILE* File, int16_t Value);
bool ReadLE16(std::FILE* File, int16_t& Value);
// A record stored with StoredSize bytes read into Bytes: the bytes both
// have, the rest of Bytes zero, the rest of a longer stored record skipped.
// False when the stream ends or fails first.
bool ReadStoredRecord(std::FILE* File, std::span<uint8_t> Bytes, size_t StoredSize);

// fwrite or fread of count items; the item count, or 0 after the message
// (text 223) with the stream closed.
[[nodiscard]] size_t ReadWriteData(int write, void* data, size_t itemSize, size_t count, CBinFile& file,
                                   const char* context);
// As ReadWriteData; with `swap` the items are numbers of 2, 4 or 8 bytes
// (little-endian on disk; another size is an internal error).
[[nodiscard]] size_t ReadWriteDataSwap(int write, void* data, size_t itemSize, size_t count, CBinFile& file,
                                       const char* context, int swap);

// One little-endian number of 2, 4 or 8 bytes through ReadWriteDataSwap;
// 0, or -1 when it was not transferred.
template <class T>
[[nodiscard]] int ReadWriteNum(int write, T& value, CBinFile& file, const char* context)
{
    static_assert(std::is_arithmetic_v<T> && (sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8));
    return ReadWriteDataSwap(write, &value, sizeof value, 1, file, context, 1) == 1 ? 0 : -1;
}

// The string record. terminate -1 writes the variable length (text + 1, at
// most bufSize), 0 the whole buffer; reading, a longer record is cut and,
// with a non-zero terminate mode, its last byte set to 0.
[[nodiscard]] int ReadWriteStrEx(int write, CBinFile& file, const char* context, void* buffer, int32_t bufSize,
                                 int terminate, int swap, int skip, int peek);
[[nodiscard]] int ReadWriteStr(int write, CBinFile& file, const char* context, void* buffer, int32_t bufSize,
                               int terminate, int swap, int skip);
// Steps back over a string record of n bytes just read; 0.
int UnreadStrRecord(CBinFile& file, const char* text, int32_t n);
// The check record "DDR": 0 when read back (always when writing), 1 when
// the record holds another text, -1 on an I/O failure.
[[nodiscard]] int ReadWriteDdrTag(int write, CBinFile& file, const char* context);
// Writes the current position as int32 at `offset` and returns there; 0 or -1.
[[nodiscard]] int WriteCurFPosAtFPos(CBinFile& file, int64_t offset);

// Short form: 138 bytes (directory 68, type 6, name 64); long form: five
// string records (tag "WIN", name, type, creator, directory text).
[[nodiscard]] int ReadWriteFileSpecBin(int write, CBinFile& file, const char* context, FileSpec& spec, int longForm);

// A logical-font description (the 60-byte in-memory form); on disk 50 bytes.
struct LogFontRec {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char faceName[32] = {};
};
[[nodiscard]] int ReadWriteFontRec(int write, CBinFile& file, const char* context, LogFontRec& font);
// A serialised kit font: int32 length N, then N bytes. The font is held as
// its serialised bytes.
[[nodiscard]] int ReadWriteFont(int write, std::string& serialized, CBinFile& file, const char* context, int skip);

// A string list: the count as a 4-byte record, one record per string
// (variable length from file version "B.1" on, 512 bytes before), the check
// record. Gives the check record's result, or -1.
[[nodiscard]] int ReadWriteStrList(int write, CBinFile& file, int32_t fileVersion, const char* context, int skip,
                                   std::vector<std::string>& list);

// 0 while the stream is neither at its end nor in error; else closes it,
// shows text 1337 with the path and gives -1.
int CheckFileReadError(CBinFile& file, const char* path);
// 0 for a path with a drive letter (no drive answers here), else 1.
int IsDriveReady(const char* path);

// A file record kept as one text field of a table record; the table
// type offers CheckFldRef, GetText and PutText. Gives 0.
void FileSpecToText(const FileSpec& spec, char* text, size_t size);
void FileSpecFromText(const char* text, FileSpec& spec);
template <class Table, class FldRef>
int ReadWriteFileSpec(int write, Table* table, FldRef& ref, FileSpec& spec)
{
    char text[512] = {};
    if (write) {
        FileSpecToText(spec, text, sizeof text);
        if (table && table->CheckFldRef(ref))
            table->PutText(ref, text);
        return 0;
    }
    if (table && table->CheckFldRef(ref))
        table->GetText(ref, text, sizeof text);
    FileSpecFromText(text, spec);
    return 0;
}
