// Unformatted data of the solver's run time: raw records read from or
// written to a byte offset of a stream, and the packing of variables into
// bytes (and back) by an item-type text: "%& " a block (byte count and
// pointer), "%c " one character, "%d"/"%i" 4 bytes ("%hd" 2), "%f" 4 bytes
// ("%lf" 8), "%s" a zero-terminated text with its zero byte, "%z" two
// floats ("%lz" two doubles); any other character stands for one byte.
// Numbers are packed little-endian. Blanks and tabs between codes are
// ignored. "%Lf" is a fatal error of the run time.
#pragma once

#include <complex>
#include <cstdint>
#include <cstdio>
#include <span>

// Raw records: offset >= 0 positions the stream first (failure -1). The
// read zero-fills the buffer and gives 0 when all bytes came, -2 when
// fewer; the write gives -2 when fewer were written, else zero-fills the
// buffer and gives 0. The counts of the last read and write.
int f_recread(std::FILE* stream, long offset, int32_t length, void* buffer);
int f_recwrite(std::FILE* stream, long offset, int32_t length, void* buffer);
int32_t f_lastread();
int32_t f_lastwrite();

// One argument of a packing call: a pointer to where unpacked bytes go, or
// a value to pack; a block takes a count and then a pointer.
class UnfArg {
public:
    enum class Kind { None, PChar, PBytes, PI16, PI32, PF, PD, PCF, PCD, VChar, VI16, VI32, VDouble, VText, VBytes,
                      VComplex };

    UnfArg(char* p) : mKind(Kind::PChar), mPtr(p) {}
    UnfArg(uint8_t* p) : mKind(Kind::PBytes), mPtr(p) {}
    UnfArg(void* p) : mKind(Kind::PBytes), mPtr(p) {}
    UnfArg(int16_t* p) : mKind(Kind::PI16), mPtr(p) {}
    UnfArg(int32_t* p) : mKind(Kind::PI32), mPtr(p) {}
    UnfArg(float* p) : mKind(Kind::PF), mPtr(p) {}
    UnfArg(double* p) : mKind(Kind::PD), mPtr(p) {}
    UnfArg(std::complex<float>* p) : mKind(Kind::PCF), mPtr(p) {}
    UnfArg(std::complex<double>* p) : mKind(Kind::PCD), mPtr(p) {}
    UnfArg(char v) : mKind(Kind::VChar), mInt(static_cast<unsigned char>(v)) {}
    UnfArg(int16_t v) : mKind(Kind::VI16), mInt(v) {}
    UnfArg(int32_t v) : mKind(Kind::VI32), mInt(v) {}
    UnfArg(double v) : mKind(Kind::VDouble), mDouble(v) {}
    UnfArg(const char* v) : mKind(Kind::VText), mCPtr(v) {}
    UnfArg(const void* v) : mKind(Kind::VBytes), mCPtr(v) {}
    UnfArg(std::complex<double> v) : mKind(Kind::VComplex), mDouble(v.real()), mImag(v.imag()) {}

    Kind kind() const { return mKind; }
    void* ptr() const { return mPtr; }
    const void* cptr() const { return mKind == Kind::VText || mKind == Kind::VBytes ? mCPtr : mPtr; }
    int64_t integer() const { return mInt; }
    double real() const { return mDouble; }
    double imag() const { return mImag; }

private:
    Kind mKind = Kind::None;
    void* mPtr = nullptr;
    const void* mCPtr = nullptr;
    int64_t mInt = 0;
    double mDouble = 0.0;
    double mImag = 0.0;
};

// Unpacks bytes of `source` into the pointed items: the number of bytes
// consumed (0 without a source). A literal or unknown code that differs
// from the next byte, or an argument that does not fit its code, ends it.
int sscanunf(const void* source, const char* codes, std::span<const UnfArg> args);
// Packs the values into `target`: the number of bytes written (0 without
// a target).
int sprtunf(void* target, const char* codes, std::span<const UnfArg> args);
// Reads the next length-prefixed record of `stream` (4-byte length n, n
// bytes, the 4-byte length again) and unpacks it; codes that begin with
// "%+" go on in the current record. The number of items unpacked; -2
// without a stream or for a continuation on another stream than the last
// read.
int fscanunf(std::FILE* stream, const char* codes, std::span<const UnfArg> args);
// Skips a length-prefixed record: 0, or -1. The data length of the last
// record fscanunf read.
int f_skipunf(std::FILE* stream);
int32_t f_lastunf();

template <class... Args>
int sscanunf(const void* source, const char* codes, Args&&... args)
{
    const UnfArg list[] = {UnfArg(args)..., UnfArg(static_cast<void*>(nullptr))};
    return sscanunf(source, codes, std::span<const UnfArg>(list, sizeof...(Args)));
}

template <class... Args>
int sprtunf(void* target, const char* codes, Args&&... args)
{
    const UnfArg list[] = {UnfArg(args)..., UnfArg(static_cast<void*>(nullptr))};
    return sprtunf(target, codes, std::span<const UnfArg>(list, sizeof...(Args)));
}

template <class... Args>
int fscanunf(std::FILE* stream, const char* codes, Args&&... args)
{
    const UnfArg list[] = {UnfArg(args)..., UnfArg(static_cast<void*>(nullptr))};
    return fscanunf(stream, codes, std::span<const UnfArg>(list, sizeof...(Args)));
}
