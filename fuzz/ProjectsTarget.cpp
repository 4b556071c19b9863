// Fuzz target: the project table O<name>.DBF, read into a project list as
// every network open reads it, then the hierarchy derived from it (parent
// chains, cycles, full names, the sorted list).
#include "fuzz/FuzzHarness.h"

#include "SOURCE/netfiles/ProjectMap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    const std::string path = (zlxfuzz::Scratch() / "OFUZZ.DBF").string();
    zlxfuzz::WriteFile(path, zlxfuzz::Bytes(Data, Size));
    CProjectMap map;
    if (map.ReadWrite(0, path.c_str()) != 0)
        zlxfuzz::Finding("reading a project table reported a failure");
    map.UpdateStati(1000, 0);
    CSortedProjects sorted;
    map.GetSorted(sorted);
    for (const auto& entry : map.Projects())
        (void)map.ParentStati(entry.second);
    zlxfuzz::TrimTrace();
    return 0;
}
