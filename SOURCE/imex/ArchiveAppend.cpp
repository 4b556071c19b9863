// Appending an archive table's rows to an element table: each source row
// becomes a new record whose columns are taken over by name.
#include "SOURCE/imex/ArchiveAppend.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"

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

int LinkMeasurePoint(CDbObj*, CDbObj*, CFldMap*)
{
    TraceMsg(2, "LinkMeasurePoint: measuring points cannot be looked up by client reference yet: "
                "the record keeps its MESSPUNKT as read\n");
    return 0;
}
