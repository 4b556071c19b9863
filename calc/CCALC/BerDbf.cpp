// The solver's reader of dBASE tables through unit 8: the header with its
// field table, the block window and the numeric and character fields.
#include "calc/CCALC/BerDbf.h"

#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/F77Raw.h"
#include "calc/CCALC/F77Units.h"
#include "calc/CCALC/SolverCommon.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

SolverTableState gSolverTable;

namespace {

constexpr int32_t kMaxBlock = 1024;

uint32_t LE(const uint8_t* at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint32_t>(at[i]) << (8 * i);
    return v;
}

void Abort()
{
    gBerCom.abortFlag = 1;
}

// Reads 32 bytes at `offset` of unit 8 into `record` through the unit's
// record buffer.
void Read32(int64_t offset, uint8_t (&record)[32])
{
    FcrtUnit& u = FcrtUnitTable[8];
    f_recread(u.file, static_cast<long>(offset), 32, u.buf);
    sscanunf(u.buf, "%& ", 32, record);
}

enum class Reader { Number, Text };

// The byte at window position p, loading the following blocks as needed;
// false after the error record (error set).
bool WindowByte(int32_t p, uint8_t& byte, Reader reader, int32_t& error)
{
    SolverTableState& s = gSolverTable;
    for (;;) {
        if (p < 1) {
            BerBoth(reader == Reader::Number ? 15058 : 15013, "\n");
            error = 4;
            Abort();
            return false;
        }
        if (p <= s.blockSize) {
            byte = s.block[p];
            return true;
        }
        // The next block; a short last block is zero-filled.
        ++s.blockNumber;
        const FcrtUnit& u = FcrtUnitTable[s.tableUnit >= 0 && s.tableUnit < FCRT_UNIT_COUNT ? s.tableUnit : 8];
        const bool usable = u.file && s.blockSize >= 1 && s.blockSize <= kMaxBlock;
        if (usable) {
            const int64_t offset = static_cast<int64_t>(s.blockNumber - 1) * s.blockSize;
            f_recread(u.file, static_cast<long>(offset), s.blockSize, s.block + 1);
        }
        if (!usable || u.err > 0 || std::ferror(u.file)) {
            BerBoth(reader == Reader::Number ? 15060 : 15015, "\n");
            error = reader == Reader::Number ? 3 : 5;
            Abort();
            return false;
        }
        s.windowBase -= s.blockSize;
        p -= s.blockSize;
    }
}

// The trimmed characters of a numeric field as a number. The characters
// are checked as the table allows them (digits, blanks, point, minus and
// zero bytes); the number is the decimal text between the blanks, so a
// value stands where the field puts it, left or right aligned. -1 when
// valid, else the byte index (from 1) of the offending character, 0 for
// a text that is no number.
int32_t ParseNumber(const std::string& bytes, double& value)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        if (!(ch == ' ' || ch == '.' || ch == '-' || ch == '\0' || (ch >= '0' && ch <= '9')))
            return static_cast<int32_t>(i + 1);
    }
    std::string text;
    for (char ch : bytes)
        if (ch != '\0')
            text += ch;
    const size_t a = text.find_first_not_of(' ');
    value = 0.0;
    if (a == std::string::npos)
        return -1;
    text = text.substr(a, text.find_last_not_of(' ') - a + 1);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    return ec == std::errc() && ptr == end ? -1 : 0;
}

// Debug records of a numeric field (print level 30 and above).
void NumberDebug(const std::string& bytes, int32_t f, int32_t at, double value, int32_t decimals)
{
    const SolverTableState& s = gSolverTable;
    double running = 0.0;
    const size_t point = bytes.find('.');
    const size_t last = bytes.find_last_of("0123456789");
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto code = static_cast<int32_t>(static_cast<unsigned char>(bytes[i]));
        BerLog(15061, "%ld %ld %ld %ld \n", static_cast<int32_t>(i + 1), at + static_cast<int32_t>(i + 1),
               s.windowBase + s.fieldOffset[f], code);
        if (bytes[i] < '0' || bytes[i] > '9')
            continue;
        const size_t units = point != std::string::npos ? point : last + 1;
        const int32_t power = static_cast<int32_t>(units) - static_cast<int32_t>(i) - (i < units ? 1 : 0);
        running += (bytes[i] - '0') * std::pow(10.0, power);
        BerLog(15063, "%ld %ld %lg \n", static_cast<int32_t>(bytes[i] - '0'), power, running);
    }
    if (std::FILE* log = f_unitfile(gBerCom.nulog))
        std::fprintf(log, "%g %d \n", value, static_cast<int>(decimals));
}

// The L bytes of a field through the window; false after an error.
bool FieldBytes(int32_t offset, int32_t length, Reader reader, std::string& bytes, int32_t& error)
{
    const SolverTableState& s = gSolverTable;
    bytes.clear();
    for (int32_t i = 1; i <= length; ++i) {
        uint8_t byte = 0;
        if (!WindowByte(s.windowBase + offset + i, byte, reader, error))
            return false;
        if (reader == Reader::Text && gBerCom.iprint >= 30)
            BerLog(15012, "%ld %ld %ld \n", s.windowBase + offset + i, s.windowBase + offset, i);
        bytes += static_cast<char>(byte);
    }
    return true;
}

} // namespace

void ReadDbfHeader(const char* name, int32_t, int32_t& recordCount, int32_t& headerLength, int32_t& error)
{
    SolverTableState& s = gSolverTable;
    const SolverCommon& c = gBerCom;
    s.blockSize = 512;
    f_open(8, name, "OLD", "UNFORMATTED", "DIRECT", 32);
    error = FcrtUnitTable[8].err;
    if (error != 0) {
        Abort();
        f_close(8, "");
        return;
    }
    uint8_t header[32] = {};
    Read32(0, header);
    recordCount = static_cast<int32_t>(LE(header + 4, 4));
    headerLength = static_cast<int32_t>(LE(header + 8, 2));
    s.recordLength = static_cast<int32_t>(LE(header + 10, 2));
    const int64_t fileSize = static_cast<int64_t>(s.recordLength) * recordCount + headerLength;
    // Halved (rounded up) until it fits the block; at least one byte, so
    // that the window always moves forward.
    int64_t block = fileSize;
    while (block > kMaxBlock)
        block = (block + 1) / 2;
    s.blockSize = static_cast<int32_t>(std::max<int64_t>(block, 1));
    if (c.iprint >= 12)
        BerLog(15086, "%ld %ld %ld %ld %ld \n", recordCount, headerLength, s.recordLength,
               static_cast<int32_t>(std::min<int64_t>(fileSize, INT32_MAX)), s.blockSize);
    s.windowBase = headerLength + s.blockSize + 1;
    s.fieldCount = (headerLength - 1) / 32 - 1;
    if (s.fieldCount > kSolverTableFields) {
        // The field table holds 128 fields; a header announcing more is
        // refused rather than read past it.
        BerBoth(15087, "%ld %ld \n", s.fieldCount, kSolverTableFields);
        s.fieldCount = 0;
        error = 6;
        Abort();
        f_close(8, "");
        return;
    }
    int32_t running = 0;
    for (int32_t n = 1; n <= kSolverTableFields; ++n) {
        if (n > s.fieldCount) {
            s.fieldOffset[n] = 0;
            s.fieldLength[n] = 0;
            s.fieldDecimals[n] = 0;
            continue;
        }
        uint8_t desc[32] = {};
        Read32(32 * static_cast<int64_t>(n), desc);
        s.fieldOffset[n] = static_cast<int16_t>(running);
        s.fieldLength[n] = desc[16];
        s.fieldDecimals[n] = desc[17];
        running += desc[16];
    }
    f_close(8, "");
}

double ReadDbfNumber(int32_t field, int32_t& error)
{
    SolverTableState& s = gSolverTable;
    error = 0;
    if (field > s.fieldCount || field < 1) {
        error = 8;
        Abort();
        return s.lastNumber;
    }
    std::string bytes;
    if (!FieldBytes(s.fieldOffset[field], s.fieldLength[field], Reader::Number, bytes, error))
        return s.lastNumber;
    double value = 0.0;
    const int32_t bad = ParseNumber(bytes, value);
    if (bad >= 0) {
        BerBoth(15062, "%ld %ld %ld \n", field, static_cast<int32_t>(s.fieldOffset[field]), bad);
        error = 5;
        Abort();
        return s.lastNumber;
    }
    if (gBerCom.iprint >= 30)
        NumberDebug(bytes, field, s.windowBase + s.fieldOffset[field], value, s.fieldDecimals[field]);
    s.lastNumber = value;
    return value;
}

const char* ReadDbfText(int32_t field, int32_t& error)
{
    SolverTableState& s = gSolverTable;
    error = 0;
    if (field > s.fieldCount || field < 0) {
        error = 8;
        Abort();
        return s.lastText;
    }
    const int32_t offset = field == 0 ? -1 : s.fieldOffset[field];
    const int32_t length = field == 0 ? 1 : s.fieldLength[field];
    if (length > kSolverTableText) {
        BerBoth(15011, "%ld %ld \n", field, offset);
        error = 3;
        Abort();
        return s.lastText;
    }
    std::string bytes;
    if (!FieldBytes(offset, length, Reader::Text, bytes, error))
        return s.lastText;
    std::memcpy(s.lastText, bytes.data(), bytes.size());
    s.lastText[bytes.size()] = '\0';
    if (gBerCom.iprint >= 30) {
        BerLog(15016, "\n");
        f_seqwrtinit(gBerCom.nulog, "(1x,64a1)");
        for (int32_t i = 1; i <= std::min(s.blockSize, kMaxBlock); ++i)
            wrtfmt(gBerCom.nulog, "%c ", static_cast<char>(s.block[i]));
        f_wrtitems(gBerCom.nulog, "\n", {});
        if (std::FILE* log = f_unitfile(gBerCom.nulog)) {
            std::fprintf(log, "%s", s.lastText);
            for (size_t i = 0; i < bytes.size(); ++i)
                std::fprintf(log, " %d", static_cast<unsigned char>(bytes[i]));
            std::fprintf(log, "\n");
        }
    }
    return s.lastText;
}
