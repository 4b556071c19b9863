// Fuzz target: the main program's exchange file for the electrical program,
// read as "qzv32 ZLXCSV_01" reads it. A file that is not read whole leaves
// no element in the network, and every node number an element end carries
// lies within the node list that was built.
#include "fuzz/FuzzHarness.h"

#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    const std::filesystem::path file = zlxfuzz::Scratch() / "qzv" / "QZVData.csv";
    std::filesystem::create_directories(file.parent_path());
    zlxfuzz::WriteFile(file, zlxfuzz::Bytes(Data, Size));
    GlobalDaten = {};
    GlobalDaten.BatchModus = 1;
    BatchEinstellungenZuruecksetzen();
    TListPlan plan;
    const bool gelesen = plan.NEReadTXT_Zolvex_CSV(file);
    if (!gelesen && plan.Count() != 0)
        zlxfuzz::Finding("an exchange file that was not read left elements in the network");
    for (int32_t i = 0; i < plan.Count(); ++i) {
        const TBetriebsmittel& e = *plan.GetBM(i);
        for (int32_t nr : {e.KnotenNrA, e.KnotenNrB, e.KnotenNrC})
            if (nr < 0 || (nr > AnzahlKnoten && AnzahlKnoten > 0))
                zlxfuzz::Finding("an element end carries a node number outside the node list");
    }
    return 0;
}
