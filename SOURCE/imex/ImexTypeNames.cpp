// The element type names of the exchange's progress and messages.
#include "SOURCE/imex/ImexTypeNames.h"

#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

namespace {

// The description of an element type; null for a type the program does
// not know (the lines of a partner file may name any number).
const CElementDesc* KnownTypeDesc(short Typ)
{
    return gElementMngr && gElementMngr->HasDesc(Typ) ? GetElementDesc(Typ) : nullptr;
}

} // namespace

const char* ImexTypeName(short Typ, int Which)
{
    const CElementDesc* desc = KnownTypeDesc(Typ);
    if (!desc)
        return "";
    if (Which == 0)
        return desc->Caption();
    return Which == 1 ? desc->Name() : desc->NameStem();
}

int ImexIsNetworkFileType(short Typ)
{
    const CElementDesc* desc = KnownTypeDesc(Typ);
    return desc && desc->IsNetworkFile() ? 1 : 0;
}
