// The values of MEROXA.OUT: one value line into the result entries, one
// time step of entries into a result table, and the last values into the
// elements' own fields.
#include "SOURCE/extcalc/MeroxaOutPriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cmath>
#include <cstdlib>

namespace {

// The next blank-separated number of the line from At on; false at the
// end of the line or at a token that is no finite number.
bool NextMeroxaValue(const char*& At, float& Value)
{
    while (*At == ' ' || *At == '\t')
        ++At;
    if (!*At)
        return false;
    char* end = nullptr;
    Value = std::strtof(At, &end);
    if (end == At || !std::isfinite(Value))
        return false;
    At = end;
    while (*At && *At != ' ' && *At != '\t')
        ++At;
    return true;
}

// The value of a line type into its member: pressures into C, inflows and
// flows into A, velocities into B.
void PutMeroxaValue(CMEROXAResult& R, int Type, float Value)
{
    if (Type == 1)
        R.ValC = Value;
    else if (Type == 4)
        R.ValB = Value;
    else
        R.ValA = Value;
}

// The field of a field-map entry in the table, 0 when it has none.
int16_t MeroxaFld(CKyxDbObj& Db, CFldMap& Map, int Entry)
{
    return Db.CheckFldRef(Map[Entry]);
}

// The values with a source in the file: A and the pressure (C) of nodes,
// A and the velocity (B) of pipes. A pipe's pressure loss and a node's
// velocity are not written.
void PutMeroxaValues(CKyxDbObj& Db, CFldMap& Map, const CMEROXAResult& R)
{
    if (const int16_t a = MeroxaFld(Db, Map, CFldMap::kFlow))
        Db.PutDouble(a, R.ValA);
    const bool node = R.ElemType == 1;
    const int entry = node ? CFldMap::kPress : CFldMap::kVm;
    if (const int16_t v = MeroxaFld(Db, Map, entry))
        Db.PutDouble(v, node ? R.ValC : R.ValB);
}

} // namespace

int ReadMEROXAOutLine(std::FILE* File, int Type, MEROXAResultList& Nodes, MEROXAResultList& Pipes, int Start)
{
    std::string line;
    if (!ReadMeroxaLine(File, line))
        return 0;
    MEROXAResultList& list = Type <= 2 ? Nodes : Pipes;
    const char* at = line.c_str();
    float time = 0;
    if (!NextMeroxaValue(at, time))
        return 0;
    int stored = 0;
    for (float value = 0; NextMeroxaValue(at, value); ++stored) {
        const size_t index = size_t(Start) + size_t(stored);
        if (Start < 0 || index >= list.size()) {
            AssertFailed(Type <= 2 ? "StartIndex + x - 1 < nodeRes.size()" : "StartIndex + x - 1 < pipeRes.size()",
                         __FILE__, __LINE__);
            return 0;
        }
        PutMeroxaValue(list[index], Type, value);
        list[index].Time = time;
    }
    return stored;
}

int StoreMEROXAStep(MEROXAResultList& List, uint16_t TableType)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(TableType) : nullptr;
    CKyxDbObj* db = mngr && mngr->HasDB() ? mngr->DB() : nullptr;
    if (List.empty())
        return 0;
    if (!db || !db->HasFile() || !mngr->mFldMap) {
        TraceMsg(0, "StoreMEROXAStep: the result table of type %d is not open\n", int(TableType));
        return -1;
    }
    CFldMap& map = *mngr->mFldMap;
    for (CMEROXAResult& r : List) {
        if (db->Append(0, 1) != 0)
            return -1;
        CClientID ref(r.theObj);
        if (ref.ReadWriteRec(db, &map, 1, 0) != 0)
            TraceMsg(0, "StoreMEROXAStep: the reference to element %ld is incomplete\n", long(r.ObjNo));
        (void)SetTimeFieldHHMM(db, map[CFldMap::kDateTime], r.Time, 0);
        PutMeroxaValues(*db, map, r);
        if (db->WriteNewRec() != 0) {
            TraceMsg(0, "StoreMEROXAStep: a record of the result table of type %d cannot be written\n",
                     int(TableType));
            return -1;
        }
        r.Times.insert(r.Time);
    }
    return 0;
}

int ApplyMEROXAFinal(MEROXAResultList& List)
{
    for (const CMEROXAResult& r : List) {
        if (!r.theObj) {
            AssertFailed("it->theObj", __FILE__, __LINE__);
            return -1;
        }
        CKyxObjArr* mngr = r.theObj->Manager();
        CKyxDbObj* db = r.theObj->DB();
        if (!db || !mngr || !mngr->mFldMap || r.theObj->GoToRec() != 0)
            return -1;
        PutMeroxaValues(*db, *mngr->mFldMap, r);
        if (r.theObj->FlushRec() != 0) {
            TraceMsg(0, "ApplyMEROXAFinal: the record of element %ld cannot be written\n", long(r.ObjNo));
            return -1;
        }
    }
    return 0;
}
