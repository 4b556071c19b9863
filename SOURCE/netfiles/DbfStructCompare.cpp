// Field lookup by name and the field mapping between two table structures.
#include "SOURCE/netfiles/DbfStructCompare.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/CompactState.h"
#include "SOURCE/netfiles/DbfRebuild.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"

#include <algorithm>
#include <memory>
#include <strings.h>

namespace {

// Number of fields of a structure including the deletion flag.
uint32_t FieldCount(const dfile* d)
{
    return d->fields.empty() ? 0 : std::min<uint32_t>(d->num_flds + 1, uint32_t(d->fields.size()));
}

// Whether the name is in the null-terminated list; names compare exactly,
// as field references do.
bool InList(const CFldRef& Ref, const char* const* List)
{
    if (!List)
        return false;
    for (; *List; ++List) {
        if (Ref == *List)
            return true;
    }
    return false;
}

} // namespace

int FindDbfField(const dfile* dbf, const char* Name)
{
    if (!dbf || !Name) {
        AssertFailed("dbf && Name", __FILE__, __LINE__);
        return -1;
    }
    const uint32_t n = FieldCount(dbf);
    for (uint32_t i = 0; i < n; ++i) {
        if (strcasecmp(dbf->fields[i].name, Name) == 0)
            return int(i);
    }
    TraceMsg(2, "Field %-12s not Found in %s\n", Name, dbf->file_name);
    return -1;
}

void MatchDbfFields(const dfile* target, const dfile* source, FldMatch* Map, const char* const* Skip1,
                    const char* const* Skip2)
{
    if (!target || !source || !Map) {
        AssertFailed("target && source && Map", __FILE__, __LINE__);
        return;
    }
    const uint32_t n = FieldCount(target);
    for (uint32_t i = 0; i < n; ++i) {
        const fld_des& f = target->fields[i];
        FldMatch& m = Map[i];
        m.FmtDiffers = 0;
        const CFldRef ref(f.name, 0);
        if (InList(ref, Skip1) || InList(ref, Skip2)) {
            m.SrcNo = -1;
            continue;
        }
        m.SrcNo = FindDbfField(source, f.name);
        if (m.SrcNo >= 0)
            m.FmtDiffers = strcasecmp(f.val_fmt, source->fields[size_t(m.SrcNo)].val_fmt);
    }
}

namespace {

CElementDesc* TypeDesc(int Typ)
{
    return Typ > 0 && gElementMngr && gElementMngr->HasDesc(uint16_t(Typ)) ? gElementMngr->Get(uint16_t(Typ))
                                                                             : nullptr;
}

bool IsEntry(const char* Name, CFldMap& Map, int Entry)
{
    const char* entry = Map[Entry].Name();
    return entry && entry[0] && strcasecmp(entry, Name) == 0;
}

bool HasField(const dfile* d, const char* Name)
{
    const uint32_t n = FieldCount(d);
    for (uint32_t i = 1; i < n; ++i) {
        if (strcasecmp(d->fields[i].name, Name) == 0)
            return true;
    }
    return false;
}

// Digits before the decimal point of a numeric field.
int IntDigits(const fld_des& f)
{
    return f.dec_pos > 0 ? f.width - (f.dec_pos + 1) : f.width;
}

// Whether a table column of another format than the master's column still
// holds what the master's values need.
bool FormatDiffers(const fld_des& New, const fld_des& Old, int Strict)
{
    if (strcasecmp(New.val_fmt, Old.val_fmt) == 0 && New.fld_type == Old.fld_type)
        return false;
    return Strict || New.fld_type != Old.fld_type || Old.width < New.width || IntDigits(Old) < IntDigits(New) ||
           Old.dec_pos < New.dec_pos;
}

} // namespace

int IdFieldMinLen(const char* Name, CFldMap& FldMap, int IdLen, int NameLen)
{
    if (!Name)
        return 0;
    if (IsEntry(Name, FldMap, CFldMap::kZolvexID) || IsEntry(Name, FldMap, CFldMap::kClientID) ||
        IsEntry(Name, FldMap, CFldMap::kClient2ID))
        return IdLen;
    if (IsEntry(Name, FldMap, CFldMap::kKnoName) || IsEntry(Name, FldMap, CFldMap::kEndName))
        return NameLen;
    return 0;
}

int CheckIdFieldLens(const dfile* table, int Typ)
{
    CElementDesc* desc = TypeDesc(Typ);
    if (gCompactIdLen == 0 || !gNetzMngr || !table || !desc || !desc->FldMap())
        return 0;
    std::unique_ptr<CFldMap> map = desc->CopyFldMap();
    const auto lens = gAllObjFldLenMap.find(Typ);
    const uint32_t n = FieldCount(table);
    for (uint32_t i = 1; i < n; ++i) {
        const fld_des& f = table->fields[i];
        const int wanted = IdFieldMinLen(f.name, *map, gCompactIdLen, gCompactNameLen);
        if (f.width < wanted) {
            TraceMsg(1, "%s: Found FldFormat Mismatch (Field %d(%s), NewIDlen: %d. Old: %d)\n", table->file_name,
                     int(i), f.name, wanted, int(f.width));
            return 1;
        }
        if (lens == gAllObjFldLenMap.end())
            continue;
        const auto len = lens->second.find(f.name);
        if (len != lens->second.end() && len->second != f.width) {
            TraceMsg(1, "%s: Found gAllObjFldLenMap Mismatch (Field %d(%s), NewIDlen: %d. Old: %d)\n",
                     table->file_name, int(i), f.name, len->second, int(f.width));
            return 1;
        }
    }
    return 0;
}

int CheckIdFields(int Typ, dfile* table, int Add)
{
    if (!table)
        return 0;
    CElementDesc* desc = TypeDesc(Typ);
    std::unique_ptr<CFldMap> map = desc && desc->FldMap() ? desc->CopyFldMap() : std::make_unique<CFldMap>(0);
    int missing = 0;
    static constexpr int kRefs[2][3] = {{CFldMap::kClientID, CFldMap::kClientTyp, CFldMap::kClientNo},
                                        {CFldMap::kClient2ID, CFldMap::kClient2Typ, CFldMap::kClient2No}};
    for (const auto& ref : kRefs) {
        if (!HasField(table, (*map)[ref[0]].Name()))
            continue;
        for (int k = 1; k < 3; ++k) {
            const char* name = (*map)[ref[k]].Name();
            if (HasField(table, name))
                continue;
            ++missing;
            TraceMsg(1, "%s: %s IDFld: %s\n", table->file_name, Add ? "Adding" : "Missing", name);
            if (Add && AddIdField(table, ref[k]) != 0)
                TraceMsg(0, "%s: the column %s could not be added\n", table->file_name, name);
        }
    }
    return missing;
}

int CompareDbfStruct(int Typ, const dfile* master, const dfile* table, const char* Path, int Strict)
{
    if (!master || !master->HasFields())
        return 0;
    if (CElementDesc* desc = TypeDesc(Typ); desc && !desc->HasMasterFile())
        return 0;
    if (!table || !table->HasFields()) {
        AssertFailed("table", __FILE__, __LINE__);
        return 0;
    }
    Path = Path ? Path : table->file_name;
    if (table->num_flds < master->num_flds || (Strict && table->num_flds != master->num_flds)) {
        TraceMsg(1, "%s: Datei hat zuwenig Felder (New: %d. Old: %d)\n", Path, int(master->num_flds),
                 int(table->num_flds));
        return 1;
    }
    int differences = 0;
    for (uint32_t i = 1; i <= master->num_flds; ++i) {
        const fld_des& now = master->fields[i];
        const fld_des& old = table->fields[i];
        if (strcasecmp(now.name, old.name) != 0) {
            TraceMsg(1, "%s: Found FieldName Mismatch (Field %d, New: %s. Old: %s)\n", Path, int(i), now.name,
                     old.name);
            ++differences;
        } else if (FormatDiffers(now, old, Strict)) {
            TraceMsg(1, "%s: Found FldFormat Mismatch (Field %d(%s), New: %s. Old: %s)\n", Path, int(i), now.name,
                     now.val_fmt, old.val_fmt);
            ++differences;
        }
    }
    if (CheckIdFieldLens(table, Typ) == 1)
        ++differences;
    if (CheckIdFields(Typ, const_cast<dfile*>(table), 0) != 0)
        ++differences;
    return differences;
}

int CompareTableWithMaster(int Typ, CDbObj* table)
{
    CElementDesc* desc = TypeDesc(Typ);
    CDbObj* master = desc ? *desc->MasterRef() : nullptr;
    if (!master || !master->Dbf() || !table || !table->Dbf())
        return 0;
    return CompareDbfStruct(Typ, master->Dbf(), table->Dbf(), table->Dbf()->file_name, 0);
}
