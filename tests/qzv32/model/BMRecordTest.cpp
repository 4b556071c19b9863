// The 330-byte element record: offsets, little-endian fields, names of at
// most 16 characters, and the defaults of new records.
#include "qzv32/model/BMRecord.h"

#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

TEST(BMRecord, CommonFieldsLieAtTheirBytes)
{
    BMRecord rec;
    rec.Bytes.fill(0xAA);
    rec.SetZei1(-2);
    rec.SetSpa2(0x1234);
    rec.SetTyp(Art::KTN16);
    rec.SetName("ABCDEFGHIJKLMNOPQ"); // a 17th character is not stored
    rec.SetKA("\xC4u\xDF");           // Windows-1252 kept as bytes
    EXPECT_EQ(sizeof(rec.Bytes), 330u);
    EXPECT_EQ(rec.Bytes[0], 0xFE);
    EXPECT_EQ(rec.Bytes[1], 0xFF);
    EXPECT_EQ(rec.Bytes[6], 0x34);
    EXPECT_EQ(rec.Bytes[7], 0x12);
    EXPECT_EQ(rec.Bytes[79], 16);
    EXPECT_EQ(rec.Name(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(rec.Bytes[9 + 16], 0);
    EXPECT_EQ(rec.KA(), "\xC4u\xDF");
    EXPECT_EQ(rec.Bytes[26 + 4], 0xAA); // bytes after the zero are kept
    EXPECT_TRUE(IstKnoten(rec.Typ()));
    EXPECT_EQ(ArtName(rec.Typ()), "KTN");
    EXPECT_EQ(ArtName(14), "AUS");
    EXPECT_EQ(ArtName(20), "k15");
    EXPECT_EQ(ArtName(21), "");
}

TEST(BMRecord, SwitchBytes)
{
    EXPECT_FALSE(Eingeschaltet(0));
    EXPECT_TRUE(Eingeschaltet(1));
    EXPECT_TRUE(Eingeschaltet(255));
}

TEST(BMRecord, NewRecordsOfEachKind)
{
    BMRecord rec;
    rec.Bytes.fill(0x55);
    BMRecordVorbelegen(Art::LTG, rec);
    EXPECT_FLOAT_EQ(rec.F32(BM::Ltg::L), 1.0f);
    EXPECT_EQ(rec.U8(BM::Ltg::Anzahl), 1);
    EXPECT_EQ(rec.Name(), "");
    EXPECT_EQ(rec.SKA(), 255);
    EXPECT_EQ(rec.SKB(), 255);
    EXPECT_EQ(rec.Typ(), Art::LTG);
    EXPECT_EQ(rec.I32(BM::Ltg::Sonderfarbe), 0x55555555); // not named: kept

    BMRecordVorbelegen(Art::KUP, rec);
    EXPECT_FLOAT_EQ(rec.F32(BM::Kup::Roffen), 100000.0f);
    EXPECT_FLOAT_EQ(rec.F32(BM::Kup::Xoffen), 100000.0f);
    EXPECT_FLOAT_EQ(rec.F32(BM::Kup::Rzu), 0.00001f);
    EXPECT_FLOAT_EQ(rec.F32(BM::Kup::Xzu), 0.00001f);
    BMRecordVorbelegen(Art::AUS, rec);
    EXPECT_EQ(rec.Name(), "Notiz");
    BMRecordVorbelegen(Art::LEG, rec);
    EXPECT_EQ(rec.Name(), "Legende");
    BMRecordVorbelegen(Art::TRA, rec);
    EXPECT_EQ(rec.U8(BM::Tra::Erdung), 3);
    EXPECT_EQ(rec.U8(BM::Tra::Modell), 1);
    BMRecordVorbelegen(Art::DTR, rec);
    EXPECT_EQ(rec.U8(BM::Dtr::Erdung), 3);
    BMRecordVorbelegen(Art::GEN, rec);
    EXPECT_EQ(rec.U8(BM::Gen::Reserviert), 0);
    BMRecordVorbelegen(Art::KTN, rec);
    EXPECT_EQ(rec.U8(BM::Ktn::KpTyp), 0);
    EXPECT_FLOAT_EQ(rec.F32(BM::Ktn::ExpQLastKp), 0.0f);
}

// Python's struct reads the record bytes as the packed little-endian layout.
TEST(BMRecord, PythonStructReadsTheLayout)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    BMRecord rec;
    BMRecordVorbelegen(Art::DTR, rec);
    rec.SetZei1(3);
    rec.SetZei2(-4);
    rec.SetSpa1(5);
    rec.SetSpa2(32767);
    rec.SetRi(1);
    rec.SetName("Tr\xFC" "ABCDEFGHIJKLM");
    rec.SetKA("A");
    rec.SetKB("B");
    rec.SetBib("Typ 1");
    rec.SetSKA(0);
    rec.SetText(BM::Dtr::KpC, "C");
    rec.SetF32(BM::Dtr::UnKC, 0.4f);
    rec.SetF32(BM::Dtr::KKorr3, 0.95f);
    zlxtest::ScratchDir dir;
    const auto file = dir.write("rec.bin", std::string(rec.Bytes.begin(), rec.Bytes.end()));
    const char* script = R"(
import struct, sys
b = open(sys.argv[1], 'rb').read()
z1, z2, s1, s2, ri = struct.unpack_from('<4hB', b, 0)
name = lambda o: b[o:o+17].split(b'\0')[0].decode('cp1252')
print(len(b), z1, z2, s1, s2, ri, name(9), name(26), name(43), name(60), b[77], b[78], b[79], name(80))
unc, = struct.unpack_from('<f', b, 105)
k3, = struct.unpack_from('<f', b, 139)
print('%.3f %.3f %d %d' % (unc, k3, b[129], b[130]))
)";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script, file.string()}, out), 0);
    EXPECT_EQ(out, "330 3 -4 5 32767 1 Tr\xC3\xBC" "ABCDEFGHIJKLM A B Typ 1 0 255 13 C\n"
                   "0.400 0.950 3 1\n");
}

} // namespace
