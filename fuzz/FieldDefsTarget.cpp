// Fuzz target: the field definitions file FIELDDEF.INI of the master
// directory, loaded into the program's element types as the start-up loads
// it; the same bytes serve as the field long-text file.
#include "fuzz/FuzzHarness.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/FldDefsFile.h"

namespace {

// The names of the definitions file and the long-text file.
constexpr int kTxtDefsFile = 111;
constexpr int kTxtLongTextFile = 112;

CElementMngr& Types()
{
    static CElementMngr types{AllElementTypes{}};
    return types;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    gApplSetup.MASTERDir = zlxfuzz::Scratch() / "master";
    std::filesystem::create_directories(gApplSetup.MASTERDir);
    gElementMngr = &Types();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view bytes = zlxfuzz::Bytes(Data, Size);
    zlxfuzz::WriteFile(gApplSetup.MASTERDir / GetStr1(kTxtDefsFile), bytes);
    zlxfuzz::WriteFile(gApplSetup.MASTERDir / GetStr1(kTxtLongTextFile), bytes);
    (void)LoadFieldDefinitions(&Types());
    zlxfuzz::TrimTrace();
    return 0;
}
