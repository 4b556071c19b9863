// The steps of a network's zip backup: a copy of the network, the catalogue
// tables and the configuration file in a temporary directory, the archive
// written there from absolute paths and copied to its target, and the
// temporary directory removed on every path.
#include "SOURCE/netfiles/NetZip.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/catalogs/TypeTableMedia.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetFilesOp.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/KonfigSecrets.h"
#include "SOURCE/shell/StatusProgressFmt.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace {

constexpr int kTxtZipFailed = 3008;
constexpr int kTxtZipping = 3009;
constexpr int kTxtDeleting = 3010;
constexpr int kTxtCopying = 3011;
constexpr int kTxtRequestFailed = 3012;
constexpr int kTxtFileError = 1341;
constexpr int kTxtSourceMissing = 1446;

// The progress total of the running backup in kilobytes (0: not known).
long sgProgressTotal = 0;

bool Exists(const std::filesystem::path& p)
{
    std::error_code ec;
    return !p.empty() && std::filesystem::exists(p, ec);
}

void RemoveFile(const std::filesystem::path& p)
{
    std::error_code ec;
    if (!p.empty() && std::filesystem::remove(p, ec))
        TraceMsg(1, "Deleted \"%s\"\n", p.c_str());
}

// Removes the temporary directory with whatever is left in it; only a
// directory this backup made ("ZIP_..." below the temporary directory).
void RemoveZipTempDir(const std::filesystem::path& tempDir)
{
    if (tempDir.empty() || tempDir.filename().string().rfind("ZIP_", 0) != 0)
        return;
    std::error_code ec;
    std::filesystem::remove_all(tempDir, ec);
    if (ec || Exists(tempDir))
        TraceMsg(0, "Zip: temporary directory \"%s\" not removed: %s\n", tempDir.c_str(), ec.message().c_str());
}

// The network's own copy of a catalogue table: an element type's file of
// the network for a table that is an element table.
std::filesystem::path OwnCopy(const CTypeTableDef& def, const char* netName, const std::filesystem::path& dir)
{
    if (def.mMngrIndex != 0)
        return NetFileName(uint16_t(def.mMngrIndex), netName, dir);
    char path[1024] = {};
    def.GetNetFileName(path, dir, netName, 1);
    return path;
}

// Step 3: the catalogue tables of the medium, each under the name of the
// network's own copy. 0 or -1.
int AddTypeTables(const char* netName, const std::filesystem::path& dir, char medium,
                  const std::filesystem::path& tempDir, std::vector<std::filesystem::path>& pathList)
{
    for (int i = 0; i < TABLELISTCOUNT; ++i) {
        const CTypeTableDef* def = gTypeTableList[size_t(i)];
        if (!def || !TypeTableServesMedium(i, medium))
            continue;
        const std::filesystem::path own = OwnCopy(*def, netName, dir);
        const bool hasOwn = Exists(own);
        // A table without a master file of its own is taken only from the network.
        if (!hasOwn && (!ZipNetOptions().AllTypeTables || def->mFileName[0] == '\0'))
            continue;
        char master[1024] = {};
        const std::filesystem::path source = hasOwn ? own : std::filesystem::path(def->GetMasterFileName(master, medium));
        const std::filesystem::path target = tempDir / own.filename();
        // An element type's table is in the copy of the network already.
        if (!Exists(source) || Exists(target))
            continue;
        if (pathList.size() >= size_t(ZIP_PATHCOUNT) || CopyFileWithProgress(target.c_str(), source.c_str()) != 0)
            return -1;
        pathList.push_back(target);
    }
    return 0;
}

std::string ReadBytes(const std::filesystem::path& p, bool& ok)
{
    std::ifstream in(p, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ok = in.is_open() && !in.bad();
    return bytes;
}

// Step 4: ZOLVEX.INI as "<net>.KNF", without the user's secrets. 0 or -1.
int AddConfigFile(const char* netName, const std::filesystem::path& tempDir,
                  std::vector<std::filesystem::path>& pathList)
{
    const std::filesystem::path source = ZolvexIniPath();
    bool ok = false;
    std::string bytes = ReadBytes(source, ok);
    if (!ok || StripConfigSecrets(bytes) != 0) {
        MessageDlog(GetStr1(kTxtFileError), source.c_str());
        return -1;
    }
    const std::filesystem::path target = tempDir / (std::string(netName) + ".KNF");
    if (pathList.size() >= size_t(ZIP_PATHCOUNT) || os::WriteFileAtomic(target, bytes) != 0) {
        MessageDlog(GetStr1(kTxtFileError), target.c_str());
        return -1;
    }
    pathList.push_back(target);
    return 0;
}

// Step 7: every type's file of the copy, then the extra files not in the
// list yet.
void AddFiles(CZipRequest& request, const char* netName, const std::filesystem::path& tempDir,
              const std::vector<std::filesystem::path>& pathList)
{
    for (int typ = 0; gElementMngr && typ <= gElementMngr->Count(); ++typ) {
        const CElementDesc* desc = gElementMngr->HasDesc(typ) ? gElementMngr->Get(typ) : nullptr;
        if (!desc || !desc->HasNetFile())
            continue;
        const std::filesystem::path file = NetFileName(uint16_t(typ), netName, tempDir);
        if (Exists(file))
            request.AddFile(file);
        else if (desc->IsNetworkFile())
            MessageDlog(GetStr1(kTxtSourceMissing), file.c_str());
    }
    for (const auto& extra : pathList)
        if (std::find(request.mFiles.begin(), request.mFiles.end(), extra) == request.mFiles.end())
            request.AddFile(extra);
}

void ShowZipFailure(int code)
{
    if (code == ZIPREQ_NOT_LOADED)
        MessageDlog("Zip Failed: ERROR_DLL_NOT_LOADED");
    else if (code == ZIPREQ_WRONG_VERSION)
        MessageDlog("Zip Failed: ERROR_DLL_NOT_REQUESTED_VERSION");
    else
        MessageDlog("Zip Failed (%d)", code);
}

// Steps 6 to 10 inside the temporary directory. 0, -1, or the zip
// writer's failure code in *zipCode with 0 returned.
int Archive(const char* netName, const char* zipName, const std::filesystem::path& targetDir,
            const std::vector<std::filesystem::path>& pathList, const std::filesystem::path& tempDir, int* zipCode)
{
    const std::filesystem::path archive = zipName && *zipName ? tempDir / zipName : std::filesystem::path();
    CZipRequest request(archive);
    if (request.mResult != 0) {
        MessageDlog(GetStr1(kTxtRequestFailed), request.mResult);
        return -1;
    }
    if (StatusProgressFmt(1, 0, sgProgressTotal / 2, sgProgressTotal, GetStr1(kTxtZipping), zipName) != 0)
        return -1;
    AddFiles(request, netName, tempDir, pathList);
    *zipCode = request.Execute();
    if (*zipCode != 0)
        ShowZipFailure(*zipCode);
    DeleteZipTempFiles(netName, pathList, tempDir);
    if (StatusProgressFmt(1, 0, sgProgressTotal, sgProgressTotal, GetStr1(kTxtCopying), targetDir.c_str()) != 0)
        return -1;
    // A failed archive never reaches the target.
    if (*zipCode != 0)
        return 0;
    const std::filesystem::path target = targetDir / zipName;
    if (CopyFileWithProgress(target.c_str(), archive.c_str()) != 0)
        return -1;
    RemoveFile(archive);
    return 0;
}

} // namespace

ZipOptions& ZipNetOptions()
{
    static ZipOptions options;
    return options;
}

void SetZipProgressTotal(long kiloBytes)
{
    sgProgressTotal = kiloBytes;
}

int DeleteZipTempFiles(const char* netName, const std::vector<std::filesystem::path>& pathList,
                       const std::filesystem::path& tempDir)
{
    (void)StatusProgressFmt(1, 0, sgProgressTotal, sgProgressTotal, GetStr1(kTxtDeleting), netName);
    for (int typ = 0; gElementMngr && typ <= gElementMngr->Count(); ++typ)
        if (gElementMngr->HasDesc(typ) && gElementMngr->Get(typ)->HasNetFile())
            RemoveFile(NetFileName(uint16_t(typ), netName, tempDir));
    for (const auto& extra : pathList)
        RemoveFile(extra);
    return 0;
}

int ZipNetwork(const char* netName, const std::filesystem::path& dir, const char* zipName,
               const std::filesystem::path& targetDir, std::vector<std::filesystem::path>& pathList,
               std::filesystem::path& tempDir)
{
    tempDir.clear();
    if (MakeTempDir(gApplSetup.TEMPDir, "ZIP_", &tempDir) != 0)
        return -1;
    int zipCode = 0;
    int r = NetFilesOp(NETOP_COPY, 0, netName, dir, netName, tempDir) != 0 ? -1 : 0;
    char medium = '*';
    if (r == 0 && GetNetMedium(netName, dir, &medium) != 0)
        medium = '*';
    if (r == 0)
        r = AddTypeTables(netName, dir, medium, tempDir, pathList);
    if (r == 0 && ZipNetOptions().ConfigFile)
        r = AddConfigFile(netName, tempDir, pathList);
    if (r == 0)
        r = Archive(netName, zipName, targetDir, pathList, tempDir, &zipCode);
    if (r != 0)
        DeleteZipTempFiles(netName, pathList, tempDir);
    RemoveZipTempDir(tempDir);
    if (r == 0 && zipCode != 0) {
        MessageDlog(GetStr1(kTxtZipFailed), zipCode);
        return -1;
    }
    return r;
}
