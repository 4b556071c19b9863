// CDbScenario: storing and restoring scenes, keeping the stored values when
// the scene list changes, and the scene block of the network's binary file.
//
// Scene block ("CDbScenario"), little-endian: "DDR", int16 0, int16 number
// of scene fields, int32 record count (0 ends the block); per scene field
// int32 scene ID, 32 bytes working-field name (zero-padded), int32 element
// size, element size x record count bytes of values, "DDR".
#include "SOURCE/tables/CDbScenario.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/GuardedMemory.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/SceneList.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

static_assert(std::endian::native == std::endian::little, "scene values are stored as the little-endian arrays");

namespace {

constexpr const char* kCtx = "CDbScenario";
constexpr size_t kNameBytes = 32;

// Adds Src x Factor to every element of Dest.
template <class T>
void Accumulate(void* Dest, const void* Src, size_t Count, double Factor)
{
    T* d = static_cast<T*>(Dest);
    const T* s = static_cast<const T*>(Src);
    for (size_t i = 0; i < Count; ++i)
        d[i] = T(d[i] + s[i] * Factor);
}

struct DupArr {
    void* Data = nullptr;
    void* Handle = nullptr;
    ~DupArr()
    {
        if (Handle)
            FarFree(Data, Handle);
    }
};

// Reads and drops the rest of a scene block from field k on, so that the
// file stands behind the block whatever could not be restored.
int SkipSceneFlds(CBinFile& File, int From, int Count, int32_t Recs)
{
    for (int k = From; k < Count; ++k) {
        int32_t id = 0;
        int32_t size = 0;
        char name[kNameBytes];
        if (ReadWriteNum(0, id, File, kCtx) != 0 || ReadWriteData(0, name, 1, kNameBytes, File, kCtx) != kNameBytes ||
            ReadWriteNum(0, size, File, kCtx) != 0)
            return -1;
        const int64_t bytes = int64_t(size) * Recs;
        if (size < 0 || bytes > File.Remaining() || File.Seek(bytes, SEEK_CUR) != 0)
            return -1;
        if (const int rc = ReadWriteDdrTag(0, File, kCtx); rc != 0)
            return rc;
    }
    return 0;
}

// Appends one array element in its stored form: as it is, or a double
// narrowed to the stored 4-byte float.
void AppendFileForm(std::vector<char>& Out, const char* Elem, int MemSize, int FileSize)
{
    if (MemSize == FileSize) {
        Out.insert(Out.end(), Elem, Elem + MemSize);
        return;
    }
    double d;
    std::memcpy(&d, Elem, sizeof d);
    const float f = float(d);
    const char* b = reinterpret_cast<const char*>(&f);
    Out.insert(Out.end(), b, b + sizeof f);
}

// Reads Count stored elements into an array; stored floats are widened to
// the array's doubles. Gives the number of elements read.
size_t ReadSceneArr(CBinFile& File, char* Arr, int FileSize, int32_t Count, bool Widen)
{
    if (!Widen)
        return ReadWriteData(0, Arr, size_t(FileSize), size_t(Count), File, kCtx);
    std::vector<float> in(static_cast<size_t>(Count));
    const size_t l = ReadWriteData(0, in.data(), sizeof(float), size_t(Count), File, kCtx);
    for (size_t i = 0; i < l; ++i) {
        const double d = in[i];
        std::memcpy(Arr + i * sizeof d, &d, sizeof d);
    }
    return l;
}

} // namespace

int CDbScenario::CopySceneValues(int k, int16_t Src, int16_t Dest, double Factor, bool Restore)
{
    const int32_t recs = RecCount();
    const size_t es = size_t(SceneElemSize(k));
    const size_t bytes = es * size_t(recs);
    if (mScenes[size_t(k)].ParentDesc->CacheTyp) {
        void* src = Arr(Src);
        void* dest = Arr(Dest);
        if (!src) {
            AssertFailed("Arr(SrcFldNo)", __FILE__, __LINE__);
            return -1;
        }
        if (!dest) {
            AssertFailed("Arr(DestFldNo)", __FILE__, __LINE__);
            return -1;
        }
        const int typ = SizeTyp(Src);
        if (Factor == 0.0)
            std::memset(dest, 0, bytes);
        else if (Factor == 1.0 || typ < TYPFLOAT)
            std::memcpy(dest, src, bytes);
        else if (typ == TYPFLOAT)
            Accumulate<float>(dest, src, size_t(recs), Factor);
        else
            Accumulate<double>(dest, src, size_t(recs), Factor);
        mCacheUsed = 1;
        return 0;
    }
    char text[256];
    const int32_t saved = mLastRecord;
    for (int32_t r = 0; r < recs; ++r) {
        ReadRec(r);
        if (Restore && StoredFldIsNum(Dest))
            PutDouble(Dest, GetDouble(Src));
        else if (Restore)
            PutText(Dest, GetText(Src, text));
        else if (StoredFldIsNum(Src))
            CachePutDouble(Dest, GetDouble(Src));
        else
            CachePutText(Dest, GetText(Src, text));
    }
    const int flushed = Restore ? Flush() : 0;
    mLastRecord = saved;
    return flushed < 0 ? -1 : 0;
}

int CDbScenario::StoreScene(int No, double Factor, int Force)
{
    const bool restore = No < 0;
    if (restore)
        No += 10000;
    if (!gSceneList || No < 0 || No >= gSceneList->Count()) {
        AssertFailed("No >= 0 && No < gSceneList->Count()", __FILE__, __LINE__);
        return -1;
    }
    if (!mDbf)
        return 0;
    if (!restore && !Force && TransferOldScenes() != 0)
        return 0;
    const int32_t id = gSceneList->Scene(No)->ID;
    TraceMsg(1, "\nStoring Scene ID %ld\n", long(id));
    for (int k = 0; k < mSceneFldCount; ++k) {
        const CSceneDef& s = mScenes[size_t(k)];
        if (s.SceneID != id)
            continue;
        int16_t src = WorkFldNo(s);
        int16_t dest = int16_t(FileFldCount() + k + 1);
        if (!src) {
            AssertFailed("SrcFldNo", __FILE__, __LINE__);
            return -1;
        }
        char sceneName[64];
        SceneFldName(sceneName, s.SceneNo, s.ParentDesc->Ref.Name());
        const char* srcName = s.ParentDesc->Ref.Name();
        const char* destName = sceneName;
        if (restore) {
            std::swap(src, dest);
            std::swap(srcName, destName);
            ClearFldMark(dest);
        }
        TraceMsg(1, "    Storing Fld %s (%d %s) to Fld %d %s\n", s.ParentDesc->Ref.Name(), src, srcName, dest, destName);
        if (CopySceneValues(k, src, dest, Factor, restore) != 0)
            return -1;
    }
    return 0;
}

int CDbScenario::RestoreScene(int No)
{
    StoreScene(No - 10000, 1.0, 0);
    return 0;
}

int CDbScenario::TransferOldScenes()
{
    const int oldCount = mSceneFldCount;
    const int oldFileCount = FileFldCount();
    std::vector<CSceneDef> old;
    std::vector<std::string> oldNames;
    std::vector<DupArr> dups;
    try {
        old = mScenes;
        dups.resize(size_t(oldCount));
        for (const CSceneDef& s : old)
            oldNames.emplace_back(s.ParentDesc ? s.ParentDesc->Ref.Name() : "");
    } catch (const std::bad_alloc&) {
        AssertFailed("OldScenes = new CSceneDef[OldSceneFldCount]", __FILE__, __LINE__);
        return -1;
    }
    for (int k = 0; k < oldCount; ++k) {
        FldData* f = Fld(oldFileCount + k + 1);
        if (f && f->Handle && !FarDuplicate(f->Arr, f->Handle, dups[size_t(k)].Data, dups[size_t(k)].Handle))
            return -1;
    }
    ReSetup(0);
    for (int k = 0; k < oldCount; ++k) {
        if (!dups[size_t(k)].Handle)
            continue;
        for (int j = 0; j < mSceneFldCount; ++j) {
            const CSceneDef& s = mScenes[size_t(j)];
            FldData* f = Fld(FileFldCount() + j + 1);
            if (s.SceneID != old[size_t(k)].SceneID || !s.ParentDesc || !(s.ParentDesc->Ref == oldNames[size_t(k)].c_str()) ||
                !f || !f->Handle)
                continue;
            const int64_t bytes = std::min(FarArrSize(dups[size_t(k)].Handle), FarArrSize(f->Handle));
            std::memcpy(f->Arr, dups[size_t(k)].Data, size_t(bytes));
            if (gTraceLevel > 1)
                TraceMsg(2, "Alter Rechenfall %s%s wurde \xFC" "bertragen aus Feld %d nach %d (%ldBytes / ID%ld)\n",
                         old[size_t(k)].SceneName, oldNames[size_t(k)].c_str(), k, FileFldCount() + j + 1,
                         long(bytes), long(s.SceneID));
        }
    }
    DumpScenes(__FILE__, __LINE__);
    return 0;
}

int CDbScenario::ReadWriteSceneFld(int Write, CBinFile& File, int k, int32_t Count, int SkipDelRecs)
{
    int32_t id = Write ? mScenes[size_t(k)].SceneID : 0;
    char name[kNameBytes] = {};
    if (Write)
        StrCopyN(name, mScenes[size_t(k)].ParentDesc->Ref.Name(), kNameBytes);
    if (ReadWriteNum(Write, id, File, kCtx) != 0 || ReadWriteData(Write, name, 1, kNameBytes, File, kCtx) != kNameBytes)
        return -1;
    name[kNameBytes - 1] = '\0';
    int target = k;
    if (!Write) {
        target = -1;
        for (int j = 0; j < mSceneFldCount && target < 0; ++j)
            if (mScenes[size_t(j)].SceneID == id && mScenes[size_t(j)].ParentDesc &&
                mScenes[size_t(j)].ParentDesc->Ref == name)
                target = j;
    }
    int32_t size = target >= 0 ? SceneElemSize(target) : 0;
    const int32_t current = size;
    if (ReadWriteNum(Write, size, File, kCtx) != 0)
        return -1;
    const auto skipData = [&]() {
        const int64_t bytes = int64_t(size) * Count;
        if (size < 0 || bytes > File.Remaining() || File.Seek(bytes, SEEK_CUR) != 0)
            return -1;
        return ReadWriteDdrTag(0, File, kCtx) == 0 ? 1 : -1;
    };
    if (target < 0) {
        TraceMsg(0, "Unable to restore scene ParentName %s\n", name);
        return skipData();
    }
    if (size != current) {
        TraceMsg(0, "Unable to restore scene as %ld != %ld in %s %d\n", long(size), long(current), __FILE__, __LINE__);
        return skipData();
    }
    const int16_t no = int16_t(FileFldCount() + target + 1);
    char* arr = static_cast<char*>(Arr(no));
    if (!arr) {
        AssertFailed("arrPtr", __FILE__, __LINE__);
        return Write ? 1 : skipData();
    }
    // Numeric scene fields of working fields without a cache type are held
    // as doubles but stored as 4-byte floats: converted here, at the file.
    const int mem = CacheElemSize(no);
    const bool widened = mem != size;
    if (widened && !(SizeTyp(no) == TYPDOUBLE && size == int32_t(sizeof(float)))) {
        AssertFailed("CacheElemSize(FldNo) == SceneElemSize", __FILE__, __LINE__);
        return Write ? -1 : skipData();
    }
    std::vector<char> out;
    if (Write && (widened || SkipDelRecs)) {
        const int32_t saved = mLastRecord;
        for (int32_t r = 0; r < RecCount(); ++r) {
            if (SkipDelRecs) {
                ReadRec(r);
                if (GetDel())
                    continue;
            }
            AppendFileForm(out, arr + size_t(r) * size_t(mem), mem, size);
        }
        mLastRecord = saved;
        arr = out.data();
    }
    const size_t l = Write ? ReadWriteData(1, arr, size_t(size), size_t(Count), File, kCtx)
                           : ReadSceneArr(File, arr, size, Count, widened);
    if (l != size_t(Count)) {
        TraceMsg(0, "Unable to restore scene l(%ld) != OldCount(%ld)\n", long(l), long(Count));
        return 1;
    }
    if (!Write)
        mCacheUsed = 1;
    return ReadWriteDdrTag(Write, File, kCtx);
}

int CDbScenario::ReadWriteScenes(int Write, CBinFile& File, const char*, int SkipDelRecs)
{
    DumpScenes(__FILE__, __LINE__);
    if (const int rc = ReadWriteDdrTag(Write, File, kCtx); rc != 0)
        return rc;
    int16_t zero = 0;
    int16_t count = mSceneFldCount;
    if (ReadWriteDataSwap(Write, &zero, 2, 1, File, kCtx, 1) != 1 ||
        ReadWriteDataSwap(Write, &count, 2, 1, File, kCtx, 1) != 1)
        return -1;
    if (!Write && SkipDelRecs) {
        AssertFailed("write == e_Write || ! SkipDelRecs", __FILE__, __LINE__);
        return 0;
    }
    int32_t recs = RecCount();
    if (Write && SkipDelRecs) {
        const int32_t saved = mLastRecord;
        recs = 0;
        for (int32_t r = 0; r < RecCount(); ++r) {
            ReadRec(r);
            recs += GetDel() ? 0 : 1;
        }
        mLastRecord = saved;
    }
    if (ReadWriteNum(Write, recs, File, kCtx) != 0)
        return -1;
    if (recs == 0)
        return 0;
    if (!Write && count > mSceneFldCount) {
        // Written for more scene fields than the table has now: skipped.
        TraceMsg(0, "Unable to restore scene SceneFlds = %d (Now = %d)\n", count, mSceneFldCount);
        return SkipSceneFlds(File, 0, count, recs) == 0 ? 1 : -1;
    }
    if (!Write && recs > RecCount()) {
        TraceMsg(0, "Unable to restore scene RecCount = %ld (Old = %ld)\n", long(recs), long(RecCount()));
        return SkipSceneFlds(File, 0, count, recs) == 0 ? 1 : -1;
    }
    for (int k = 0; k < count; ++k) {
        const int r = ReadWriteSceneFld(Write, File, k, recs, SkipDelRecs);
        if (r == 1 && !Write)
            return SkipSceneFlds(File, k + 1, count, recs) == 0 ? 1 : -1;
        if (r != 0)
            return r;
    }
    return 0;
}
