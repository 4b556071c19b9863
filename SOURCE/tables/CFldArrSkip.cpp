// A stored field list passed over: the check record (from 4.2), the field
// references (from 5.0 a count and the references, before a block of 129
// field numbers), the widths (from 4.0: from 5.2 the highest index and
// that many + 1, before 129 or 4097 of them; the first leading width and
// from 5.0 the third setting) and the second leading width (from 4.1).
#include "SOURCE/tables/CFldArr.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"

#include <string>

int SkipStoredFldArr(CBinFile& File, int32_t Version)
{
    if (VersionAtLeast(Version, "5.0")) {
        CFldArr list;
        return list.ReadWrite(0, File, VersionText(Version).c_str()) == 0 ? 0 : -1;
    }
    if (VersionAtLeast(Version, "4.2") && SkipDdrTag(File, "CFldArr") != 0)
        return -1;
    if (SkipBytes(File, 129, "FldArr") != 0)
        return -1;
    if (VersionAtLeast(Version, "4.0") && SkipBytes(File, 2 * (129 + 1), "FldArr1") != 0)
        return -1;
    return VersionAtLeast(Version, "4.1") ? SkipBytes(File, 2, "FldArr3") : 0;
}
