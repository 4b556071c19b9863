// The import/export configurations and the batch jobs (38-byte records;
// each owns its list of 644-byte steps) in the configuration files, each
// held by its list.
#include "SOURCE/imex/ImexConfigBlocks.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/imex/ImexBatchList.h"
#include "SOURCE/imex/ImexConfList.h"

int ImexConfCount()
{
    return gIMEXConfList ? gIMEXConfList->Count() : 0;
}

int ReadWriteImexConfList(int Write, CBinFile& File, int32_t Version, int Mode)
{
    if (gIMEXConfList)
        return gIMEXConfList->ReadWriteSince(Write, File, Version, nullptr, Write ? SA_MODE_REPLACE : Mode);
    // Without the list its block is passed over, and written empty.
    CIMEXConfList standIn;
    return standIn.ReadWrite(Write, File, Version);
}

int ReadWriteImexBatchList(int Write, CBinFile& File, int32_t Version, int Mode)
{
    return gImExBatchList.ReadWriteSince(Write, File, Version, nullptr, Write ? SA_MODE_REPLACE : Mode);
}
