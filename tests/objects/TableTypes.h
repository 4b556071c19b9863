// Element types for the tests of type tables: a type with its table file
// named by a letter (made from the master "MASTER.DBF"), registered under
// manager index `index`.
#pragma once

#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdint>
#include <memory>

namespace zlxtest {

inline std::unique_ptr<CElementDesc> TableType(const char* tag, uint16_t code, char letter, uint32_t fileFlags,
                                               uint32_t typeFlags, int index, int fldMapKind = 0)
{
    ElementDescArgs a;
    a.IDTag = tag;
    a.TypeCode = code;
    a.DB = std::make_unique<CKyxDbObj>();
    a.FileDesc = std::make_unique<CFileDesc>(letter, "DBF", "MASTER.DBF", fileFlags);
    a.FldMap = std::make_unique<CFldMap>(fldMapKind);
    a.Flags = typeFlags;
    a.MngrIndex = index;
    auto d = std::make_unique<CElementDesc>(std::move(a));
    d->SetDefNames(tag, tag, tag);
    d->UpdateNames();
    return d;
}

} // namespace zlxtest
