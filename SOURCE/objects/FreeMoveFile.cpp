// A free object's position record in the network's graphic file.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"

int CFreeMoveObj::ReadWrite(int write, CBinFile& file, int32_t fileVersion)
{
    const CElementDesc* desc = Manager() ? Manager()->Desc() : nullptr;
    CWorldPoint* pos = Pos();
    if (!pos || (desc && desc->IsPointClient())) {
        // Point clients and objects without a position: files from
        // version 4.0 hold nothing here, older ones a position that is not
        // used.
        if (VersionAtLeast(fileVersion, "4.0"))
            return 0;
        CWorldPoint scratch;
        return scratch.ReadWrite(write, file, fileVersion) == 0 ? 0 : -1;
    }
    return pos->ReadWrite(write, file, fileVersion) == 0 ? 0 : -1;
}
