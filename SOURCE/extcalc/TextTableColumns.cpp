#include "SOURCE/extcalc/TextTableColumns.h"

#include "SOURCE/base/LineFields.h"
#include "SOURCE/imex/ExchangeNet.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CFldMap.h"

#include <algorithm>
#include <vector>

std::string TextTableColumn(const CTEXTTable& Table, int Column)
{
    const std::string& buff = Table.TextNet()->Buff();
    const std::string line = buff.substr(0, std::min(buff.find('\n'), buff.size()));
    std::vector<char> out(line.size() + 1, '\0');
    GetLineFieldEx(line.c_str(), out.data(), out.size(), Column, Column, Column,
                   Table.TextNet()->RowDelimiter().c_str(), nullptr);
    return out.data();
}

int PutZeroInEmptyNumbers(CTEXTTable& Table)
{
    int rc = 0;
    for (int i = 0; i < Table.FldCount(); ++i) {
        auto* fld = dynamic_cast<CTEXTFld*>(Table.Fld(i));
        if (fld && fld->DefTyp() == IMEXTYPENUM && TextTableColumn(Table, fld->StartPos()).empty())
            rc |= Table.PutText(fld->StartPos(), 0, 0, "0");
    }
    return rc;
}

CFldMap* TypeFldMap(short Typ)
{
    CElementDesc* desc = gElementMngr && gElementMngr->HasDesc(Typ) ? GetElementDesc(Typ) : nullptr;
    return desc ? desc->FldMap() : nullptr;
}

CFldRef TypeColumnRef(short Typ, const char* Name, int MapEntry)
{
    if (Name)
        return CFldRef(Name);
    CFldMap* map = TypeFldMap(Typ);
    return map ? map->Get(MapEntry) : CFldRef();
}
