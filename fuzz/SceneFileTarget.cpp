// Fuzz target: the scenario file X<name>.SCN of an open network, read as
// the open reads it: the blocks of every type, each into its table's
// scenario values. What was read is written back, and the file written
// must read back.
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzNetwork.h"

#include "SOURCE/netmodel/NetzManager.h"

#include <system_error>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::FuzzNetwork();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    CNetzManager& netz = zlxfuzz::FuzzNetwork();
    const std::filesystem::path path = ScenesFilePath(netz);
    zlxfuzz::WriteFile(path, zlxfuzz::Bytes(Data, Size));
    if (netz.ReadWriteScenes(0, nullptr, 0) == 0) {
        netz.mScenesModified = 1;
        if (netz.ReadWriteScenes(1, nullptr, 0) == 0 && netz.ReadWriteScenes(0, nullptr, 0) != 0)
            zlxfuzz::Finding("a scenario file written by the program does not read back");
    }
    zlxfuzz::RemoveDamagedCopies(path);
    zlxfuzz::TrimTrace();
    return 0;
}
