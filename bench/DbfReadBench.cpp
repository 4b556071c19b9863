// dbf_read_bench: reads a large table once through the table object with
// read-ahead (every field as the program reads it: texts, numbers, day
// numbers) and once through shapelib's plain reader (every field as a
// string, number fields as doubles), checks that both give the same
// values, and prints the best and median time of each over several runs.
//
//     dbf_read_bench <directory> [records] [runs]
//
// The table (40 fields: 16 C, 16 N, 4 D, 4 L; some numbers and dates left
// empty) is written by shapelib into <directory>/bench.dbf when it is not
// there with the requested record count. Both readers run on the same file
// after it has been read once, so the file system cache holds it.
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/Dbf.h"

#include <shapefil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kText = 16, kNum = 16, kDate = 4, kLogic = 4;
constexpr int kFields = kText + kNum + kDate + kLogic;
constexpr int kTextWidth = 26, kNumWidth = 12, kNumDec = 3;

char TypeOf(int field) // field counted from 0
{
    if (field < kText)
        return 'C';
    if (field < kText + kNum)
        return 'N';
    return field < kText + kNum + kDate ? 'D' : 'L';
}

// A fixed pseudo-random sequence, so every run writes the same table.
struct Lcg {
    uint64_t state = 0x2545F4914F6CDD1Dull;
    uint32_t Next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    }
};

bool TableReady(const std::string& path, int records)
{
    DBFHandle h = DBFOpen(path.c_str(), "rb");
    if (!h)
        return false;
    const bool ready = DBFGetRecordCount(h) == records && DBFGetFieldCount(h) == kFields;
    DBFClose(h);
    return ready;
}

bool WriteTable(const std::string& path, int records)
{
    DBFHandle h = DBFCreate(path.c_str());
    if (!h)
        return false;
    for (int f = 0; f < kFields; ++f) {
        const std::string name = std::string(1, TypeOf(f)) + "FIELD" + std::to_string(f);
        const char t = TypeOf(f);
        const DBFFieldType type = t == 'C' ? FTString : t == 'N' ? FTDouble : t == 'D' ? FTDate : FTLogical;
        const int width = t == 'C' ? kTextWidth : t == 'N' ? kNumWidth : t == 'D' ? 8 : 1;
        if (DBFAddField(h, name.c_str(), type, width, t == 'N' ? kNumDec : 0) < 0)
            return false;
    }
    Lcg rng;
    static const char* const kWords[] = {"Rohr", "Knoten", "Schieber", "Pumpe", "Hydrant", "Verbraucher",
                                         "Strasse", "Nord", "Süd", "West", "Ost", "Behälter"};
    char text[64];
    bool ok = true;
    for (int r = 0; r < records && ok; ++r) {
        for (int f = 0; f < kFields && ok; ++f) {
            const uint32_t v = rng.Next();
            switch (TypeOf(f)) {
            case 'C':
                // At most the field's width: shapelib refuses to cut.
                std::snprintf(text, kTextWidth + 1, "%s %s %u", kWords[v % 12], kWords[(v >> 8) % 12], v % 100000);
                ok = DBFWriteStringAttribute(h, r, f, text);
                break;
            case 'N':
                if (v % 17 == 0)
                    ok = DBFWriteNULLAttribute(h, r, f);
                else
                    ok = DBFWriteDoubleAttribute(h, r, f, (double(v % 20000000) - 10000000.0) / 1000.0);
                break;
            case 'D':
                // Dates go in as their eight characters (shapelib's string
                // writer formats D fields as numbers); some stay empty.
                if (v % 13 == 0)
                    std::snprintf(text, sizeof text, "        ");
                else
                    std::snprintf(text, sizeof text, "%04u%02u%02u", 1950 + v % 80, 1 + (v >> 8) % 12,
                                  1 + (v >> 12) % 28);
                ok = DBFWriteAttributeDirectly(h, r, f, text);
                break;
            default: ok = DBFWriteLogicalAttribute(h, r, f, v % 2 ? 'T' : 'F'); break;
            }
        }
    }
    DBFClose(h);
    return ok;
}

void WarmCache(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buf(1 << 20);
    while (in.read(buf.data(), std::streamsize(buf.size())) || in.gcount() > 0) {
    }
}

// What a pass saw: sums that both readers must agree on.
struct Sums {
    double numbers = 0.0;
    uint64_t textBytes = 0;
    int64_t days = 0;
    uint64_t trues = 0;
};

bool EngineRead(const std::string& path, Sums& s)
{
    CDbObj db;
    if (db.Open(path.c_str(), 1) != 0)
        return false;
    db.StartBigRead(0);
    char text[256];
    const int32_t n = db.RecCount();
    for (int32_t r = 0; r < n; ++r) {
        (void)db.ReadRec(r);
        for (int16_t f = 1; f <= kFields; ++f) {
            switch (TypeOf(f - 1)) {
            case 'C': s.textBytes += std::strlen(db.GetText(f, text)); break;
            case 'N': s.numbers += db.GetDouble(f); break;
            case 'D': s.days += db.GetLong(f); break;
            default: s.trues += *db.GetText(f, text) == 'T' ? 1 : 0; break;
            }
        }
    }
    db.EndBigRead();
    db.Close();
    return true;
}

// shapelib gives dates as text; the day number is taken as the engine's
// date conversion gives it, outside the timed loop.
bool ShapelibRead(const std::string& path, Sums& s, std::vector<std::string>* dates)
{
    DBFHandle h = DBFOpen(path.c_str(), "rb");
    if (!h)
        return false;
    const int n = DBFGetRecordCount(h);
    for (int r = 0; r < n; ++r) {
        for (int f = 0; f < kFields; ++f) {
            switch (TypeOf(f)) {
            case 'N': s.numbers += DBFReadDoubleAttribute(h, r, f); break;
            case 'C': s.textBytes += std::strlen(DBFReadStringAttribute(h, r, f)); break;
            case 'D': {
                const char* date = DBFReadStringAttribute(h, r, f);
                if (dates)
                    dates->emplace_back(date);
                break;
            }
            default: s.trues += *DBFReadStringAttribute(h, r, f) == 'T' ? 1 : 0; break;
            }
        }
    }
    DBFClose(h);
    return true;
}

// Every value once more, side by side, untimed.
int CompareValues(const std::string& path)
{
    DBFHandle h = DBFOpen(path.c_str(), "rb");
    CDbObj db;
    if (!h || db.Open(path.c_str(), 1) != 0)
        return -1;
    db.StartBigRead(0);
    int differ = 0;
    char text[256];
    for (int r = 0; r < db.RecCount(); ++r) {
        (void)db.ReadRec(r);
        for (int f = 0; f < kFields; ++f) {
            const int16_t no = int16_t(f + 1);
            bool same = true;
            switch (TypeOf(f)) {
            case 'N': same = db.GetDouble(no) == DBFReadDoubleAttribute(h, r, f); break;
            case 'D': {
                char date[16];
                same = std::strcmp(dbfdatestr(db.GetLong(no), date), DBFReadStringAttribute(h, r, f)) == 0;
                break;
            }
            default: same = std::strcmp(db.GetText(no, text), DBFReadStringAttribute(h, r, f)) == 0; break;
            }
            if (!same && ++differ <= 5)
                std::fprintf(stderr, "record %d field %d: the readers differ\n", r, f + 1);
        }
    }
    db.EndBigRead();
    db.Close();
    DBFClose(h);
    return differ;
}

struct Times {
    std::vector<double> seconds;
    double Best() const { return *std::min_element(seconds.begin(), seconds.end()); }
    double Median() const
    {
        std::vector<double> s = seconds;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
};

template <typename F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: dbf_read_bench <directory> [records] [runs]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const int records = argc > 2 ? std::atoi(argv[2]) : 200000;
    const int runs = std::max(1, argc > 3 ? std::atoi(argv[3]) : 5);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "bench.dbf").string();
    if (!TableReady(path, records)) {
        std::printf("writing %s (%d records) with shapelib\n", path.c_str(), records);
        if (!WriteTable(path, records)) {
            std::fprintf(stderr, "dbf_read_bench: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    WarmCache(path);
    const int differ = CompareValues(path);
    if (differ != 0) {
        std::fprintf(stderr, "dbf_read_bench: %d values differ between the readers\n", differ);
        return 1;
    }
    Times engine, shapelib;
    Sums a, b;
    for (int i = 0; i < runs; ++i) {
        a = Sums{};
        b = Sums{};
        bool ok = true;
        engine.seconds.push_back(Seconds([&] { ok = EngineRead(path, a) && ok; }));
        shapelib.seconds.push_back(Seconds([&] { ok = ShapelibRead(path, b, nullptr) && ok; }));
        if (!ok) {
            std::fprintf(stderr, "dbf_read_bench: cannot open %s\n", path.c_str());
            return 1;
        }
    }
    if (a.numbers != b.numbers || a.textBytes != b.textBytes || a.trues != b.trues) {
        std::fprintf(stderr, "dbf_read_bench: the readers' sums differ\n");
        return 1;
    }
    const double mb = double(std::filesystem::file_size(path)) / 1e6;
    std::printf("table: %d records, %d fields (%d C, %d N, %d D, %d L), %.1f MB; values agree\n", records, kFields,
                kText, kNum, kDate, kLogic, mb);
    std::printf("%-34s best %7.3f s  median %7.3f s  (%d runs)\n", "CDbObj with read-ahead:", engine.Best(),
                engine.Median(), runs);
    std::printf("%-34s best %7.3f s  median %7.3f s  (%d runs)\n", "shapelib DBFRead*Attribute:", shapelib.Best(),
                shapelib.Median(), runs);
    std::printf("engine / shapelib (best): %.2f\n", engine.Best() / shapelib.Best());
    return 0;
}
