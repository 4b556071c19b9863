// Paths and file operations of one element type's file of a network.
#include "SOURCE/netfiles/NetFileOps.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/AskOverwrite.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/os/Files.h"

#include <string>
#include <system_error>

namespace {

constexpr const char* kSrc = "KYXOPEN";
constexpr int kTxtSourceMissing = 1446;
constexpr int kTxtMoving = 1447;
constexpr int kTxtRenameFailed = 1448;
constexpr int kStatusLevelInfo = 3;

void RemoveQuietly(const std::filesystem::path& p)
{
    std::error_code ec;
    if (!p.empty() && std::filesystem::remove(p, ec))
        TraceMsg(0, "Deleted \"%s\"\n", p.c_str());
}

// The source of the operation: the master file for the medium, or the
// network file of the source network.
std::filesystem::path SourcePath(int op, uint16_t Typ, char medium, const char* srcName,
                                 const std::filesystem::path& srcDir)
{
    if (op != NETOP_FROMMASTER)
        return NetFileName(Typ, srcName, srcDir);
    std::string master;
    SearchMasterFile(medium, Typ, master);
    return master;
}

int RenameOrMove(int op, const std::filesystem::path& src, const std::filesystem::path& dst)
{
    StatusBarText(kStatusLevelInfo, GetStr1(kTxtMoving), src.c_str(), dst.c_str());
    std::error_code ec;
    std::filesystem::rename(src, dst, ec);
    if (ec) {
        MessageDlog(GetStr1(kTxtRenameFailed), src.c_str(), dst.c_str());
        return -1;
    }
    // A moved table leaves no filter file of the editor behind.
    if (op == NETOP_MOVE) {
        std::filesystem::path filter = src;
        filter.replace_extension(".FLT");
        RemoveQuietly(filter);
    }
    return 0;
}

int CopyTo(int op, const std::filesystem::path& src, const std::filesystem::path& dst, int* overwriteAll)
{
    if (op != NETOP_BACKUP) {
        int all = 0;
        const int answer = AskOverwriteFile(dst.c_str(), overwriteAll ? overwriteAll : &all, 1);
        if (answer != 1)
            return answer;
    }
    if (const int r = CopyFileWithProgress(dst.c_str(), src.c_str()); r != 0)
        return r;
    // A copy that stays read-only cannot be worked with: that fails the copy.
    if (op != NETOP_BACKUP)
        return ClearReadOnly(dst.c_str());
    return 0;
}

} // namespace

std::filesystem::path NetFileName(uint16_t Typ, const char* netName, const std::filesystem::path& dir)
{
    if (!gElementMngr || Typ > gElementMngr->Count()) {
        InternalError("Typ >= 0 && Typ <= gElementMngr->Count()", Typ, kSrc, __LINE__);
        return {};
    }
    if (!gElementMngr->HasDesc(Typ) || !gElementMngr->Get(Typ)->FileDesc())
        return {};
    const std::string name = gElementMngr->Get(Typ)->TableFileName(netName ? netName : "");
    if (auto found = os::FindFileNoCase(dir, name))
        return *found;
    return dir / name;
}

int NetFileOp(int op, uint16_t Typ, char medium, int* overwriteAll, const char* srcName,
              const std::filesystem::path& srcDir, const char* dstName, const std::filesystem::path& dstDir)
{
    if (op < NETOP_RENAME || op > NETOP_BACKUP) {
        InternalError("op >= 1 && op <= 5", op, kSrc, __LINE__);
        return -1;
    }
    const std::filesystem::path src = SourcePath(op, Typ, medium, srcName, srcDir);
    const std::filesystem::path dst = NetFileName(Typ, dstName, dstDir);
    if (dst.empty())
        return 0;
    // A backup mirrors the network: a stale backup file of a type the
    // network lacks goes. A move tests its source first and lets the
    // rename replace the target, so that a target file of a type the moved
    // network lacks stays.
    if (op == NETOP_BACKUP)
        RemoveQuietly(dst);
    if (!os::PathExists(src)) {
        // The master search reports a medium without the file itself.
        const CElementDesc* desc = gElementMngr->Get(Typ);
        if (op != NETOP_MOVE && op != NETOP_FROMMASTER && desc && desc->IsNetworkFile())
            MessageDlog(GetStr1(kTxtSourceMissing), src.c_str());
        return 0;
    }
    if (op == NETOP_RENAME || op == NETOP_MOVE)
        return RenameOrMove(op, src, dst);
    return CopyTo(op, src, dst, overwriteAll);
}
