// Fuzz target: the general-parameter table G<name>.DBF, read into the
// network's parameter record as a network open reads it (its first record).
#include "fuzz/FuzzHarness.h"

#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    const std::string path = (zlxfuzz::Scratch() / "GFUZZ.DBF").string();
    zlxfuzz::WriteFile(path, zlxfuzz::Bytes(Data, Size));
    CKyxDbObj table;
    if (table.Open(path.c_str(), 1) == 0) {
        table.ReadRec(0);
        auto gen = std::make_unique<GenFileParams>();
        ReadGenFileParams(table, *gen, "FUZZ");
        table.Close();
    }
    zlxfuzz::TrimTrace();
    return 0;
}
