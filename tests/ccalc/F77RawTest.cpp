// Raw records and byte packing: short reads at the end of a file, the
// zeroed buffer after a write and a write that fails, packing and
// unpacking of every code and their round trip, the fatal long double,
// and the length-prefixed records with their continuation.
#include "calc/CCALC/F77Raw.h"
#include "calc/CCALC/F77Units.h"
#include "tests/ccalc/SolverFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <complex>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

class F77Raw : public zlxtest::SolverFixture {
protected:
    std::string Make(const char* name, const std::string& bytes)
    {
        const std::string path = File(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

std::string Bytes(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>('a' + i % 26);
    return s;
}

// A read at the end gets the bytes that are there, the rest zero, -2 and
// the count; offset -1 reads on from the current position.
TEST_F(F77Raw, ShortReadAtTheEndZeroFillsAndCounts)
{
    std::FILE* f = std::fopen(Make("r.bin", Bytes(40)).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::array<uint8_t, 32> buf;
    buf.fill(0xff);
    EXPECT_EQ(f_recread(f, 20, 32, buf.data()), -2);
    EXPECT_EQ(f_lastread(), 20);
    EXPECT_EQ(std::memcmp(buf.data(), Bytes(40).data() + 20, 20), 0);
    for (int i = 20; i < 32; ++i)
        EXPECT_EQ(buf[i], 0) << i;
    EXPECT_EQ(f_recread(f, 0, 8, buf.data()), 0);
    EXPECT_EQ(f_recread(f, -1, 8, buf.data()), 0);
    EXPECT_EQ(std::memcmp(buf.data(), "ijklmnop", 8), 0);
    EXPECT_EQ(f_lastread(), 8);
    EXPECT_EQ(f_recread(nullptr, 0, 8, buf.data()), -1);
    std::fclose(f);
}

// A written record is in the file and the buffer is zeroed; a write that
// fails leaves the buffer and gives -2.
TEST_F(F77Raw, WriteZeroesTheBufferOnlyWhenItWorked)
{
    const std::string path = Make("w.bin", Bytes(16));
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::array<uint8_t, 8> buf;
    std::memcpy(buf.data(), "ZOLVEX!!", 8);
    EXPECT_EQ(f_recwrite(f, 4, 8, buf.data()), 0);
    EXPECT_EQ(f_lastwrite(), 8);
    for (uint8_t b : buf)
        EXPECT_EQ(b, 0);
    std::fclose(f);
    EXPECT_EQ(zlxtest::ScratchDir::read(path), "abcdZOLVEX!!mnop");

    std::FILE* ro = std::fopen(path.c_str(), "rb");
    ASSERT_NE(ro, nullptr);
    std::memcpy(buf.data(), "ZOLVEX!!", 8);
    EXPECT_EQ(f_recwrite(ro, 0, 8, buf.data()), -2);
    EXPECT_EQ(std::memcmp(buf.data(), "ZOLVEX!!", 8), 0);
    std::fclose(ro);
}

// A block copies exactly its count; one character is one byte.
TEST_F(F77Raw, BlocksAndCharacters)
{
    std::array<uint8_t, 40> src{}, dst{};
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<uint8_t>(i + 1);
    dst.fill(0xee);
    EXPECT_EQ(sscanunf(src.data(), "%& ", 32, dst.data()), 32);
    EXPECT_EQ(std::memcmp(dst.data(), src.data(), 32), 0);
    EXPECT_EQ(dst[32], 0xee);
    char out[4] = {};
    EXPECT_EQ(sprtunf(out, "%c ", 'A'), 1);
    EXPECT_EQ(out[0], 'A');
    EXPECT_EQ(out[1], '\0');
    EXPECT_EQ(sscanunf(nullptr, "%c ", out), 0);
    EXPECT_EQ(sprtunf(nullptr, "%c ", 'A'), 0);
}

// Every code packs little-endian in its width and unpacks to the same
// values; a literal that differs ends the unpacking.
TEST_F(F77Raw, PackedValuesReadBackTheSame)
{
    uint8_t buf[128] = {};
    const int n = sprtunf(buf, "%d %hd %f %lf %s %c %z %lz #", int32_t{-123456}, int16_t{-2}, 1.5, -2.25e300,
                          "Grüße", 'x', std::complex<double>(1.25, -0.5), std::complex<double>(3.0, 4.0));
    const int text = static_cast<int>(std::strlen("Grüße")) + 1;
    EXPECT_EQ(n, 4 + 2 + 4 + 8 + text + 1 + 8 + 16 + 1);
    EXPECT_EQ(buf[0], 0xc0); // -123456 = 0xfffe1dc0, least significant byte first
    EXPECT_EQ(buf[3], 0xff);
    int32_t i = 0;
    int16_t h = 0;
    float f = 0;
    double d = 0;
    char s[16] = {};
    char c = 0;
    std::complex<float> zf;
    std::complex<double> zd;
    EXPECT_EQ(sscanunf(buf, "%d %hd %f %lf %s %c %z %lz #", &i, &h, &f, &d, s, &c, &zf, &zd), n);
    EXPECT_EQ(i, -123456);
    EXPECT_EQ(h, -2);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.25e300);
    EXPECT_STREQ(s, "Grüße");
    EXPECT_EQ(c, 'x');
    EXPECT_EQ(zf, std::complex<float>(1.25f, -0.5f));
    EXPECT_EQ(zd, std::complex<double>(3.0, 4.0));
    // The literal "!" does not match "#": the unpacking ends before it.
    EXPECT_EQ(sscanunf(buf, "%d %hd !%f", &i, &h, &f), 6);
    // A code whose argument is of another kind ends it too.
    EXPECT_EQ(sscanunf(buf, "%d %d", &i, &h), 4);
}

// "%Lf" is a fatal error of the run time in both directions.
TEST_F(F77Raw, LongDoubleIsFatal)
{
    uint8_t buf[16] = {};
    double d = 0;
    EXPECT_THROW(sscanunf(buf, "%Lf", &d), FcrtFatalError);
    EXPECT_THROW(sprtunf(buf, "%Lf", 1.0), FcrtFatalError);
    EXPECT_NE(TraceText().find("ZOLVEX-Calculation Failed (exit Called)!"), std::string::npos);
}

std::string Record(const std::string& data)
{
    std::string r;
    for (const std::string& part : {std::string(4, '\0'), data, std::string(4, '\0')})
        r += part;
    for (int k : {0, 4 + static_cast<int>(data.size())})
        for (int b = 0; b < 4; ++b)
            r[k + b] = static_cast<char>((data.size() >> (8 * b)) & 0xff);
    return r;
}

// Length-prefixed records: items within the record, a continuation of the
// same record, an item beyond the record's end, a continuation on another
// stream, a large record and the skip.
TEST_F(F77Raw, LengthPrefixedRecords)
{
    uint8_t data[12];
    sprtunf(data, "%d %lf", int32_t{77}, 0.125);
    const std::string big(5000, 'q');
    const std::string path = Make("unf.bin", Record(std::string(reinterpret_cast<char*>(data), 12)) + Record(big)
                                                 + Record("ab") + Record("cd"));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::FILE* g = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f && g);
    int32_t i = 0;
    double d = 0;
    EXPECT_EQ(fscanunf(f, "%d", &i), 1);
    EXPECT_EQ(i, 77);
    EXPECT_EQ(fscanunf(f, "%+ %lf %d", &d, &i), 1); // the int does not fit any more
    EXPECT_EQ(d, 0.125);
    EXPECT_EQ(fscanunf(g, "%+ %d", &i), -2);
    EXPECT_EQ(fscanunf(nullptr, "%d", &i), -2);
    char block[5000] = {};
    EXPECT_EQ(fscanunf(f, "%& ", 5000, block), 1);
    EXPECT_EQ(f_lastunf(), 5000);
    EXPECT_EQ(block[4999], 'q');
    EXPECT_EQ(f_skipunf(f), 0);
    char c1 = 0, c2 = 0;
    EXPECT_EQ(fscanunf(f, "%c %c", &c1, &c2), 2);
    EXPECT_EQ(std::string({c1, c2}), "cd");
    EXPECT_EQ(fscanunf(f, "%c", &c1), 0);
    EXPECT_EQ(f_skipunf(f), -1);
    std::fclose(f);
    std::fclose(g);
}

} // namespace
