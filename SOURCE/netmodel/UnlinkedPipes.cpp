#include "SOURCE/netmodel/UnlinkedPipes.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <string>

namespace {

constexpr int kTxtUnlinkedPipes = 9647;
// How many pipes the message names.
constexpr int kNamedPipes = 5;

std::string Field(CStrObj* pipe, int16_t col)
{
    char text[256] = {};
    if (col <= 0)
        return {};
    std::string value = pipe->GetStr(col, text);
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
}

// One end's columns: an end is left unlinked by its name alone when the
// record names a node but stores no node number for it (a wrong number is
// reported by the reference check while reading).
struct NameOnlyEnd {
    int16_t nameCol;
    int16_t numberCol;

    bool Unlinked(CStrObj* pipe, const CKnoLink& link) const
    {
        return !link.IsLinked() && !Field(pipe, nameCol).empty() &&
               (numberCol <= 0 || pipe->GetLong(numberCol) == 0);
    }
};

} // namespace

int ReportUnlinkedPipes(CNetzManager& net)
{
    CKyxObjArr* pipes = net.Obj(LEIMNGR);
    CKyxDbObj* db = pipes && pipes->mAlloced ? pipes->DB() : nullptr;
    if (!db || !db->HasFile())
        return 0;
    const NameOnlyEnd start{db->FldNo("ANFNAM"), db->FldNo("ANFNR")};
    const NameOnlyEnd end{db->FldNo("ENDNAM"), db->FldNo("ENDNR")};
    int count = 0;
    std::string first;
    for (int32_t i = 1; i <= pipes->Count(); ++i) {
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(i));
        if (!pipe || pipe->IsDeleted() || !(start.Unlinked(pipe, pipe->mStart) || end.Unlinked(pipe, pipe->mEnd)))
            continue;
        if (++count > kNamedPipes)
            continue;
        if (!first.empty())
            first += ", ";
        first += "Nr. " + std::to_string(i) + " (" + Field(pipe, start.nameCol) + " - " + Field(pipe, end.nameCol) +
                 ")";
    }
    if (count == 0)
        return 0;
    if (count > kNamedPipes)
        first += ", ...";
    TraceMsg(0, "ReportUnlinkedPipes: %d pipes of \"%s\" name their nodes without numbers\n", count, db->Path());
    MessageDlog(GetStr1(kTxtUnlinkedPipes), count, db->Path(), first.c_str());
    return count;
}
