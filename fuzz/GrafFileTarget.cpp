// Fuzz target: the network graphic file X<name>.BIN, read as a network open
// reads it: the counts first, then (after the types kept in tables are
// loaded from them again) everything. What was read is written back, and
// the file written must read back. A read that fails leaves no object of
// the graphic-file types, as the network open drops them then; after every
// read each type holds the objects it counts.
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzNetwork.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <filesystem>

namespace {

bool Read(CNetzManager& netz, const std::filesystem::path& path, int mode)
{
    const bool read = netz.ReadWriteGrafFile(path, mode) == 0;
    if (!read)
        zlxfuzz::ClearGraphicObjects(netz);
    return read;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::FuzzNetwork();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    CNetzManager& netz = zlxfuzz::FuzzNetwork();
    zlxfuzz::ClearGraphicObjects(netz);
    const std::vector<int32_t> tableCounts = zlxfuzz::TableCounts(netz);
    const std::filesystem::path path = netz.NetFilePath(GRAFFILEMNGR);
    zlxfuzz::WriteFile(path, zlxfuzz::Bytes(Data, Size));
    gGrafFileNewer = 0;
    const bool counted = Read(netz, path, 3);
    zlxfuzz::RestoreTableCounts(netz, tableCounts);
    if (counted && Read(netz, path, 0) && !gGrafFileNewer && netz.ReadWriteGrafFile(path, 1) == 0) {
        zlxfuzz::ClearGraphicObjects(netz);
        if (!Read(netz, path, 0))
            zlxfuzz::Finding("a graphic file written by the program does not read back");
    }
    zlxfuzz::CheckObjectCounts(netz);
    zlxfuzz::RestoreTableCounts(netz, tableCounts);
    zlxfuzz::RemoveDamagedCopies(path);
    zlxfuzz::TrimTrace();
    return 0;
}
