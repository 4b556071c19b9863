// Element types for the tests of type tables: a type with its table file
// named by a letter (made from the master `master`, "MASTER.DBF" unless
// given), registered under manager index `index`.
#pragma once

#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdint>
#include <memory>

namespace zlxtest {

inline std::unique_ptr<CElementDesc> TableType(const char* tag, uint16_t code, char letter, uint32_t fileFlags,
                                               uint32_t typeFlags, int index, int fldMapKind = 0,
                                               const char* master = "MASTER.DBF")
{
    ElementDescArgs a;
    a.IDTag = tag;
    a.TypeCode = code;
    a.DB = std::make_unique<CKyxDbObj>();
    a.FileDesc = std::make_unique<CFileDesc>(letter, "DBF", master, fileFlags);
    a.FldMap = std::make_unique<CFldMap>(fldMapKind);
    a.Flags = typeFlags;
    a.MngrIndex = index;
    auto d = std::make_unique<CElementDesc>(std::move(a));
    d->SetDefNames(tag, tag, tag);
    d->UpdateNames();
    return d;
}

} // namespace zlxtest
