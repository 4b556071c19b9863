// The library record's 98-byte image: name, kind at byte 17, the kind's
// floats in record order, the core type and vector group behind them.
#include "qzv32/model/BibRecord.h"

#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

BibRecord Beispiel(uint8_t kind)
{
    BibRecord rec;
    BibRecInit(kind, rec);
    rec.Name = "\xC4nderung 16 Zch"; // 16 characters with a Windows-1252 umlaut
    rec.Name += "XY"; // a 17th character
    const BibArt* art = BibArtVon(kind);
    for (size_t i = 0; art && i < art->felder.size(); ++i)
        rec.Werte[i] = float(i) * -1.5f + 1e-6f;
    rec.Kern = 1;
    rec.SG = kind == kBibTrafo ? 0x01020304 : 3;
    return rec;
}

TEST(BibRecordBytes, EveryKindRoundTrips)
{
    for (uint8_t kind : {kBibTrafo, kBibLeitung, kBibDrossel, kBibAsynchron, kBibGenerator,
                         kBibDreiwickler}) {
        SCOPED_TRACE(int(kind));
        const BibRecord rec = Beispiel(kind);
        const BibRecordBytes b = BibRecordZuBytes(rec);
        EXPECT_EQ(b.size(), 98u);
        EXPECT_EQ(b[16], 0);   // a 17th name character is not stored
        EXPECT_EQ(b[17], kind);
        const BibRecord back = BibRecordAusBytes(b);
        EXPECT_EQ(back.Name, rec.Name.substr(0, 16));
        EXPECT_EQ(back.Kind, kind);
        EXPECT_EQ(back.Werte, rec.Werte);
        if (kind == kBibTrafo || kind == kBibDreiwickler) {
            EXPECT_EQ(back.Kern, 1);
            EXPECT_EQ(back.SG, rec.SG);
        }
    }
}

TEST(BibRecordBytes, FieldsLieAtTheirBytes)
{
    BibRecord tra = Beispiel(kBibTrafo);
    const BibRecordBytes t = BibRecordZuBytes(tra);
    float uros = 0;
    std::memcpy(&uros, &t[18], 4); // x86-64 is little-endian
    EXPECT_FLOAT_EQ(uros, tra.Werte[0]);
    EXPECT_EQ(t[38], 1);                       // Kern behind five floats
    EXPECT_EQ(t[39], 0x04);                    // SG, 32-bit little-endian
    EXPECT_EQ(t[42], 0x01);
    EXPECT_EQ(t[43], 0);                       // nothing behind
    const BibRecordBytes d = BibRecordZuBytes(Beispiel(kBibDreiwickler));
    EXPECT_EQ(d[66], 1);                       // Kern behind twelve floats
    EXPECT_EQ(d[67], 3);                       // SG, one byte
    EXPECT_EQ(d[68], 0);
}

TEST(BibRecordBytes, PythonStructReadsTheGeneratorImage)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const BibRecord gen = Beispiel(kBibGenerator);
    const BibRecordBytes b = BibRecordZuBytes(gen);
    zlxtest::ScratchDir dir;
    const auto file = dir.write("gen.bin", std::string(b.begin(), b.end()));
    const char* script = R"(
import struct, sys
b = open(sys.argv[1], 'rb').read()
v = struct.unpack_from('<20f', b, 18)
print(len(b), b[:17].split(b'\0')[0].decode('cp1252'), b[17], '%.4f %.4f' % (v[0], v[19]))
)";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script, file.string()}, out), 0);
    EXPECT_EQ(out, "98 \xC3\x84nderung 16 ZchX 5 0.0000 -28.5000\n");
}

} // namespace
