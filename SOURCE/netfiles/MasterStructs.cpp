// Master structures of the element tables: read from the medium's master
// tables, compared with a network's tables, and applied to them.
#include "SOURCE/netfiles/MasterStructs.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/DbfStructUpdate.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstdio>
#include <string>

namespace {

CElementDesc* DescOf(int Typ)
{
    return gElementMngr && gElementMngr->HasDesc(Typ) ? gElementMngr->Get(Typ) : nullptr;
}

// The master table of the type for the medium, found without a message.
std::string FindMaster(char Letter, uint16_t Typ, const CElementDesc& Desc)
{
    const char* master = Desc.Master();
    if (!master || !master[0])
        return {};
    char name[64];
    std::snprintf(name, sizeof name, "%s", master);
    std::string out;
    FindMediumMasterFile(Letter, name, out, Typ != GENMNGR ? 1 : 0);
    return out;
}

} // namespace

int ReadMasterStructs(char Letter)
{
    FreeMasterStructs();
    if (!gElementMngr)
        return 0;
    int count = 0;
    for (int typ = 1; typ <= gElementMngr->Count(); ++typ) {
        CElementDesc* desc = DescOf(typ);
        if (!desc || !desc->HasRecords() || !desc->HasMasterFile())
            continue;
        const std::string path = FindMaster(Letter, uint16_t(typ), *desc);
        if (path.empty())
            continue;
        if (desc->MasterStruct()->Open(path.c_str(), 1) != 0) {
            TraceMsg(0, "ReadMasterStructs: master table \"%s\" can not be read\n", path.c_str());
            continue;
        }
        *desc->MasterRef() = desc->MasterStruct();
        ++count;
    }
    return count;
}

void FreeMasterStructs()
{
    if (!gElementMngr)
        return;
    for (int typ = 1; typ <= gElementMngr->Count(); ++typ) {
        CElementDesc* desc = DescOf(typ);
        if (!desc || !*desc->MasterRef())
            continue;
        *desc->MasterRef() = nullptr;
        desc->MasterStruct()->Close();
    }
}

int CompareWithMaster(uint16_t Typ, const std::filesystem::path& Path, int Write)
{
    CElementDesc* desc = DescOf(Typ);
    CDbObj* master = desc ? *desc->MasterRef() : nullptr;
    if (!master || !master->HasFile())
        return 0;
    const int r = UpdateDbfStructure(Path.c_str(), master->Dbf(), Typ, Write);
    if (Write && r < 0)
        TraceMsg(0, "CompareWithMaster: \"%s\" not updated to its master's structure\n", Path.c_str());
    return r;
}
