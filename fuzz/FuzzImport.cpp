#include "fuzz/FuzzImport.h"

#include "SOURCE/edit/OpMode.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "tests/imex/MemTables.h"
#include "tests/objects/TableTypes.h"

#include <memory>

void zlxfuzz::InstallImportTypes()
{
    static const auto types = [] {
        auto t = std::make_unique<CElementMngr>();
        t->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        t->Add(-1, zlxtest::TableType("NODE", 1001, 'K', 0, 0, 1));
        t->Add(-1, zlxtest::TableType("PIPE", 1002, 'S', 0, 0, kImportPipes));
        t->Add(-1, zlxtest::TableType("BEND", 1010, 'N', 0, 0, kImportBends));
        t->Get(kImportPipes)->AddParent(kImportBends, 0);
        return t;
    }();
    gElementMngr = types.get();
}

zlxtest::MemTable* zlxfuzz::PipeReceiver(zlxtest::MemNet& Net, int Records)
{
    zlxtest::MemTable* t = Net.Add(kImportPipes, "recv");
    for (const char* f : {"XRECHTS", "YHOCH", "XRECHTS2", "YHOCH2", "ANFNAM", "ENDNAM", "ZOLVEXID", "LINEWIDTH"})
        t->Add(f, f);
    t->mRecs.resize(size_t(Records));
    zlxtest::MemTable* bends = Net.Add(kImportBends, "bends");
    for (const char* f : {"ANFNAM", "ENDNAM", "CLIENTID", "SNUM", "KNICKNO", "XRECHTS", "YHOCH"})
        bends->Add(f, f);
    bends->SetOpen(1);
    return t;
}
