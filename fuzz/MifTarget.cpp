// Fuzz target: the MapInfo import's MIF file, read object by object beside
// a MID file of one value line per record into receiving pipes with their
// bend table (the in-memory tables of the import tests). Whatever the file
// counts, reading stays within what it holds (the run's memory limit), and
// every record ends with a code.
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzImport.h"

#include "SOURCE/edit/OpMode.h"
#include "SOURCE/imex/MapInfoExchange.h"
#include "tests/imex/MemTables.h"

#include <memory>
#include <vector>

namespace {

constexpr int kRecords = 16;
// The table record's type byte and the split switch of the exchange.
constexpr size_t kTypeAt = 36;
constexpr size_t kSplitAt = 592;

std::string MidLines()
{
    std::string mid;
    for (int i = 0; i < kRecords; ++i)
        mid += "\"A" + std::to_string(i) + "\",1.5\n";
    return mid;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    zlxfuzz::InstallImportTypes();
    zlxfuzz::WriteFile(zlxfuzz::Scratch() / "in.MID", MidLines());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // The first byte sets the split switch (a section per pipe).
    if (Size < 1)
        return 0;
    zlxfuzz::WriteFile(zlxfuzz::Scratch() / "in.MIF", zlxfuzz::Bytes(Data + 1, Size - 1));
    std::vector<unsigned char> desc(8192, 0);
    desc[kSplitAt] = Data[0] & 1;
    std::vector<unsigned char> rec(2934, 0);
    rec[kTypeAt] = static_cast<unsigned char>(zlxfuzz::kImportPipes);
    CMapInfoNetWork net(desc.data());
    net.SetDir(zlxfuzz::Scratch().c_str());
    net.SetFileName("in.MIF");
    auto* table = new CMapInfoTable(rec.data(), nullptr);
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
