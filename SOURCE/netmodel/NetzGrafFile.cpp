// The network graphic file: its header with the version, the manager tags
// shared by the network's binary files, and the reader and writer of the
// whole file. A file is read according to its version; it is always
// written in the current version 4.6, into a new file that replaces the old
// one only when every section was written.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/DinTitleBlock.h"
#include "SOURCE/netmodel/DamagedFileCopy.h"
#include "SOURCE/netmodel/NetzGrafFileSections.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/shell/RecentViews.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/os/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int gGrafFileNewer = 0;

namespace {

constexpr const char* kSrc = "NETZGRAF";
constexpr const char* kTagCtx = "ReadWriteMngrTag";
constexpr const char* kCtx = "CNetzManager::ReadWriteGrafFile";
constexpr char kHeader[] = "ZOLVEX(R)Vevadi-Datei V4.6";
constexpr size_t kHeaderSize = sizeof kHeader; // 26 characters and the zero byte
constexpr size_t kHeaderMatch = 21;            // "ZOLVEX(R)Vevadi-Datei"
constexpr int32_t kOwnVersion = 406;
// A status window is shown for the objects from this many on.
constexpr int32_t kStatusWindowTotal = 5000;

constexpr int kTxtReadingFile = 1501;
constexpr int kTxtNewerAsk1 = 1503;
constexpr int kTxtNewerAsk2 = 1504;
constexpr int kTxtWritingFile = 1505;
constexpr int kTxtNewerFile = 1506;
constexpr int kTxtOldPictures = 1507;
constexpr int kTxtCannotWrite = 1721;
constexpr int kTxtOldFile = 1851;
constexpr int kTxtNoGrafFile = 2269;
constexpr int kTxtWriting = 2482;
constexpr int kTxtUnknownType = 2713;
constexpr int kTxtBadRecord = 2626;

// Reads the whole of a temporary stream.
int ReadAll(std::FILE* stream, std::string& bytes)
{
    if (std::fflush(stream) != 0 || std::fseek(stream, 0, SEEK_END) != 0)
        return -1;
    const long size = std::ftell(stream);
    if (size < 0 || std::fseek(stream, 0, SEEK_SET) != 0)
        return -1;
    bytes.resize(size_t(size));
    return std::fread(bytes.data(), 1, bytes.size(), stream) == bytes.size() ? 0 : -1;
}

// Mode 0 and 3: the header, the counts, the views and the scenes; mode 0
// then the objects and the items after them.
int ReadGrafFileParts(CNetzManager& netz, const std::filesystem::path& path, int mode, bool& damaged)
{
    // The lists kept from an earlier read belong to that file.
    netz.mGrafKept.Clear();
    if (gKyxView && path == netz.NetFilePath(GRAFFILEMNGR))
        gKyxView->DeleteAll(); // the saved views belong to the network's own file
    ClearRecentViews();
    ClearDinLegend();
    CBinFile file;
    if (!file.Open(path, "rb"))
        return 0; // a network without a graphic file opens from its tables
    char header[kHeaderSize + 1] = {};
    if (ReadWriteData(0, header, 1, kHeaderSize, file, kCtx) != kHeaderSize) {
        damaged = true;
        return -1;
    }
    if (std::memcmp(header, kHeader, kHeaderMatch) != 0) {
        (void)file.Close(); // only read
        MessageDlog(GetStr1(kTxtNoGrafFile), path.c_str());
        // The network opens from its tables; the file is kept as a damaged
        // one is, so that the next save does not take what it held.
        damaged = true;
        return 0;
    }
    const int32_t version = VersionStrToInt(header);
    if (version > kOwnVersion) {
        (void)file.Close(); // only read
        if (mode == 3)
            MessageDlog(GetStr1(kTxtNewerFile), path.c_str());
        gGrafFileNewer = 1;
        return -1;
    }
    if (version < 300)
        MessageDlog(GetStr1(kTxtOldFile), path.c_str(), header);
    const bool mainFile = path == netz.NetFilePath(GRAFFILEMNGR);
    // Unknown types met in this read set the flag again.
    if (mainFile)
        gGrafFileNewer = 0;

    GrafFileIO io{netz, file, 0, version, mainFile};
    // Past a valid header every failed read is damage.
    damaged = true;
    if (ReadWriteGrafCounts(io) != 0 || ReadWriteGrafViews(io, 1) != 0 || ReadWriteGrafSceneList(io) != 0)
        return -1;
    damaged = false;
    if (mode == 3)
        return 0;
    if (io.ObjTotal > kStatusWindowTotal)
        StatusProgress(0, 0, 0, io.ObjTotal, "%s %s", "Lese", path.c_str());
    if (ReadWriteGrafArrays(io) != 0) {
        damaged = true;
        return -1;
    }
    // The items after the objects: what was read so far is kept.
    if (ReadWriteGrafLists(io) != 0) {
        damaged = true;
        return 0;
    }
    CKyxObjArr* pictures = netz.mMaxObj >= PICMNGR ? netz.mObjects[PICMNGR] : nullptr;
    if (!VersionAtLeast(version, "2.2") && pictures && pictures->Count() > 0)
        MessageDlog("%s", GetStr1(kTxtOldPictures));
    if (VersionAtLeast(version, "4.0"))
        (void)ReadWriteDdrTag(0, file, kCtx); // a missing end tag is harmless here
    return 0;
}

// The object count of every type, index 0 unused.
std::vector<int32_t> ObjectCounts(const CNetzManager& netz)
{
    std::vector<int32_t> counts(size_t(netz.mMaxObj) + 1, 0);
    for (int i = 1; i <= netz.mMaxObj; ++i)
        if (const CKyxObjArr* mngr = netz.mObjects[size_t(i)])
            counts[size_t(i)] = mngr->mCount;
    return counts;
}

// A damaged file may give a count to any type it names, also to one whose
// objects come from its table, and then end before that type's objects:
// every type gets back the count it had, which its slots hold.
void RestoreObjectCounts(CNetzManager& netz, const std::vector<int32_t>& counts)
{
    for (int i = 1; i <= netz.mMaxObj && size_t(i) < counts.size(); ++i)
        if (CKyxObjArr* mngr = netz.mObjects[size_t(i)])
            mngr->mCount = counts[size_t(i)];
}

// Reads the file and, for the whole read (mode 0) of the network's own
// graphic file, notes whether it was read only up to damage. A read that
// fails leaves every type's count as it was.
int ReadGrafFile(CNetzManager& netz, const std::filesystem::path& path, int mode)
{
    bool damaged = false;
    const std::vector<int32_t> counts = ObjectCounts(netz);
    const int result = ReadGrafFileParts(netz, path, mode, damaged);
    if (result != 0)
        RestoreObjectCounts(netz, counts);
    if (mode == 0 && path == netz.NetFilePath(GRAFFILEMNGR)) {
        netz.mGrafReadDamaged = damaged ? 1 : 0;
        if (damaged)
            TraceMsg(0, "The graphic file \"%s\" was read only up to its damage\n", path.c_str());
    }
    return result;
}

// Everything after the header, in the current version.
int WriteGrafBody(CNetzManager& netz, CBinFile& file, const std::filesystem::path& path)
{
    char header[kHeaderSize];
    std::memcpy(header, kHeader, kHeaderSize);
    if (ReadWriteData(1, header, 1, kHeaderSize, file, kCtx) != kHeaderSize)
        return -1;
    GrafFileIO io{netz, file, 1, kOwnVersion, false};
    if (ReadWriteGrafCounts(io) != 0 || ReadWriteGrafViews(io, 1) != 0 || ReadWriteGrafSceneList(io) != 0)
        return -1;
    if (io.ObjTotal > kStatusWindowTotal)
        StatusProgress(0, 0, 0, io.ObjTotal, "%s %s", GetStr1(kTxtWriting), path.c_str());
    if (ReadWriteGrafArrays(io) != 0 || ReadWriteGrafLists(io) != 0)
        return -1;
    return ReadWriteDdrTag(1, file, kCtx) == 0 ? 0 : -1;
}

int WriteGrafFile(CNetzManager& netz, const std::filesystem::path& path)
{
    // A file of a newer version holds data this program would drop.
    if (gGrafFileNewer &&
        (AskDlog(GetStr1(kTxtNewerAsk1), 1) != 1 || AskDlog(GetStr1(kTxtNewerAsk2), 1) != 1)) {
        TraceMsg(0, "Grafikdatei %s nicht geschrieben: vom Benutzer abgebrochen\n", path.c_str());
        return -1;
    }
    // What lay behind the damage of the file read is kept beside it.
    const bool damagedOwnFile = netz.mGrafReadDamaged && path == netz.NetFilePath(GRAFFILEMNGR);
    if (damagedOwnFile && KeepDamagedOriginal(path) != 0)
        return -1;
    if (damagedOwnFile)
        netz.mGrafReadDamaged = 0;
    StatusBarPrintf(GetStr1(kTxtWritingFile), path.c_str());
    const int result =
        WriteNetFileAtomic(path, [&](CBinFile& file) { return WriteGrafBody(netz, file, path); });
    if (result > 0)
        MessageDlog(GetStr1(kTxtCannotWrite), path.c_str(), std::strerror(result));
    if (result != 0)
        return -1;
    gGrafFileNewer = 0;
    return 0;
}

} // namespace

int WriteNetFileAtomic(const std::filesystem::path& Path, const std::function<int(CBinFile&)>& Body)
{
    CBinFile file(std::tmpfile());
    if (!file.IsOpen())
        return errno ? errno : EIO;
    if (Body(file) != 0 || file.Failed())
        return -1;
    std::string bytes;
    if (ReadAll(file.Stream(), bytes) != 0)
        return EIO;
    // The bytes are taken; closing only removes the scratch file.
    (void)file.Close();
    return os::WriteFileAtomic(Path, bytes);
}

int ReadWriteMngrTag(int Write, CBinFile& File, CKyxObjArr*& Mngr, int64_t& EndOffsetPos, int32_t& EndOffset)
{
    char tag[17] = {};
    if (Write && Mngr && Mngr->Desc())
        std::strncpy(tag, Mngr->Desc()->IDTag(), 16);
    if (ReadWriteStr(Write, File, kTagCtx, tag, 16, 0, 0, 0) != 0)
        return -1;
    if (std::strlen(tag) < 3) {
        // Every type's tag has at least three characters: a shorter one
        // written is a fault of the program, a shorter one read is damage.
        if (Write) {
            InternalError("strlen(Tag) >= 3", 0, kSrc, __LINE__);
        } else {
            MessageDlog(GetStr1(kTxtBadRecord), kTagCtx);
            File.Fail();
            return -1;
        }
    }
    EndOffsetPos = File.Tell();
    if (Write)
        EndOffset = 0;
    if (ReadWriteDataSwap(Write, &EndOffset, sizeof EndOffset, 1, File, kTagCtx, 1) != 1)
        return -1;
    if (Write)
        return 0;
    // An end offset behind the tag itself can only come from a damaged file.
    if (EndOffset < EndOffsetPos + int64_t(sizeof EndOffset)) {
        MessageDlog(GetStr1(kTxtBadRecord), kTagCtx);
        File.Fail();
        return -1;
    }
    Mngr = gNetzMngr ? gNetzMngr->FindMngrByName(tag, 1) : nullptr;
    if (Mngr)
        return 0;
    if (File.Seek(EndOffset, SEEK_SET) != 0)
        return -1;
    TraceMsg(0, GetStr1(kTxtUnknownType), tag);
    TraceMsg(0, "\n");
    return 0;
}

int IsGrafFileMngr(const CKyxObjArr* Mngr)
{
    const CElementDesc* desc = Mngr ? Mngr->Desc() : nullptr;
    return desc && Mngr->Count() > 0 && desc->IsGraphicFileType() && !desc->IsDxfChild() ? 1 : 0;
}

int CNetzManager::ReadWriteGrafFile(const std::filesystem::path& Path, int Mode)
{
    switch (Mode) {
    case 0:
        StatusBarPrintf(GetStr1(kTxtReadingFile), Path.c_str());
        return ReadGrafFile(*this, Path, Mode);
    case 3:
        return ReadGrafFile(*this, Path, Mode);
    case 1:
        return WriteGrafFile(*this, Path);
    default:
        InternalError("Mode", Mode, kSrc, __LINE__);
        return -1;
    }
}

int CNetzManager::ReadWriteNetGraf(uint16_t Typ, int Mode)
{
    const std::filesystem::path path = NetFilePath(Typ);
    const int result = ReadWriteGrafFile(path, Mode);
    if (Mode == 1) {
        if (result == 0 && Typ == GRAFFILEMNGR)
            mGrafModified = 0;
        return result;
    }
    if (result != 0)
        for (int i = 1; i <= mMaxObj; ++i)
            if (CKyxObjArr* mngr = mObjects[size_t(i)]; mngr && mngr->Desc() && mngr->Desc()->IsGraphicFileType())
                mngr->ResetCount();
    return 0;
}
