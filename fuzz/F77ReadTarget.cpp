// Fuzz target: a text file read by the solver's run time as the solver and
// the drawing-exchange code read theirs: record by record with fixed
// formats (every edit descriptor), free-form with list-directed READs of
// every item kind, as one text, and line by line and block by block through
// a buffered file handle. Damaged data must end in a status code; an
// internal error (a fatal run-time error) is a finding.
#include "fuzz/FuzzHarness.h"

#include "calc/CCALC/BufFile.h"
#include "calc/CCALC/F77Read.h"
#include "calc/CCALC/F77Strings.h"
#include "calc/CCALC/F77Units.h"

#include <string>

namespace {

constexpr int kUnit = 21;

// The formats and the items each fills.
struct Statement {
    const char* format;
    const char* items;
};

const Statement kStatements[] = {
    {"(F10.2,I5,L3,A8,G12.4)", "%lf %d %t %s %f"},
    {"(BZ,2P,E12.3,Z8,O6,D10.2)", "%lf %d %hd %lf"},
    {"(A)", "%s"},
    {"(T5,I3,2X,D10.2,TL4,A2,TR1,Q)", "%d %lf %s %d"},
    {"(-1P,2(F6.1,1X),A4,I2/I4)", "%Alf %AS %d %hd"},
    {"(2F5.1,I3,L2)", "%lz %c %T"},
};

void Formatted(const std::string& path, size_t size)
{
    if (f_open(kUnit, path.c_str(), "OLD", "FORMATTED", "SEQUENTIAL", 0) != 1)
        zlxfuzz::Finding("the scratch file does not open as a unit");
    int32_t i = 0;
    int16_t h = 0;
    double r[2] = {};
    float f = 0;
    std::complex<double> z;
    char c = 0;
    uint8_t t = 0;
    char text[9];
    char names[1][5];
    for (size_t k = 0; k <= size + 2 && FcrtUnitTable[kUnit].err != -1; ++k) {
        const Statement& s = kStatements[k % std::size(kStatements)];
        f_seqreadinit(kUnit, s.format);
        switch (k % std::size(kStatements)) {
        case 0: readfmt(kUnit, s.items, &r[0], &i, &h, text, &f); break;
        case 1: readfmt(kUnit, s.items, &r[0], &i, &h, &r[1]); break;
        case 2: readfmt(kUnit, s.items, text); break;
        case 3: readfmt(kUnit, s.items, &i, &r[0], text, &i); break;
        case 4: readfmt(kUnit, s.items, 2, r, 1, names, 5, &i, &h); break;
        default: readfmt(kUnit, s.items, &z, &c, &t); break;
        }
    }
    f_close(kUnit, "KEEP");
}

void ListDirected(const std::string& path, size_t size, std::string_view bytes)
{
    std::FILE* in = std::fopen(path.c_str(), "r");
    if (!in)
        zlxfuzz::Finding("the scratch file does not open");
    int32_t i[4] = {};
    double r = 0;
    std::complex<float> z;
    int16_t l = 0;
    uint8_t b = 0;
    char c = 0;
    char text[12];
    char names[3][6];
    for (size_t k = 0; k <= size + 2 && f_ldstatus() != -1; ++k) {
        f_ldread(in, "%d %lf %s %t", &i[0], &r, text, &l);
        f_ldread(in, "%+ %b %c %z %Ad %AS", &b, &c, &z, 3, &i[1], 3, names, 6);
    }
    std::fclose(in);
    const std::string copy(bytes);
    std::complex<double> pair;
    f_ldreadstr(copy.c_str(), "%d %lf %s %t %lz", &i[0], &r, text, &l, &pair);
    std::string record(bytes.substr(0, 300));
    record.reserve(record.size() + 1);
    f_intread(record.data(), static_cast<int32_t>(record.size()), "(F8.3,I4,A5,L2)");
    readfmt(INTERNAL_UNIT, "%lf %d %s %t", &r, &i[0], text, &l);
}

void Buffered(const std::string& path)
{
    BufFile* h = bf_open(path.c_str(), "rb");
    if (!h)
        zlxfuzz::Finding("the scratch file does not open buffered");
    char line[40];
    while (bf_gets(line, sizeof line, h)) {
    }
    bf_seek(h, 3, SEEK_SET);
    char block[7];
    while (bf_read(block, sizeof block, 1, h) == 1) {
    }
    bf_close(h);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view bytes = zlxfuzz::Bytes(Data, Size);
    const std::string path = (zlxfuzz::Scratch() / "input.txt").string();
    zlxfuzz::WriteFile(path, bytes);
    Formatted(path, Size);
    ListDirected(path, Size, bytes);
    Buffered(path);
    zlxfuzz::TrimTrace();
    return 0;
}
