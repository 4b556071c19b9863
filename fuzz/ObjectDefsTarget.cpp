// Fuzz target: the object and field definitions file DBSETUP.INI of the
// configuration directory, read as the start-up reads it. A file that is
// read writes back whole, and what was written reads again to the same
// definitions and fields.
#include "fuzz/FuzzHarness.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/ObjectDefs.h"

#include <vector>

namespace {

constexpr int kTxtDefsFile = 119;

std::vector<int> FieldCounts()
{
    std::vector<int> counts;
    for (int i = 0; i < gObjectDefList.Count(); ++i)
        counts.push_back(gObjectDefList.Def(i)->mFlds.Count());
    return counts;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    gApplSetup.CONFIGDir = zlxfuzz::Scratch() / "config";
    std::filesystem::create_directories(gApplSetup.CONFIGDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const auto file = gApplSetup.CONFIGDir / GetStr1(kTxtDefsFile);
    zlxfuzz::WriteFile(file, zlxfuzz::Bytes(Data, Size));
    gObjectDefList = {};
    if (ReadWriteObjectDefs(0) == 0 && gObjectDefList.Count() > 0) {
        const std::vector<int> read = FieldCounts();
        if (ReadWriteObjectDefs(1) != 0)
            zlxfuzz::Finding("definitions that were read cannot be written");
        gObjectDefList = {};
        if (ReadWriteObjectDefs(0) != 0 || FieldCounts() != read)
            zlxfuzz::Finding("written definitions do not read back the same");
    }
    gObjectDefList = {};
    zlxfuzz::TrimTrace();
    return 0;
}
