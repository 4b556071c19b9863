// Fuzz target: the main program's network text file as the electrical
// program reads it. A file that is not read whole leaves no element in the
// network, and every node number an element end carries lies within the
// node list that was built.
#include "fuzz/FuzzHarness.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"

#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    GlobalDaten = {};
    GlobalDaten.BatchModus = 1;
    forms::ResetBoxes();
    const std::filesystem::path file = zlxfuzz::Scratch() / "qzv" / "zolvex.txt";
    std::filesystem::create_directories(file.parent_path());
    zlxfuzz::WriteFile(file, zlxfuzz::Bytes(Data, Size));
    TListPlan plan;
    if (!plan.NEReadTXT_ZOLVEX_TXT(file) && plan.Count() != 0)
        zlxfuzz::Finding("a network text that was not read left elements in the network");
    for (int32_t i = 0; i < plan.Count(); ++i) {
        const TBetriebsmittel& e = *plan.GetBM(i);
        for (int32_t nr : {e.KnotenNrA, e.KnotenNrB, e.KnotenNrC})
            if (nr < 0 || (nr > AnzahlKnoten && AnzahlKnoten > 0))
                zlxfuzz::Finding("an element end carries a node number outside the node list");
    }
    forms::ResetBoxes();
    return 0;
}
