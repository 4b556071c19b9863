// The field-list choice of the start dialog applied after an import: the
// imported fields are put in front of the element tables' column lists.
#include "SOURCE/imex/ImexStartDlg.h"

#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CFldArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>
#include <map>
#include <string>

int gImExFieldListChoice = 0;

namespace {

constexpr size_t kFldRefNameSize = 32;

// The column list of element type Typ, null without its table.
CFldArr* ColumnList(int Typ)
{
    CElementDesc* desc = Typ > 0 ? GetElementDesc(Typ) : nullptr;
    CKyxDbObj* db = desc ? desc->DBIfAny() : nullptr;
    return db ? &db->EdiFlds() : nullptr;
}

// Puts the fields of Defs that the table has at Next, Next + 1, ... of
// List; a field placed before in this pass keeps its place.
void PlaceFields(CIMEXTableDef& Defs, CFldArr& List, int& Next)
{
    CDbObj* db = List.ParentDB();
    for (int x = 0; db && x < Defs.Count(); ++x) {
        const unsigned char* ref = Defs.FldRef(x);
        if (!ref)
            continue;
        const std::string name(reinterpret_cast<const char*>(ref), strnlen(reinterpret_cast<const char*>(ref), kFldRefNameSize));
        const int16_t no = db->FldNo(name.c_str());
        if (no <= 0)
            continue;
        const int at = List.Find(no);
        if (at > 0 && at <= Next)
            continue;
        if (List.MoveFld(no, Next) >= 0)
            ++Next;
    }
}

} // namespace

void ApplyFieldListChoice(CIMEXConfig* Tables)
{
    if (!Tables || (gImExFieldListChoice != 1 && gImExFieldListChoice != 2))
        return;
    // The next position per element type: a later table of a type goes on
    // after the fields of the earlier ones, and a list is cleared once.
    std::map<int, int> next;
    for (int i = 0; i < Tables->Count(); ++i) {
        const unsigned char* table = Tables->Table(i);
        CIMEXTableDef* defs = Tables->StructArrOf(i);
        const int typ = table ? ImexRecI16(table, Tables->Size(), IMEXTABLE_TYP_AT) : 0;
        CFldArr* list = ColumnList(typ);
        if (!defs || !list)
            continue;
        const auto [it, first] = next.try_emplace(typ, 0);
        if (first && gImExFieldListChoice == 2)
            list->Clear();
        PlaceFields(*defs, *list, it->second);
    }
}
