// Fuzz target: a table with its memo file, read as a network open reads its
// element tables: record by record, with and without the read-ahead, every
// field as text, number and memo, and once more into full field caches.
//
// Input: the table's byte count (4 bytes, little-endian), the table's
// bytes, then the memo file's bytes.
#include "fuzz/FuzzHarness.h"

#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CVirtualDb.h"

#include <algorithm>

namespace {

struct TableInput {
    std::string_view Table;
    std::string_view Memo;
};

TableInput Split(std::string_view bytes)
{
    if (bytes.size() < 4)
        return {bytes, {}};
    const size_t n = size_t(uint8_t(bytes[0])) | size_t(uint8_t(bytes[1])) << 8 |
                     size_t(uint8_t(bytes[2])) << 16 | size_t(uint8_t(bytes[3])) << 24;
    bytes.remove_prefix(4);
    const size_t table = std::min(n, bytes.size());
    return {bytes.substr(0, table), bytes.substr(table)};
}

void ReadFields(CDbObj& db)
{
    char text[256];
    for (int16_t f = 1; f <= db.FldCount(); ++f) {
        db.GetText(f, text);
        db.GetDouble(f);
        db.GetLong(f);
    }
    db.GetDel();
}

void ReadAll(CDbObj& db, int bigRead)
{
    if (bigRead)
        db.StartBigRead(0);
    const int32_t count = db.RecCount();
    for (int32_t r = 0; r < count; ++r) {
        db.ReadRec(r);
        ReadFields(db);
    }
    if (bigRead)
        db.EndBigRead();
}

void ReadIntoCaches(const std::string& path)
{
    CVirtualDb db;
    if (db.Open(path.c_str(), 1) != 0)
        return;
    if (db.SetCachingMode(CACHE_FULL, 0) == 0 && db.InitCaches() == 0) {
        for (int32_t r = 0; r < db.RecCount(); ++r) {
            db.ReadRec(r);
            db.RecToCaches(nullptr);
        }
        for (int32_t r = 0; r < db.RecCount(); ++r) {
            db.ReadRec(r);
            ReadFields(db);
        }
    }
    db.Close();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    const TableInput input = Split(zlxfuzz::Bytes(Data, Size));
    const std::string path = (zlxfuzz::Scratch() / "FUZZ.DBF").string();
    zlxfuzz::WriteFile(path, input.Table);
    zlxfuzz::WriteFile(zlxfuzz::Scratch() / "FUZZ.DBT", input.Memo);
    {
        CDbObj db;
        if (db.Open(path.c_str(), 1) == 0) {
            ReadAll(db, 0);
            ReadAll(db, 1);
            db.Close();
        }
    }
    ReadIntoCaches(path);
    zlxfuzz::TrimTrace();
    return 0;
}
