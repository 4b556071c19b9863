// The scenario file of a network: per manager the table's values of every
// scenario, in tagged blocks with end offsets behind a header with the
// file's version. Read with "rb" (read-only networks keep their
// scenarios); written into a new file that replaces the old one only when
// every block was written, so that a failed save leaves the old file and
// the unsaved state.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/DamagedFileCopy.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kSrc = "NETZSCEN";
constexpr const char* kCtx = "CNetzManager::ReadWriteScenes";
constexpr char kHeader[] = "ZOLVEX(R)Scenario File V1.0";
constexpr size_t kHeaderSize = sizeof kHeader; // 27 characters and the zero byte
constexpr size_t kHeaderMatch = 22;            // "ZOLVEX(R)Scenario File"
constexpr int32_t kOwnVersion = 100;

constexpr int kTxtProgress = 2708;
constexpr int kTxtBadHeader = 2709;
constexpr int kTxtNotInMem = 2710;
constexpr int kTxtBlock = 2711;
constexpr int kTxtBlockFailed = 2712;
constexpr int kTxtWriting = 2675;
constexpr int kTxtReading = 2676;

const char* TypeName(const CKyxObjArr* mngr)
{
    return mngr && mngr->Desc() ? mngr->Desc()->IDTag() : "???";
}

// The blocks of all managers; 0, -1 to abort, or 1 when a block failed
// otherwise (what was transferred before it stays).
int ReadWriteBlocks(CNetzManager& netz, CBinFile& file, int write, int32_t version, int16_t count,
                     const char* typeName, int reorganise)
{
    const char* what = GetStr3(write ? kTxtWriting : kTxtReading);
    int visited = 0;
    for (int i = 1; write ? i <= netz.mMaxObj : visited < count; ++i) {
        CKyxObjArr* mngr = write ? netz.mObjects[size_t(i)] : nullptr;
        if (write && !IsScenesMngr(mngr))
            continue;
        ++visited;
        int64_t endPos = 0;
        int32_t end = 0;
        if (ReadWriteMngrTag(write, file, mngr, endPos, end) != 0)
            return -1;
        if (write && NeededButNotInMem(mngr)) {
            AssertFailed("! (write && NeededButNotInMem(theArr))", __FILE__, __LINE__);
            return -1;
        }
        if (!mngr || !mngr->DataInMem() || (typeName && std::strcmp(typeName, TypeName(mngr)) != 0)) {
            if (write)
                InternalError("! write", i, kSrc, __LINE__);
            if (file.Seek(end, SEEK_SET) != 0)
                return -1;
            TraceMsg(1, "%s skipped\n", TypeName(mngr));
            continue;
        }
        // The writer writes blocks of types with a table only: a block of a
        // type without one is damage, and the reading stops before it.
        if (!write && (!mngr->HasDB() || !mngr->mDB)) {
            MessageDlog(GetStr1(kTxtBlockFailed), TypeName(mngr));
            return 1;
        }
        StatusProgress(0, 0, 0, 0, GetStr1(kTxtBlock), TypeName(mngr), what);
        const int result = mngr->ReadWriteDB(write, file, version, reorganise);
        if (result != 0) {
            MessageDlog(GetStr1(kTxtBlockFailed), TypeName(mngr));
            return result == -1 ? -1 : 1;
        }
        if (write && WriteCurFPosAtFPos(file, endPos) != 0)
            return -1;
    }
    return 0;
}

// The file's blocks; damaged is set when the file could be read only in
// part (or not at all past its header).
int ReadSceneBlocks(CNetzManager& netz, const std::filesystem::path& path, const char* typeName, int reorganise,
                    bool& damaged)
{
    CBinFile file;
    if (!file.Open(path, "rb"))
        return -1;
    damaged = true;
    char header[kHeaderSize + 1] = {};
    if (ReadWriteData(0, header, 1, kHeaderSize, file, kCtx) != kHeaderSize ||
        std::memcmp(header, kHeader, kHeaderMatch) != 0) {
        (void)file.Close(); // only read
        MessageDlog(GetStr1(kTxtBadHeader), path.c_str());
        return -1;
    }
    int16_t count = 0;
    if (ReadWriteDataSwap(0, &count, sizeof count, 1, file, kCtx, 1) != 1)
        return -1;
    // A block that does not fit stops the reading; the blocks before it stay.
    const int blocks = ReadWriteBlocks(netz, file, 0, VersionStrToInt(header), count, typeName, reorganise);
    damaged = blocks != 0;
    return blocks == -1 ? -1 : 0;
}

// A whole read notes whether the file was damaged; the read of one type's
// block only adds its own damage.
int ReadScenes(CNetzManager& netz, const std::filesystem::path& path, const char* typeName, int reorganise)
{
    bool damaged = false;
    const int result = ReadSceneBlocks(netz, path, typeName, reorganise, damaged);
    if (!typeName || damaged)
        netz.mScenesReadDamaged = damaged ? 1 : 0;
    if (damaged)
        TraceMsg(0, "The scenario file \"%s\" was read only up to its damage\n", path.c_str());
    return result;
}

// Before a file read as damaged is first written over or removed, its
// original is kept beside it. 0, or -1 when it could not be kept.
int KeepDamagedScenes(CNetzManager& netz, const std::filesystem::path& path)
{
    if (!netz.mScenesReadDamaged)
        return 0;
    if (KeepDamagedOriginal(path) != 0)
        return -1;
    netz.mScenesReadDamaged = 0;
    return 0;
}

int WriteScenes(CNetzManager& netz, const std::filesystem::path& path, int16_t count, int reorganise)
{
    if (KeepDamagedScenes(netz, path) != 0)
        return -1;
    const int result = WriteNetFileAtomic(path, [&](CBinFile& file) {
        char header[kHeaderSize];
        std::memcpy(header, kHeader, kHeaderSize);
        int16_t n = count;
        if (ReadWriteData(1, header, 1, kHeaderSize, file, kCtx) != kHeaderSize ||
            ReadWriteDataSwap(1, &n, sizeof n, 1, file, kCtx, 1) != 1)
            return -1;
        // Every block must be written, or the old file stays.
        return ReadWriteBlocks(netz, file, 1, kOwnVersion, count, nullptr, reorganise) == 0 ? 0 : -1;
    });
    if (result > 0)
        MessageDlog("Unable to write Scenes... (%s: %s)", path.c_str(), std::strerror(result));
    if (result != 0)
        return -1;
    netz.mScenesModified = 0;
    return 0;
}

} // namespace

std::filesystem::path ScenesFilePath(const CNetzManager& netz)
{
    if (!gElementMngr)
        return {};
    for (int i = 0; i <= gElementMngr->Count(); ++i) {
        if (!gElementMngr->HasDesc(i))
            continue;
        const CFileDesc* file = gElementMngr->Get(i)->FileDesc();
        if (file && std::strcmp(file->mExt, "SCN") == 0)
            return netz.NetFilePath(uint16_t(i));
    }
    return {};
}

int IsScenesMngr(const CKyxObjArr* Mngr)
{
    const CElementDesc* desc = Mngr ? Mngr->Desc() : nullptr;
    if (!desc || !Mngr->HasDB() || !Mngr->mDB || !desc->HasObjects())
        return 0;
    if (desc->IsDrawingObj() || desc->IsPointSrvr() || desc->IsPointClient() || desc->IsGisObj())
        return 0;
    const uint16_t code = desc->TypeCode();
    if (code >= 1008 && code <= 1011)
        return 0;
    return Mngr->DataInMem() || Mngr->RecCount() > 0 ? 1 : 0;
}

int NeededButNotInMem(const CKyxObjArr* Mngr)
{
    return IsScenesMngr(Mngr) && !Mngr->DataInMem() && Mngr->RecCount() > 0 ? 1 : 0;
}

int CNetzManager::ReadWriteScenes(int Mode, const char* TypeName, int Reorganise)
{
    if (Mode != 0 && Mode != 1) {
        InternalError("Mode", Mode, kSrc, __LINE__);
        return -1;
    }
    const std::filesystem::path path = ScenesFilePath(*this);
    std::error_code ec;
    if (Mode == 0 && (path.empty() || !std::filesystem::exists(path, ec)))
        return 0;
    if (Mode == 1 && (!gSceneList || gSceneList->Count() == 0)) {
        if (path.empty())
            return 0;
        if (KeepDamagedScenes(*this, path) != 0)
            return -1;
        std::filesystem::remove(path, ec);
        return 0;
    }
    if (Mode == 1 && !mScenesModified)
        return 0;
    StatusProgress(0, 0, 0, 0, GetStr1(kTxtProgress), GetStr2(Mode ? kTxtWriting : kTxtReading));

    int16_t count = 0;
    for (int i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[size_t(i)];
        if (!IsScenesMngr(mngr))
            continue;
        if (Mode == 1 && NeededButNotInMem(mngr)) {
            MessageDlog(GetStr1(kTxtNotInMem), mngr->Desc()->IDTag());
            return -1;
        }
        ++count;
    }
    return Mode == 1 ? WriteScenes(*this, path, count, Reorganise) : ReadScenes(*this, path, TypeName, Reorganise);
}
