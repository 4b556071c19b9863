// Raw records and the packing of variables into bytes by an item-type
// text, and the reader of length-prefixed records.
#include "calc/CCALC/F77Raw.h"

#include "calc/CCALC/F77Units.h"
#include "SOURCE/base/Assert.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

int32_t gLastRead = 0;
int32_t gLastWrite = 0;

// The length-prefixed reader: its buffer, the record in it and the stream
// it came from.
constexpr size_t kUnfBuffer = 4096;
// The room of a source without a length of its own (sscanunf).
constexpr size_t kUnbounded = SIZE_MAX / 2;
std::vector<uint8_t> gUnfBuf;
int32_t gUnfLength = 0;
size_t gUnfPos = 0;
std::FILE* gUnfStream = nullptr;

[[noreturn]] void NoLongDouble(const char* routine, const char* file, int line)
{
    std::fprintf(stdout, "%s() compiled withOUT long double support\n", routine);
    std::fflush(stdout);
    InternalError("ZOLVEX-Calculation Failed (exit Called)!", 1, file, line);
    throw FcrtFatalError(std::string(routine) + "() compiled withOUT long double support");
}

void PutLE(uint8_t* at, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint64_t GetLE(const uint8_t* at, int bytes)
{
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint64_t>(at[i]) << (8 * i);
    return v;
}

void PutFloat(uint8_t* at, float f)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &f, 4);
    PutLE(at, bits, 4);
}

void PutDouble(uint8_t* at, double d)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &d, 8);
    PutLE(at, bits, 8);
}

float GetFloat(const uint8_t* at)
{
    const auto bits = static_cast<uint32_t>(GetLE(at, 4));
    float f = 0.0f;
    std::memcpy(&f, &bits, 4);
    return f;
}

double GetDouble(const uint8_t* at)
{
    const uint64_t bits = GetLE(at, 8);
    double d = 0.0;
    std::memcpy(&d, &bits, 8);
    return d;
}

// One code of an item-type text.
struct Code {
    char size = 0;    // 0, 'h', 'l' or 'L'
    char code = 0;    // the code letter, or the literal byte
    bool literal = false;
    bool cont = false; // "%+"
};

// The next code from p (blanks and tabs skipped); false at the end.
bool NextCode(const char*& p, Code& c)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == '\0')
        return false;
    c = Code{};
    if (*p != '%') {
        c.code = *p++;
        c.literal = true;
        return true;
    }
    ++p;
    if (*p == '+') {
        // "%+" marks a continuation; it stands alone ("%+ %d") or before
        // the size and code of the first item ("%+d").
        ++p;
        if (*p == ' ' || *p == '\t' || *p == '%' || *p == '\0') {
            const bool more = NextCode(p, c);
            c.cont = true;
            return more;
        }
        c.cont = true;
    }
    if (*p == 'h' || *p == 'l' || *p == 'L')
        c.size = *p++;
    if (*p == '\0')
        return false;
    c.code = *p++;
    c.literal = std::strchr("&Acdifsz", c.code) == nullptr;
    return true;
}

// The bytes a code takes in the data, for the fit check of fscanunf (a
// block and a text are measured while unpacking).
size_t Width(const Code& c)
{
    switch (c.code) {
    case 'c':
        return 1;
    case 'd':
    case 'i':
        return c.size == 'h' ? 2 : 4;
    case 'f':
        return c.size == 'l' ? 8 : 4;
    case 'z':
        return c.size == 'l' ? 16 : 8;
    default:
        return 1;
    }
}

// Unpacks one code from src (`avail` bytes left) into the arguments from
// `arg`; the bytes consumed, or -1 when the item does not fit its
// argument, the data or the literal.
long UnpackOne(const Code& c, const uint8_t* src, size_t avail, std::span<const UnfArg> args, size_t& arg,
               const char* routine, const char* file, int line)
{
    using K = UnfArg::Kind;
    auto next = [&](void) -> const UnfArg* { return arg < args.size() ? &args[arg++] : nullptr; };
    if (c.literal)
        return avail >= 1 && src[0] == static_cast<uint8_t>(c.code) ? 1 : -1;
    if (c.code == 'f' && c.size == 'L')
        NoLongDouble(routine, file, line);
    if (c.code == '&' || c.code == 'A') {
        const UnfArg* count = next();
        const UnfArg* to = next();
        if (!count || !to || (to->kind() != K::PBytes && to->kind() != K::PChar) || count->integer() < 0
            || static_cast<size_t>(count->integer()) > avail)
            return -1;
        const auto n = static_cast<size_t>(count->integer());
        std::memcpy(to->ptr(), src, n);
        return static_cast<long>(n);
    }
    const UnfArg* to = next();
    if (!to)
        return -1;
    if (c.code == 's') {
        if (to->kind() != K::PChar)
            return -1;
        size_t n = 0;
        if (avail == kUnbounded) {
            n = std::strlen(reinterpret_cast<const char*>(src)) + 1;
        } else {
            const void* zero = std::memchr(src, 0, avail);
            if (!zero)
                return -1;
            n = static_cast<size_t>(static_cast<const uint8_t*>(zero) - src) + 1;
        }
        std::memcpy(to->ptr(), src, n);
        return static_cast<long>(n);
    }
    const size_t w = Width(c);
    if (w > avail)
        return -1;
    switch (c.code) {
    case 'c':
        if (to->kind() != K::PChar && to->kind() != K::PBytes)
            return -1;
        *static_cast<uint8_t*>(to->ptr()) = src[0];
        return 1;
    case 'd':
    case 'i':
        if (c.size == 'h' && to->kind() == K::PI16)
            *static_cast<int16_t*>(to->ptr()) = static_cast<int16_t>(GetLE(src, 2));
        else if (c.size != 'h' && to->kind() == K::PI32)
            *static_cast<int32_t*>(to->ptr()) = static_cast<int32_t>(GetLE(src, 4));
        else
            return -1;
        return static_cast<long>(w);
    case 'f':
        if (c.size == 'l' && to->kind() == K::PD)
            *static_cast<double*>(to->ptr()) = GetDouble(src);
        else if (c.size != 'l' && to->kind() == K::PF)
            *static_cast<float*>(to->ptr()) = GetFloat(src);
        else
            return -1;
        return static_cast<long>(w);
    default: // 'z'
        if (c.size == 'l' && to->kind() == K::PCD)
            *static_cast<std::complex<double>*>(to->ptr()) = {GetDouble(src), GetDouble(src + 8)};
        else if (c.size != 'l' && to->kind() == K::PCF)
            *static_cast<std::complex<float>*>(to->ptr()) = {GetFloat(src), GetFloat(src + 4)};
        else
            return -1;
        return static_cast<long>(w);
    }
}

// Packs one code; the bytes written, or -1 when the argument does not fit.
long PackOne(const Code& c, uint8_t* dst, std::span<const UnfArg> args, size_t& arg)
{
    using K = UnfArg::Kind;
    auto next = [&](void) -> const UnfArg* { return arg < args.size() ? &args[arg++] : nullptr; };
    if (c.literal) {
        dst[0] = static_cast<uint8_t>(c.code);
        return 1;
    }
    if (c.code == 'f' && c.size == 'L')
        NoLongDouble("sprtunf", "SPRTUNF", 195);
    if (c.code == '&' || c.code == 'A') {
        const UnfArg* count = next();
        const UnfArg* from = next();
        if (!count || !from || !from->cptr() || count->integer() < 0)
            return -1;
        const auto n = static_cast<size_t>(count->integer());
        std::memcpy(dst, from->cptr(), n);
        return static_cast<long>(n);
    }
    const UnfArg* v = next();
    if (!v)
        return -1;
    const bool integral = v->kind() == K::VChar || v->kind() == K::VI16 || v->kind() == K::VI32;
    switch (c.code) {
    case 'c':
        if (!integral)
            return -1;
        dst[0] = static_cast<uint8_t>(v->integer());
        return 1;
    case 'd':
    case 'i':
        if (!integral)
            return -1;
        PutLE(dst, static_cast<uint64_t>(v->integer()), c.size == 'h' ? 2 : 4);
        return c.size == 'h' ? 2 : 4;
    case 'f':
        if (v->kind() != K::VDouble)
            return -1;
        if (c.size == 'l')
            PutDouble(dst, v->real());
        else
            PutFloat(dst, static_cast<float>(v->real()));
        return c.size == 'l' ? 8 : 4;
    case 's': {
        if (v->kind() != K::VText || !v->cptr())
            return -1;
        const size_t n = std::strlen(static_cast<const char*>(v->cptr())) + 1;
        std::memcpy(dst, v->cptr(), n);
        return static_cast<long>(n);
    }
    default: // 'z'
        if (v->kind() != K::VComplex)
            return -1;
        if (c.size == 'l') {
            PutDouble(dst, v->real());
            PutDouble(dst + 8, v->imag());
            return 16;
        }
        PutFloat(dst, static_cast<float>(v->real()));
        PutFloat(dst + 4, static_cast<float>(v->imag()));
        return 8;
    }
}

// Reads the next length-prefixed record into the buffer; false at the end
// of the stream or on a short record.
bool ReadRecord(std::FILE* stream)
{
    uint8_t head[4];
    if (std::fread(head, 1, 4, stream) != 4)
        return false;
    const auto n = static_cast<int32_t>(GetLE(head, 4));
    if (n < 0)
        return false;
    const size_t need = static_cast<size_t>(n) + 4;
    try {
        if (gUnfBuf.empty())
            gUnfBuf.resize(kUnfBuffer);
    } catch (const std::bad_alloc&) {
        f_memerr("unable to allocate buffer for fscanunf()");
    }
    try {
        if (need > gUnfBuf.size())
            gUnfBuf.resize(need);
    } catch (const std::bad_alloc&) {
        f_memerr("unable to reallocate fscanunf() buffer for large record");
    }
    try {
        if (n < static_cast<int32_t>(kUnfBuffer) - 4 && gUnfBuf.size() > kUnfBuffer) {
            gUnfBuf.resize(kUnfBuffer);
            gUnfBuf.shrink_to_fit();
        }
    } catch (const std::bad_alloc&) {
        f_memerr("unable to downsize fscanunf() buffer");
    }
    gUnfLength = n;
    gUnfPos = 0;
    return std::fread(gUnfBuf.data(), 1, need, stream) == need;
}

} // namespace

int f_recread(std::FILE* stream, long offset, int32_t length, void* buffer)
{
    if (!stream || length < 0 || (offset >= 0 && std::fseek(stream, offset, SEEK_SET) != 0))
        return -1;
    std::memset(buffer, 0, static_cast<size_t>(length));
    const size_t n = std::fread(buffer, 1, static_cast<size_t>(length), stream);
    gLastRead = static_cast<int32_t>(n);
    return n == static_cast<size_t>(length) ? 0 : -2;
}

int f_recwrite(std::FILE* stream, long offset, int32_t length, void* buffer)
{
    if (!stream || length < 0 || (offset >= 0 && std::fseek(stream, offset, SEEK_SET) != 0))
        return -1;
    const size_t n = std::fwrite(buffer, 1, static_cast<size_t>(length), stream);
    gLastWrite = static_cast<int32_t>(n);
    if (n < static_cast<size_t>(length) || std::fflush(stream) != 0)
        return -2;
    std::memset(buffer, 0, static_cast<size_t>(length));
    return 0;
}

int32_t f_lastread()
{
    return gLastRead;
}

int32_t f_lastwrite()
{
    return gLastWrite;
}

int sscanunf(const void* source, const char* codes, std::span<const UnfArg> args)
{
    if (!source || !codes)
        return 0;
    const auto* src = static_cast<const uint8_t*>(source);
    size_t pos = 0, arg = 0;
    Code c;
    for (const char* p = codes; NextCode(p, c);) {
        // The source has no length of its own: every item may take what
        // its code needs.
        const long n = UnpackOne(c, src + pos, kUnbounded, args, arg, "sscanunf", "SSCANUNF", 198);
        if (n < 0)
            break;
        pos += static_cast<size_t>(n);
    }
    return static_cast<int>(pos);
}

int sprtunf(void* target, const char* codes, std::span<const UnfArg> args)
{
    if (!target || !codes)
        return 0;
    auto* dst = static_cast<uint8_t*>(target);
    size_t pos = 0, arg = 0;
    Code c;
    for (const char* p = codes; NextCode(p, c);) {
        const long n = PackOne(c, dst + pos, args, arg);
        if (n < 0)
            break;
        pos += static_cast<size_t>(n);
    }
    return static_cast<int>(pos);
}

int fscanunf(std::FILE* stream, const char* codes, std::span<const UnfArg> args)
{
    if (!stream || !codes)
        return -2;
    const char* p = codes;
    while (*p == ' ' || *p == '\t')
        ++p;
    const bool cont = p[0] == '%' && p[1] == '+';
    if (cont && stream != gUnfStream) {
        std::fputs("ERROR: fscanunf() read continuation without prior read\n", stderr);
        return -2;
    }
    if (!cont) {
        gUnfStream = stream;
        if (!ReadRecord(stream))
            return 0;
    }
    int items = 0;
    size_t arg = 0;
    Code c;
    while (NextCode(p, c)) {
        const size_t avail = static_cast<size_t>(gUnfLength) - gUnfPos;
        const long n = UnpackOne(c, gUnfBuf.data() + gUnfPos, avail, args, arg, "fscanunf", "FSCANUNF", 194);
        if (n < 0)
            break;
        gUnfPos += static_cast<size_t>(n);
        if (!c.literal)
            ++items;
    }
    return items;
}

int f_skipunf(std::FILE* stream)
{
    uint8_t head[4];
    if (!stream || std::fread(head, 1, 4, stream) != 4)
        return -1;
    const auto n = static_cast<int32_t>(GetLE(head, 4));
    return n >= 0 && std::fseek(stream, static_cast<long>(n) + 4, SEEK_CUR) == 0 ? 0 : -1;
}

int32_t f_lastunf()
{
    return gUnfLength;
}
