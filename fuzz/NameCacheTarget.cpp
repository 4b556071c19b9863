// Fuzz target: the control rules' name cache in the network's list file.
#include "fuzz/FuzzHarness.h"

#include "SOURCE/netmodel/NameHash.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    const auto path = zlxfuzz::Scratch() / "NFUZZ.LST";
    zlxfuzz::WriteFile(path, zlxfuzz::Bytes(Data, Size));
    CAVLSet set;
    if (ReadWriteAVLFile(set, 0, path) == 0 && set.size() > 32767)
        zlxfuzz::Finding("more names read than the count can hold");
    zlxfuzz::TrimTrace();
    return 0;
}
