// The definitions file DBSETUP.INI: its header and version check, and
// writing it whole to a temporary file that replaces the old one, whose
// copy is kept as DBSETUP.OLD.
#include "SOURCE/netmodel/ObjectDefs.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/StatusProgress.h"
#include "platform/os/Files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtDefsFile = 119;
constexpr int kTxtDefsFileAlt = 110;
constexpr int kTxtTransferError = 223;
constexpr int kTxtEndOfFile = 1336;
constexpr int kTxtNewerVersion = 2297;
constexpr int kTxtBadHeader = 2673;
constexpr int kTxtStatus = 2674;
constexpr int kTxtWriting = 2675;
constexpr int kTxtReading = 2676;
constexpr int kTxtWritten = 2677;
constexpr int kTxtRead = 2678;
// The header up to its version (" V1.8").
constexpr size_t kHeaderNameLen = 43;

fs::path DefsPath(int TextNo)
{
    return os::ResolvePathNoCase(gApplSetup.CONFIGDir / GetStr1(TextNo));
}

void ReportTransferError(const fs::path& Path, std::FILE* File)
{
    const bool atEnd = File && std::feof(File);
    MessageDlog(GetStr1(kTxtTransferError), Path.c_str(), atEnd ? GetStr2(kTxtEndOfFile) : "", atEnd ? 0 : errno);
}

// 0, 1 when there is no file (nothing read), or -1.
int ReadDefsFile(const fs::path& Path)
{
    std::error_code ec;
    if (!fs::exists(Path, ec))
        return 1;
    FilePtr file(std::fopen(Path.c_str(), "rb"));
    if (!file)
        return -1;
    char header[kObjectDefsHeaderSize];
    if (std::fread(header, 1, sizeof header, file.get()) != sizeof header) {
        ReportTransferError(Path, file.get());
        MessageDlog(GetStr1(kTxtBadHeader), Path.c_str());
        return -1;
    }
    header[sizeof header - 1] = 0;
    if (std::strncmp(header, kObjectDefsHeader, kHeaderNameLen) != 0) {
        MessageDlog(GetStr1(kTxtBadHeader), Path.c_str());
        return -1;
    }
    const int32_t version = VersionStrToInt(header);
    if (version > kObjectDefsVersion) {
        MessageDlog(GetStr1(kTxtNewerVersion), Path.c_str());
        return -1;
    }
    StatusProgress(0, 0, 0, 0, GetStr1(kTxtStatus), GetStr2(kTxtReading));
    if (gObjectDefList.ReadWrite(0, file.get(), version) != 0) {
        ReportTransferError(Path, file.get());
        return -1;
    }
    return 0;
}

// Writes the whole file to Tmp; false when anything failed.
bool WriteDefsTemp(const fs::path& Tmp)
{
    FilePtr file(std::fopen(Tmp.c_str(), "wb"));
    if (!file)
        return false;
    StatusProgress(0, 0, 0, 0, GetStr1(kTxtStatus), GetStr2(kTxtWriting));
    const bool ok = std::fwrite(kObjectDefsHeader, 1, kObjectDefsHeaderSize, file.get()) == kObjectDefsHeaderSize &&
                    gObjectDefList.ReadWrite(1, file.get(), kObjectDefsVersion) == 0 &&
                    std::fflush(file.get()) == 0;
    return std::fclose(file.release()) == 0 && ok;
}

// The old file is kept as a copy, so the definitions file is whole at
// every moment: the new one replaces it in one rename.
int WriteDefsFile(const fs::path& Path)
{
    fs::path tmp = Path;
    tmp += ".tmp";
    std::error_code ec;
    if (!WriteDefsTemp(tmp)) {
        ReportFileError(nullptr, Path.c_str());
        fs::remove(tmp, ec);
        return -1;
    }
    if (fs::exists(Path, ec))
        fs::copy_file(Path, Path.parent_path() / "DBSETUP.OLD", fs::copy_options::overwrite_existing, ec);
    fs::rename(tmp, Path, ec);
    if (ec) {
        ReportFileError(nullptr, Path.c_str());
        fs::remove(tmp, ec);
        return -1;
    }
    return 0;
}

} // namespace

int ReadWriteObjectDefs(int Write)
{
    fs::path path = DefsPath(kTxtDefsFile);
    std::error_code ec;
    if (!Write && !fs::exists(path, ec))
        path = DefsPath(kTxtDefsFileAlt);
    if (Write && gObjectDefList.Count() == 0)
        return 0;
    const int result = Write ? WriteDefsFile(path) : ReadDefsFile(path);
    if (result != 0)
        return result < 0 ? -1 : 0;
    TraceMsg(1, "Objekt und Felddefinitionen %s erfolgreich aus \"%s\"\n", GetStr1(Write ? kTxtWritten : kTxtRead),
             path.c_str());
    return 0;
}

void ReadObjectDefs()
{
    if (ReadWriteObjectDefs(0) != 0)
        TraceMsg(0, "Fehler %s beim Lesen der Objekt/Felddefinitionen\n", GetStr1(kTxtDefsFile));
}
