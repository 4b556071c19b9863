// Fuzz target: the shapefile import's main file (.SHP), read shape by shape
// beside an attribute file of sixteen records into receiving pipes with
// their bend table (the in-memory tables of the import tests). Whatever
// the file's lengths and counts say, reading stays within the file and
// every record ends with a code.
#include "fuzz/FuzzHarness.h"

#include "SOURCE/edit/OpMode.h"
#include "SOURCE/imex/ShapeImport.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "tests/imex/MemTables.h"
#include "tests/objects/TableTypes.h"

#include <memory>
#include <vector>

namespace {

constexpr short kNodes = 1;
constexpr short kPipes = 2;
constexpr short kBends = 3;
constexpr int kRecords = 16;

CElementMngr& Types()
{
    static const auto types = [] {
        auto t = std::make_unique<CElementMngr>();
        t->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        t->Add(-1, zlxtest::TableType("NODE", 1001, 'K', 0, 0, kNodes));
        t->Add(-1, zlxtest::TableType("PIPE", 1002, 'S', 0, 0, kPipes));
        t->Add(-1, zlxtest::TableType("BEND", 1010, 'N', 0, 0, kBends));
        t->Get(kPipes)->AddParent(kBends, 0);
        return t;
    }();
    return *types;
}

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

zlxtest::MemTable* Receiver(zlxtest::MemNet& Net)
{
    zlxtest::MemTable* t = Net.Add(kPipes, "recv");
    for (const char* f : {"XRECHTS", "YHOCH", "XRECHTS2", "YHOCH2", "ANFNAM", "ENDNAM"})
        t->Add(f, f);
    t->mRecs.resize(kRecords);
    zlxtest::MemTable* bends = Net.Add(kBends, "bends");
    for (const char* f : {"ANFNAM", "ENDNAM", "CLIENTID", "SNUM", "KNICKNO", "XRECHTS", "YHOCH"})
        bends->Add(f, f);
    bends->SetOpen(1);
    return t;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    gElementMngr = &Types();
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
        zlxtest::MemTable* recv = Receiver(recvNet);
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
