#include "fuzz/seeds/Seeds.h"

#include "fuzz/FuzzHarness.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/tables/CFldRef.h"
#include "platform/imaging/Raster.h"

#include <bit>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using zlxseeds::Seed;

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        zlxfuzz::Finding("a written seed file cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CObjectDef Def(const char* name, const char* tag)
{
    CObjectDef d;
    std::snprintf(d.mName, sizeof d.mName, "%s", name);
    std::snprintf(d.mIDTag, sizeof d.mIDTag, "%s", tag);
    return d;
}

// The program's own definitions file of two definitions, whole and cut
// inside the second.
void ObjectDefSeeds()
{
    constexpr int kTxtDefsFile = 119;
    gApplSetup.CONFIGDir = zlxfuzz::Scratch() / "seedconfig";
    std::filesystem::create_directories(gApplSetup.CONFIGDir);
    gObjectDefList = {Def("Schilder", "USERTYP1"), Def("Bauwerke", "USERTYP2")};
    if (ReadWriteObjectDefs(1) != 0)
        zlxfuzz::Finding("the definitions seed cannot be written");
    gObjectDefList = {};
    const std::string bytes = FileBytes(gApplSetup.CONFIGDir / GetStr1(kTxtDefsFile));
    Seed("objdefs", "two", bytes);
    Seed("objdefs", "cut", bytes.substr(0, bytes.size() - 40));
    Seed("objdefs", "header", bytes.substr(0, kObjectDefsHeaderSize));
}

// One table with two dependent fields, written by the program's record
// writers: in the current version or in the one before the current value
// and the option bytes.
std::string TypeTableBlock(bool Current)
{
    std::vector<char> buffer(4096);
    CBinFile file(fmemopen(buffer.data(), buffer.size(), "w+b"));
    const std::string version = Current ? "6.1" : "5.9";
    char tag[32] = "GASROHR";
    char value[128] = "DN100";
    int16_t tables = 1, fields = 2, mode = 1;
    unsigned char options[2] = {1, 0};
    bool ok = file.Stream() && ReadWriteDdrTag(1, file, "TypeTableDefs") == 0 &&
              ReadWriteNum(1, tables, file, "TypeTableDefs") == 0 &&
              ReadWriteStr(1, file, "TypeTableDefName 0", tag, sizeof tag, 0, 0, 0) == 0 &&
              ReadWriteNum(1, fields, file, "TypeTableDefs 1") == 0 &&
              (!Current || ReadWriteStr(1, file, "TypeTableDefs 2", value, sizeof value, 0, 0, 0) == 0);
    for (const char* name : {"DURCHM", "MATERIAL"}) {
        CFldRef ref(name);
        ok = ok && ref.ReadWrite(1, file, version.c_str()) == 0 && ReadWriteNum(1, mode, file, "TypeTableDefs 3") == 0;
    }
    ok = ok && (!Current || ReadWriteData(1, options, 1, 2, file, "TypeTableDefs 4") == 2) &&
         ReadWriteDdrTag(1, file, "TypeTableDefsEnd") == 0;
    // The stream's bytes reach the buffer when it is flushed.
    if (!ok || std::fflush(file.Stream()) != 0)
        zlxfuzz::Finding("the catalogue-table seed cannot be written");
    return std::string(buffer.data(), size_t(std::ftell(file.Stream())));
}

void TypeTableSeeds()
{
    const std::string block = TypeTableBlock(true);
    Seed("typetabledefs", "current", '\2' + block);
    Seed("typetabledefs", "older", '\0' + TypeTableBlock(false));
    Seed("typetabledefs", "cut", '\2' + block.substr(0, block.size() / 2));
}

// A small colour picture in each format the picture objects take, with
// the ending selector byte before it.
void RasterSeeds()
{
    img::Raster picture{5, 3, 3, {}};
    for (int i = 0; i < 5 * 3 * 3; ++i)
        picture.Pixels.push_back(uint8_t(i * 17));
    const struct {
        char selector;
        const char* ending;
        int format;
        int bits;
    } formats[] = {{0, "bmp", img::kFormatBmp, 24}, {1, "png", img::kFormatPng, 24},
                   {2, "jpg", img::kFormatJpeg, 24}, {3, "tif", img::kFormatTiff, 24},
                   {4, "gif", img::kFormatGif, 8}};
    for (const auto& f : formats) {
        const auto path = zlxfuzz::Scratch() / (std::string("seed.") + f.ending);
        if (img::SaveRaster(path.string(), picture, f.format, f.bits, 75) != img::kSuccess)
            zlxfuzz::Finding("a picture seed cannot be written");
        Seed("raster", f.ending, f.selector + FileBytes(path));
    }
}

void QzvTextSeeds()
{
    Seed("qzv_zolvextxt", "network",
         "ntz A x x x 500 20 0.1 n 3 4 0\r\n"
         "ktn SS_A A x x slackkp 1.02 0 0 0 -2 1 0 0\r\n"
         "TRA T1 A B T630 20 0.4 0 n j 0 0 0 0 1 0\r\n"
         "TRA T2 A B T630 20 0.4 0 j j 0 0 0 0 1 1 0.95\r\n"
         "LTG L1 B C K1 0.5 2 0.3 0\r\n"
         "GEN G1 C x G1 j 1.5 2.5 1\r\n"
         "DAM M1 C x M1 j\r\n");
    Seed("qzv_zolvextxt", "cut", "ntz A x x x 500 20 0.1 n 3 4 0\r\nTRA T1 A B T630 20");
    const std::string head = "Typ=Info,Kennung=QZV32_TextFileFormat,\"DatumVersion=QZVWIN: "
                             "25.07.2011\",TextFileVersion=Staffelmusterdatei\r\n";
    Seed("qzv_patterns", "library",
         head + "Typ=STM,Name=Muster1,BerR1A=1,BerR3B=1,F1A11=0.5,F2A22=\r\n"
                "Typ=STM,\"Name=zwei drei\",BerR2A=1,F1B11=1.2,F3B33=0.8\r\n"
                "Typ=Notiz,Name=abc\r\nTyp=STM,Name=muster1,F1A11=0.1\r\n");
    Seed("qzv_patterns", "foreign", "Typ=Info,Kennung=Anders\r\nTyp=STM,Name=X\r\n");
}

void QzvLibrarySeeds()
{
    const std::string library =
         "PC-Programm Netzberechnung, Systemzeit: 01.01.2026, 12:00:00\r\n"
         "; Beispielbibliothek fuer den Start von qzv32\r\n"
         "Bibliothek: Transformatoren\r\n"
         "Typ,UrOS,UrUS,Sr,Pvk,uk,SG,Kern\r\n"
         "TRA,T1,20,0.4,0.63,6.5,4,Yy0,DSK\r\n"
         "TRA,\"Trafo 110\",110,20,40,120,12,Dy5,FSK\r\n"
         "Bibliothek: Dreiwicklungs-Transformatoren\r\n"
         "DTR,D3,110,40,12,100,20,40,10,90,10,20,8,50,YZD,FSK\r\n"
         "Bibliothek: Leitungen\r\n"
         "/ Kabel der Mittelspannung\r\n"
         "LTG,NA2XS240,10,0.125,0.1,300,0.5,0.4,250,0,0.004,0.4\r\n"
         "LTG  Freileitung  110  0.12  0.39  9  0.36  1.2  5\r\n"
         "Bibliothek: Drosselspulen\r\n"
         "DRO,D1,10,1,6,0.1\r\n"
         "Bibliothek: Generatoren\r\n"
         "GEN,G1,10.5,50,0.12\r\n"
         "Bibliothek: Asynchronmaschinen\r\n"
         "DAM,M\xFC""1,0.4,0.1,5,20\r\n"
         "\r\n"
         "---- Ende Bibliothek ----- \r\n";
    Seed("qzv_library", "library", library);
    Seed("qzv_library", "cut", library.substr(0, library.size() / 2));
}

// MIF files of every object kind the import takes, with the split switch
// off and on (the first byte), and with section counts beyond the file.
void MifSeeds()
{
    const std::string header = "Version 300\nCharset \"WindowsLatin1\"\nDelimiter \",\"\nCoordSys Earth Projection 1, 0\n"
                               "Columns 2\n  NAME Char(10)\n  LEN Float\nData\n\n";
    const std::string objects = "Point 10 20\n    Symbol (35,0,12)\nLine 0 0 10 10\n    Pen (1,2,0)\n"
                                "Pline 3\n0 0\n5 5\n10 0\n"
                                "Pline Multiple 2\n  2\n0 0\n1 1\n  3\n2 2\n3 3\n4 4\n    Pen (1,2,0)\n"
                                "Region 1\n  4\n0 0\n0 1\n1 1\n0 0\n    Brush (2,16777215,0)\n"
                                "Text \"abc\"\n    1 1 2 2\nNone\n";
    Seed("mif", "objects", '\0' + header + objects);
    Seed("mif", "split", '\1' + header + objects);
    Seed("mif", "huge", '\0' + header + "Region 2000000000\n  2\n1 1\n2 2\nPLine Multiple 2000000000\n  1\n1 1\n");
}

// Shapefile bytes: big-endian header and record heads, little-endian
// contents.
struct Shp {
    std::string b = std::string(100, '\0');
    Shp& Big(int32_t v)
    {
        for (int s = 24; s >= 0; s -= 8)
            b += char(uint8_t(uint32_t(v) >> s));
        return *this;
    }
    Shp& Le(int32_t v)
    {
        for (int s = 0; s <= 24; s += 8)
            b += char(uint8_t(uint32_t(v) >> s));
        return *this;
    }
    Shp& Dbl(double d)
    {
        const auto v = std::bit_cast<uint64_t>(d);
        for (int s = 0; s <= 56; s += 8)
            b += char(uint8_t(v >> s));
        return *this;
    }
    void Record(int32_t number, const Shp& content)
    {
        Big(number).Big(int32_t(content.b.size() - 100) / 2);
        b += content.b.substr(100);
    }
    // The header: file code, length in 16-bit words, version, shape type.
    std::string File(int32_t type) const
    {
        Shp h;
        h.b.clear();
        h.Big(9994).Big(0).Big(0).Big(0).Big(0).Big(0).Big(int32_t(b.size() / 2)).Le(1000).Le(type);
        h.b.resize(100, '\0');
        return h.b + b.substr(100);
    }
};

void ShapeSeeds()
{
    Shp points;
    points.Record(1, Shp().Le(1).Dbl(10).Dbl(20));
    points.Record(2, Shp().Le(0));
    Shp multi;
    multi.Le(8).Dbl(3).Dbl(4).Dbl(9).Dbl(9).Le(2).Dbl(5).Dbl(6).Dbl(3).Dbl(4);
    points.Record(3, multi);
    Seed("shape", "points", points.File(1));
    Shp lines;
    for (int n = 1; n <= 3; ++n) {
        Shp c;
        c.Le(3).Dbl(0).Dbl(0).Dbl(9).Dbl(9).Le(2).Le(n + 2).Le(0).Le(2);
        for (int k = 0; k < n + 2; ++k)
            c.Dbl(k).Dbl(k * n);
        lines.Record(n, c);
    }
    Shp z;
    z.Le(13).Dbl(0).Dbl(0).Dbl(1).Dbl(1).Le(1).Le(2).Le(0).Dbl(0).Dbl(0).Dbl(1).Dbl(1).Dbl(0).Dbl(5).Dbl(4).Dbl(6);
    lines.Record(4, z);
    Seed("shape", "lines", lines.File(3));
    const std::string cut = lines.File(3);
    Seed("shape", "cut", cut.substr(0, cut.size() - 20));
}

// Text exchange files in each of the target's settings (the first byte):
// tagged records with comments, a quoted delimited file with decimal
// commas, a headed block with its record count.
void TextExchangeSeeds()
{
    Seed("textexchange", "counted", std::string(1, '\0') + "T;K1;12.5\nT;K2;-3\n# comment\nT;K3;\n");
    Seed("textexchange", "quoted", std::string(1, '\1') + "T,\"K 1\",\"1.234,5\"\nT,\"K,2\",7\n");
    Seed("textexchange", "tagged", std::string(1, '\2') + "T\tK1\t1\nX\tnone\nT\t'K2'\t2e3\n");
    Seed("textexchange", "headed", std::string(1, '\3') + "[T 2]\nT;K1;1\nT;K2;2\n");
    Seed("textexchange", "separated", std::string(1, '\4') + "T  K1   12\nT  K2   13\n");
}

} // namespace

void zlxseeds::ReaderSeeds()
{
    ObjectDefSeeds();
    TypeTableSeeds();
    RasterSeeds();
    QzvTextSeeds();
    QzvLibrarySeeds();
    MifSeeds();
    ShapeSeeds();
    TextExchangeSeeds();
}
