// Fuzz target: a configuration file, read as the program reads ZOLVEX.INI.
// A read that fails must leave every option variable as it was.
#include "fuzz/FuzzHarness.h"

#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/OptionVarTable.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    InitOptionVariables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    const std::filesystem::path file = zlxfuzz::Scratch() / "ZOLVEX.INI";
    zlxfuzz::WriteFile(file, zlxfuzz::Bytes(Data, Size));
    InitOptionVariables();
    const std::vector<unsigned char> before = SaveVarSnapshot();
    const int r = ReadWriteConfigFile(file, 0, nullptr, 1);
    if (r != KNF_OK && SaveVarSnapshot() != before)
        zlxfuzz::Finding("a configuration file that was not read changed option variables");
    zlxfuzz::TrimTrace();
    return 0;
}
