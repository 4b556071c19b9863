// Appending an archive table's rows to an element table: each source row
// becomes a new record whose columns are taken over by name.
#include "SOURCE/imex/ArchiveAppend.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/imex/ArchiveStepRows.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kTxtAppending = 3738;

CDbObj* OpenTypeTable(uint16_t typ)
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(typ) : nullptr;
    CDbObj* db = arr && arr->HasDB() ? arr->DB() : nullptr;
    return db && db->HasFile() ? db : nullptr;
}

} // namespace

int AppendTableToNet(CDbObj* source, uint16_t typ)
{
    CDbObj* netDB = OpenTypeTable(typ);
    if (!source || !source->HasFile() || !netDB) {
        AssertFailed("netDB && source", __FILE__, __LINE__);
        return -1;
    }
    std::vector<FldMatch> match(size_t(netDB->FldCount()) + 1);
    if (netDB->MatchFlds(source, match.data(), nullptr, nullptr) != 0)
        return -1;
    CFldRef messPunkt("MESSPUNKT");
    const bool hasMessPunkt = source->CheckFldRef(messPunkt) > 0;
    const int32_t count = source->RecCount();
    for (int32_t r = 0; r < count; ++r) {
        (void)StatusProgress(100, 0, r, count, GetStr1(kTxtAppending), long(r + 1), long(count), source->FileName());
        if (netDB->Append(0, 1) != 0) {
            AssertFailed("! netDB->Append(0, 1)", __FILE__, __LINE__);
            return -5;
        }
        (void)source->ReadRec(r);
        if (netDB->CopyRecByNames(source, match.data(), 1, 0) != 0)
            return -5;
        if (!hasMessPunkt)
            LinkMeasurePoint(source, netDB, nullptr);
        if (netDB->WriteNewRec() != 0) {
            AssertFailed("! netDB->WriteNewRec()", __FILE__, __LINE__);
            return -6;
        }
    }
    return 0;
}

int LinkMeasurePoint(CDbObj* source, CDbObj* table, CFldMap*)
{
    if (!source || !table || !source->HasFile() || !table->HasFile())
        return 0;
    const int16_t column = table->FldNo("MESSPUNKT");
    if (!column)
        return 0;
    // A reference that names another type is not a measuring point, even
    // when its number would fit one.
    if (const int16_t typ = source->FldNo("CLIENTTYP")) {
        const int32_t named = source->GetLong(typ);
        if (named != 0 && named != MEASUREPOINTSMNGR)
            return 0;
    }
    CGraficObjwDB* point = ArchiveRowObject(source, MEASUREPOINTSMNGR);
    if (!point)
        return 0;
    char name[256] = {};
    CFldRef nameRef("MESSPUNKT", point->DB());
    point->GetStr(nameRef, name);
    if (name[std::strspn(name, " ")] == '\0')
        return 0;
    table->PutText(column, name);
    return 1;
}
