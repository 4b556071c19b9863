// Fuzz target: the shapefile import's main file (.SHP), read shape by shape
// beside an attribute file of sixteen records into receiving pipes with
// their bend table (the in-memory tables of the import tests). Whatever
// the file's lengths and counts say, reading stays within the file and
// every record ends with a code.
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzImport.h"

#include "SOURCE/edit/OpMode.h"
#include "SOURCE/imex/ShapeImport.h"
#include "tests/imex/MemTables.h"

#include <memory>
#include <vector>

namespace {

constexpr int kRecords = 16;

std::string Le(uint32_t v, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += char(uint8_t(v >> (8 * i)));
    return s;
}

// A dBASE III file of kRecords records of one character field NAME.
std::string AttributeFile()
{
    constexpr int kLen = 10;
    std::string dbf = std::string("\x03\x7E\x0C\x1F", 4) + Le(kRecords, 4) + Le(32 + 32 + 1, 2) + Le(1 + kLen, 2);
    dbf.resize(32, '\0');
    std::string field = "NAME";
    field.resize(11, '\0');
    field += 'C';
    field += std::string(4, '\0');
    field += char(kLen);
    field.resize(32, '\0');
    dbf += field + '\r';
    for (int i = 0; i < kRecords; ++i) {
        std::string name = "R" + std::to_string(i + 1);
        name.resize(kLen, ' ');
        dbf += ' ' + name;
    }
    return dbf + '\x1A';
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    zlxfuzz::InstallImportTypes();
    zlxfuzz::WriteFile(zlxfuzz::Scratch() / "in.DBF", AttributeFile());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::WriteFile(zlxfuzz::Scratch() / "in.SHP", zlxfuzz::Bytes(Data, Size));
    std::vector<unsigned char> rec(2934, 0);
    zlxtest::MemNet net;
    net.SetDir(zlxfuzz::Scratch().c_str());
    net.SetFileName("in.DBF");
    auto* table = new CARCINFOTable(rec.data(), nullptr);
    net.AddTable(table);
    if (table->Open(1, nullptr) == 0) {
        zlxtest::MemNet recvNet;
        zlxtest::MemTable* recv = zlxfuzz::PipeReceiver(recvNet, kRecords);
        for (int i = 0; i < kRecords; ++i) {
            int pos[2] = {i, 0};
            int recvPos[2] = {i, 0};
            if (table->ReadRec(pos) != 0 || table->SenderRecDone(pos, recv, recvPos) != 0)
                break;
        }
        (void)table->Close();
    }
    zlxfuzz::TrimTrace();
    return 0;
}
