// Closing the catalogue tables: the kept dialogs and key caches of the
// definitions, and the tables of the element types the registry made for
// catalogue tables.
#include "SOURCE/catalogs/CloseTypeTables.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <filesystem>

namespace {

bool sReopening = false;

// The manager of Typ when it is a catalogue table's element type.
CKyxObjArr* TypeTableMngr(uint16_t Typ)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(Typ) : nullptr;
    if (!mngr || !mngr->Desc() || !mngr->Desc()->FileDesc() || !(mngr->Desc()->FileDesc()->mFlags & FILE_TYPETABLE))
        return nullptr;
    return mngr;
}

} // namespace

void CloseAllTypeTables()
{
    // No table editor opens catalogue files yet; each definition drops its
    // kept dialog and its key cache, so the next lookup reads the files as
    // they are now.
    for (CTypeTableDef* def : gTypeTableList)
        if (def)
            def->CloseDlog();
}

void CloseTypeTableDBs()
{
    if (!gNetzMngr)
        return;
    for (uint16_t t = 1; t <= gNetzMngr->mMaxObj; ++t)
        if (CKyxObjArr* mngr = TypeTableMngr(t); mngr && mngr->HasOwnTableFile())
            mngr->CloseDB();
}

int ReopenTypeTableDBs()
{
    CloseAllTypeTables();
    if (!gNetzMngr)
        return 0;
    int failed = 0;
    sReopening = true;
    for (uint16_t t = 1; t <= gNetzMngr->mMaxObj; ++t) {
        CKyxObjArr* mngr = TypeTableMngr(t);
        if (!mngr || mngr->HasOwnTableFile())
            continue;
        // A catalogue without a network copy is read from its master file.
        std::error_code ec;
        if (!std::filesystem::exists(gNetzMngr->NetFilePath(t), ec))
            continue;
        if (gNetzMngr->ReopenMngrTable(t) != 0) {
            TraceMsg(0, "Catalogue table of type %d (%s) cannot be opened\n", int(t), mngr->Name());
            ++failed;
        }
    }
    sReopening = false;
    return failed;
}

int TypeTableDBsReopening()
{
    return sReopening ? 1 : 0;
}
