// Field lookup by name and the field mapping between two table structures.
#include "SOURCE/netfiles/DbfStructCompare.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/tables/CFldRef.h"

#include <algorithm>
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
