// AUTOKONF.INI: the 45-byte header "ZOLVEX(R)Dynamic Configuration Def
// File V1.0" with its zero, the list's part selection and the list. The
// file is read read-only, so that a configuration directory without write
// access still works, and written as a whole through a temporary file.
#include "SOURCE/shell/KonfigDynList.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/StatusProgress.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr char kHeader[] = "ZOLVEX(R)Dynamic Configuration Def File V1.0";
constexpr size_t kHeaderSize = sizeof kHeader; // 45 with the zero
constexpr size_t kHeaderCompare = 39;
constexpr int32_t kVersion = 100;
constexpr int kTxtNotDynFile = 2492;
constexpr int kTxtNewer = 3129;
constexpr int kTxtProgress = 3130;
constexpr int kTxtWriting = 2675;
constexpr int kTxtReading = 2676;
constexpr int kTxtWritten = 2677;
constexpr int kTxtRead = 2678;
constexpr int kTxtNotFound = 1341;

static_assert(kHeaderSize == 45);

fs::path AutoKonfPath()
{
    const fs::path& dir = gApplSetup.CONFIGDir;
    const auto found = os::FindFileNoCase(dir, "AUTOKONF.INI");
    return found ? *found : dir / "AUTOKONF.INI";
}

// The header; reading checks its text and gives the version in Version.
// 0, or -1 after its message.
int ReadWriteHeader(int write, CBinFile& file, const fs::path& path, int32_t& version)
{
    char head[kHeaderSize] = {};
    if (write)
        std::memcpy(head, kHeader, kHeaderSize);
    if (write)
        return ReadWriteData(1, head, 1, kHeaderSize, file, "AUTOKONF.INI") == kHeaderSize ? 0 : -1;
    // A short file is no dynamic-configuration file: one message says so.
    if (std::fread(head, 1, kHeaderSize, file.Stream()) != kHeaderSize || std::memcmp(head, kHeader, kHeaderCompare) != 0) {
        (void)file.Close();
        MessageDlog("%s: %s", GetStr1(kTxtNotDynFile), path.c_str());
        return -1;
    }
    head[kHeaderSize - 1] = '\0';
    version = VersionStrToInt(head);
    if (version > kVersion) {
        (void)file.Close();
        MessageDlog(GetStr1(kTxtNewer), path.c_str());
        return -1;
    }
    return 0;
}

int ReadFile(const fs::path& path)
{
    CBinFile file;
    if (!file.Open(path, "rb"))
        return -1;
    int32_t version = 0;
    if (ReadWriteHeader(0, file, path, version) != 0)
        return -1;
    StatusProgress(0, 0, 0, 0, GetStr1(kTxtProgress), GetStr2(kTxtReading));
    if (gKonfigDynList->ReadWriteWithParts(0, file, version) != 0)
        return -1;
    (void)file.Close();
    return 0;
}

// The whole file into a temporary stream first; only a complete image
// replaces the old file.
int WriteFile(const fs::path& path)
{
    CBinFile file(std::tmpfile());
    int32_t version = kVersion;
    int r = file.IsOpen() ? 0 : -1;
    if (r == 0)
        r = ReadWriteHeader(1, file, path, version);
    if (r == 0) {
        StatusProgress(0, 0, 0, 0, GetStr1(kTxtProgress), GetStr2(kTxtWriting));
        r = gKonfigDynList->ReadWriteWithParts(1, file, version);
    }
    std::string bytes;
    if (r == 0 && std::fflush(file.Stream()) == 0 && !file.InError()) {
        bytes.resize(size_t(std::max<int64_t>(file.Tell(), 0)));
        if (file.Seek(0, SEEK_SET) != 0 || std::fread(bytes.data(), 1, bytes.size(), file.Stream()) != bytes.size())
            r = -1;
    } else {
        r = -1;
    }
    if (file.IsOpen() && file.Close() != 0)
        r = -1;
    if (r == 0) {
        if (const int err = os::WriteFileAtomic(path, bytes); err != 0) {
            TraceMsg(0, "AUTOKONF.INI: %s not written: %s\n", path.c_str(), std::strerror(err));
            r = -1;
        }
    }
    if (r != 0)
        ReportFileErrorLog(GetStr1(kTxtNotFound), path.c_str());
    return r;
}

} // namespace

int ReadWriteDynKonfigs(int Write)
{
    if (Write != 0 && Write != 1) {
        InternalError("Write == 0 || Write == 1", Write, "KyxKnfDy", __LINE__);
        return -1;
    }
    if (!gKonfigDynList)
        return -1;
    const fs::path path = AutoKonfPath();
    if (!Write && !os::PathExists(path))
        return 0;
    if ((Write ? WriteFile(path) : ReadFile(path)) != 0)
        return -1;
    TraceMsg(1, "Dynamische Konfigurationen %s erfolgreich aus \"%s\"\n", GetStr1(Write ? kTxtWritten : kTxtRead),
             path.c_str());
    return 0;
}
