// Fuzz target: the network graphic file X<name>.BIN, read as a network open
// reads it (the counts first, then everything). What was read is written
// back, and the file written must read back.
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzNetwork.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::FuzzNetwork();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    CNetzManager& netz = zlxfuzz::FuzzNetwork();
    zlxfuzz::ClearGraphicObjects(netz);
    const std::filesystem::path path = netz.NetFilePath(GRAFFILEMNGR);
    zlxfuzz::WriteFile(path, zlxfuzz::Bytes(Data, Size));
    gGrafFileNewer = 0;
    if (netz.ReadWriteGrafFile(path, 3) == 0 && netz.ReadWriteGrafFile(path, 0) == 0 && !gGrafFileNewer &&
        netz.ReadWriteGrafFile(path, 1) == 0) {
        zlxfuzz::ClearGraphicObjects(netz);
        if (netz.ReadWriteGrafFile(path, 0) != 0)
            zlxfuzz::Finding("a graphic file written by the program does not read back");
    }
    zlxfuzz::RemoveDamagedCopies(path);
    zlxfuzz::TrimTrace();
    return 0;
}
