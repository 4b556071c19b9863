// Fuzz target: a configuration file, read as the program reads ZOLVEX.INI.
// A read that fails must leave every option variable as it was.
//
// Every input starts from the option variables' defaults. Setting them from
// their default texts and taking a snapshot of all of them each cost as
// much as reading a small file, so both are done only after a read that
// succeeded (a read that failed left the variables as they were, which is
// what is checked). Variables without a default keep what the last read
// gave them, so the snapshot is taken again after setting the defaults.
#include "fuzz/FuzzHarness.h"

#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/OptionVarTable.h"

#include <vector>

namespace {

std::vector<unsigned char> sBefore;
bool sVariablesChanged = false;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    InitOptionVariables();
    sBefore = SaveVarSnapshot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::filesystem::path file = zlxfuzz::Scratch() / "ZOLVEX.INI";
    zlxfuzz::WriteFile(file, zlxfuzz::Bytes(Data, Size));
    if (sVariablesChanged) {
        InitOptionVariables();
        sBefore = SaveVarSnapshot();
    }
    const int r = ReadWriteConfigFile(file, 0, nullptr, 1);
    sVariablesChanged = r == KNF_OK;
    if (r != KNF_OK && SaveVarSnapshot() != sBefore)
        zlxfuzz::Finding("a configuration file that was not read changed option variables");
    zlxfuzz::TrimTrace();
    return 0;
}
