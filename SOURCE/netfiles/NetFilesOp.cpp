// Operations on all files of a network at once, and the backup copy.
#include "SOURCE/netfiles/NetFilesOp.h"

#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/WinEventMask.h"

#include <cstdint>
#include <strings.h>

namespace {

constexpr long kBusyMask = 16;
constexpr int kBusyCursor = 4;
constexpr const char* kBackupName = "ZBACKUP";

bool LeftOut(int op, const CElementDesc* desc)
{
    if (!desc)
        return true;
    if (!desc->HasNetFile())
        return true;
    return op == NETOP_FROMMASTER && !desc->IsCreatedFromMaster();
}

} // namespace

int NetFilesOp(int op, char medium, const char* srcName, const std::filesystem::path& srcDir, const char* dstName,
               const std::filesystem::path& dstDir)
{
    if (!gElementMngr)
        return -1;
    SetAllWinsEventMask(kBusyMask, kBusyCursor);
    int overwriteAll = 0;
    int result = 0;
    for (int typ = 0; typ <= gElementMngr->Count() && result == 0; ++typ) {
        if (!gElementMngr->HasDesc(uint16_t(typ)) || LeftOut(op, gElementMngr->Get(uint16_t(typ))))
            continue;
        result = NetFileOp(op, uint16_t(typ), medium, &overwriteAll, srcName, srcDir, dstName, dstDir);
    }
    SetAllWinsEventMask(-1, 0);
    FsysStub();
    StatusBarDefault();
    return result;
}

int BackupNet(const char* netName, const std::filesystem::path& dir)
{
    if (!netName || strcasecmp(netName, kBackupName) == 0)
        return 0;
    return NetFilesOp(NETOP_BACKUP, 0, netName, dir, kBackupName, dir);
}
