// Field lists with column widths: view and raw positions, changes, the
// stored forms of all file versions and the replacement of the old project
// fields by the layer field.
#include "SOURCE/tables/CFldArr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr const char* kSrc = "KYXFLDAR";
constexpr int kArrpSlots = 4096;
// "Invalid record in %s: the file is damaged."
constexpr int kTxtBadRecord = 2626;

// Entries are hidden and view indexes translated only while this holds.
bool HideUnresolved()
{
    return gApplState.InitFinished && IsNetworkOpen();
}

} // namespace

CFldArr::CFldArr(const CFldArr& Other)
{
    *this = Other;
}

CFldArr& CFldArr::operator=(const CFldArr& Other)
{
    if (this == &Other)
        return *this;
    mRefArr = Other.mRefArr;
    mClmnWidth = Other.mClmnWidth;
    mThirdSetting = Other.mThirdSetting;
    mLeadWidth1 = Other.mLeadWidth1;
    mLeadWidth2 = Other.mLeadWidth2;
    if (!mParentDB)
        mParentDB = Other.mParentDB;
    return *this;
}

int16_t CFldArr::Count(int All) const
{
    if (All || !HideUnresolved())
        return int16_t(mRefArr.size());
    return int16_t(std::count_if(mRefArr.begin(), mRefArr.end(), [](const CFldRef& r) { return r.FldFound(); }));
}

int16_t CFldArr::Get(int Clmn) const
{
    int k = 0;
    for (const auto& r : mRefArr)
        if (r.FldFound() && k++ == Clmn)
            return r.FldNo();
    if (Clmn != 0 || k != 0)
        TraceMsg(0, "***\n*** ClmnNotFound Clmn %d in \"%s\"\n***\n", Clmn, mParentDB ? mParentDB->Path() : "");
    return 0;
}

int CFldArr::Find(int16_t No) const
{
    for (size_t i = 0; i < mRefArr.size(); ++i)
        if (mRefArr[i].FldNo() == No)
            return int(i) + 1;
    return 0;
}

const int16_t* CFldArr::GetArrp() const
{
    thread_local std::array<int16_t, kArrpSlots> buffer;
    size_t n = 0;
    if (mParentDB && mParentDB->HasFile())
        for (const auto& r : mRefArr)
            if (r.FldFound() && n + 1 < buffer.size())
                buffer[n++] = r.FldNo();
    buffer[n] = 0;
    return buffer.data();
}

CFldRef* CFldArr::GetUnresolved(int Pos)
{
    if (Pos < 0 || size_t(Pos) >= mRefArr.size() || mRefArr[size_t(Pos)].FldNo() != 0)
        return nullptr;
    return &mRefArr[size_t(Pos)];
}

const CFldRef* CFldArr::RawEntry(int Pos) const
{
    return Pos >= 0 && size_t(Pos) < mRefArr.size() ? &mRefArr[size_t(Pos)] : nullptr;
}

int16_t CFldArr::ClmnWidth(int i) const
{
    // Asking never adds widths: the list stores as many as were set or read.
    return i >= 0 && size_t(i) < mClmnWidth.size() ? mClmnWidth[size_t(i)] : 0;
}

void CFldArr::SetClmnWidth(int i, int16_t Width)
{
    if (i < 0)
        return;
    if (size_t(i) >= mClmnWidth.size())
        mClmnWidth.resize(size_t(i) + 1, 0);
    mClmnWidth[size_t(i)] = Width;
}

int CFldArr::ViewToRaw(int Index) const
{
    int k = 0;
    for (size_t i = 0; i < mRefArr.size(); ++i)
        if (mRefArr[i].FldFound() && k++ == Index)
            return int(i);
    ReportInternalError("FldNotFound", Index, nullptr, kSrc, __LINE__);
    return 0;
}

int CFldArr::Insert(int16_t No, int Index, const char* Name)
{
    if (!mParentDB) {
        AssertFailed("mParentDB", kSrc, __LINE__);
        return -1;
    }
    const int visible = Count();
    if (Index != -1 && (Index < 0 || Index > visible)) {
        ReportInternalError("Index == -1 || (Index >= 0 && Index <= Count())", Index, nullptr, kSrc, __LINE__);
        return -1;
    }
    size_t pos = mRefArr.size();
    if (Index != -1 && Index != visible)
        pos = size_t(HideUnresolved() ? ViewToRaw(Index) : Index);
    CFldRef entry;
    if (Name) {
        entry.Set(Name, 0);
    } else {
        OneObjFld desc;
        if (mParentDB->FillFldDesc(No, &desc) != 0)
            return -1;
        entry.Set(desc.Ref.Name(), No);
    }
    mRefArr.insert(mRefArr.begin() + std::ptrdiff_t(pos), entry);
    return No;
}

int CFldArr::DeleteIndex(int Pos, int Raw)
{
    if (!Raw)
        Pos = ViewToRaw(Pos);
    if (Pos < 0) {
        AssertFailed("Pos >= 0", kSrc, __LINE__);
        return 0;
    }
    if (size_t(Pos) >= mRefArr.size()) {
        AssertFailed("Pos < mRefCount", kSrc, __LINE__);
        return -1;
    }
    if (size_t(Pos) + 1 < mRefArr.size())
        TraceMsg(1, "CFldArr::DeleteIndex: Pos = %d, mRefCount = %d, mRefArr = %0x\n", Pos, int(mRefArr.size()),
                 unsigned(reinterpret_cast<uintptr_t>(mRefArr.data())));
    mRefArr.erase(mRefArr.begin() + Pos);
    return 0;
}

int CFldArr::SwapEntries(int OldIndex, int NewIndex)
{
    const int n = int(mRefArr.size());
    if (OldIndex < 0 || OldIndex >= n) {
        AssertFailed("OldIndex >= 0 && OldIndex < mRefCount", kSrc, __LINE__);
        return -1;
    }
    if (NewIndex < 0 || NewIndex >= n) {
        AssertFailed("NewIndex >= 0 && NewIndex < mRefCount", kSrc, __LINE__);
        return -1;
    }
    CFldRef a(mRefArr[size_t(OldIndex)]);
    mRefArr[size_t(OldIndex)].Set(mRefArr[size_t(NewIndex)].Name(), mRefArr[size_t(NewIndex)].FldNo());
    mRefArr[size_t(NewIndex)].Set(a.Name(), a.FldNo());
    return 0;
}

int CFldArr::AddRef(const CFldRef* Ref)
{
    if (!Ref || !Ref->FldFound())
        return -1;
    if (Find(Ref->FldNo()))
        return 0;
    return Insert(Ref->FldNo(), -1);
}

int CFldArr::MoveFld(int16_t No, int Index)
{
    if (int pos = Find(No))
        DeleteIndex(pos - 1, 1);
    return Insert(No, std::min(Index, int(Count())));
}

void CFldArr::RemoveUnresolved()
{
    std::erase_if(mRefArr, [](const CFldRef& r) { return r.FldNo() <= 0; });
}

int CFldArr::FillFromDB(int Mask)
{
    if (!mParentDB) {
        AssertFailed("mParentDB", kSrc, __LINE__);
        return -1;
    }
    if (Mask == -1)
        Mask = 8;
    mRefArr.clear();
    for (int16_t No = 1, n = int16_t(mParentDB->FldCount()); No <= n; ++No) {
        OneObjFld desc;
        if (mParentDB->FillFldDesc(No, &desc) == 0 && !(desc.Origin & Mask))
            mRefArr.emplace_back(desc.Ref.Name(), No);
    }
    return 0;
}

int CFldArr::ResolveAll()
{
    if (!mParentDB) {
        AssertFailed("mParentDB", kSrc, __LINE__);
        return -1;
    }
    for (auto& r : mRefArr)
        r.GetFldNoInDB(mParentDB);
    return 0;
}

// Below version 5.0 the list is a zero-terminated array of up to 128 old
// field numbers, translated into names through the table.
int CFldArr::ReadOldNumbers(int Write, CBinFile& File)
{
    std::array<uint8_t, 129> old{};
    if (Write)
        for (size_t i = 0; i < mRefArr.size() && i < 128; ++i)
            old[i] = uint8_t(mRefArr[i].FldNo() & 0xFF);
    if (!Write && !mParentDB) {
        AssertFailed("mParentDB", kSrc, __LINE__);
        return -1;
    }
    if (ReadWriteData(Write, old.data(), 1, old.size(), File, "FldArr") != old.size())
        return -1;
    if (Write)
        return 0;
    for (size_t i = 0; i < 128 && old[i]; ++i) {
        CFldRef ref;
        if (ref.RemapOldFldNo(mParentDB, old[i]) == 1 && ref.FldFound())
            Insert(ref.FldNo(), -1);
    }
    return 0;
}

int CFldArr::ReadWriteWidths(int Write, CBinFile& File, int32_t Version)
{
    int16_t highest = int16_t(mClmnWidth.size()) - 1;
    if (VersionAtLeast(Version, "5.2")) {
        if (ReadWriteNum(Write, highest, File, "FldArr"))
            return -1;
        // The stored number of widths is kept, zero widths included, so
        // that the list is written back as it was read.
        if (!Write && highest >= 0)
            mClmnWidth.assign(size_t(highest) + 1, 0);
    } else {
        highest = VersionAtLeast(Version, "5.0") ? 4096 : 128;
    }
    for (int i = 0; i <= highest; ++i) {
        int16_t w = Write && size_t(i) < mClmnWidth.size() ? mClmnWidth[size_t(i)] : 0;
        if (ReadWriteNum(Write, w, File, "FldArr1"))
            return -1;
        if (!Write && w)
            SetClmnWidth(i, w);
    }
    if (ReadWriteNum(Write, mLeadWidth1, File, "FldArr2"))
        return -1;
    if (VersionAtLeast(Version, "5.0") && ReadWriteNum(Write, mThirdSetting, File, "FldArr2"))
        return -1;
    return 0;
}

void CFldArr::TraceSignature() const
{
    if (gTraceLevel < 2)
        return;
    TraceMsg(1, "SIG:\n");
    for (int i = 0, n = Count(); i < n; ++i) {
        TraceMsg(1, "%3d ", Get(i));
        if (i > 0 && i % 20 == 0)
            TraceMsg(1, "\n");
    }
    TraceMsg(1, "\n");
}

int CFldArr::ReadWrite(int Write, CBinFile& File, const char* Version)
{
    const int32_t version = VersionStrToInt(Version);
    if (!Write) {
        mRefArr.clear();
        mClmnWidth.clear();
    }
    // Reading, another text in the check record is tolerated; a record that
    // was not transferred is not.
    if (VersionAtLeast(version, "4.2") && ReadWriteDdrTag(Write, File, "CFldArr") < 0)
        return -1;
    if (VersionAtLeast(version, "5.0")) {
        int16_t count = int16_t(mRefArr.size());
        if (ReadWriteNum(Write, count, File, "FldArr"))
            return -1;
        // Every field record takes at least five bytes; a count that is
        // negative or larger than the rest of the file is damage.
        const int64_t remaining = File.Remaining();
        if (!Write && (count < 0 || (remaining >= 0 && count > remaining / 5))) {
            BaseMessage(GetStr1(kTxtBadRecord), "FldArr");
            File.Fail();
            return -1;
        }
        TraceMsg(2, "FldList:\n");
        if (!Write)
            mRefArr.resize(size_t(count));
        for (auto& r : mRefArr) {
            if (r.ReadWrite(Write, File, Version))
                return -1;
            TraceMsg(2, "%s\n", r.Name());
        }
    } else if (ReadOldNumbers(Write, File)) {
        return -1;
    }
    if (VersionAtLeast(version, "4.0") && ReadWriteWidths(Write, File, version))
        return -1;
    if (VersionAtLeast(version, "4.1") && ReadWriteNum(Write, mLeadWidth2, File, "FldArr3"))
        return -1;
    if (!VersionAtLeast(version, "5.0"))
        TraceSignature();
    if (!Write && gApplState.InitFinished && mParentDB)
        ResolveAll();
    return 0;
}

void CFldArr::ReplaceProjectFlds(CFldMap& Map)
{
    const CFldRef& layer = Map[CFldMap::kLayer];
    for (const auto& r : mRefArr)
        if (r == layer.Name())
            return;
    int first = -1;
    for (int entry : {int(CFldMap::kTyp), int(CFldMap::kProjekt), int(CFldMap::kProjektOff)}) {
        const char* name = Map[entry].Name();
        for (size_t i = 0; i < mRefArr.size();) {
            if (mRefArr[i] == name) {
                first = first < 0 ? int(i) : std::min(first, int(i));
                mRefArr.erase(mRefArr.begin() + std::ptrdiff_t(i));
            } else {
                ++i;
            }
        }
    }
    if (first < 0)
        return;
    const size_t pos = size_t(std::min(first, int(Count())));
    mRefArr.insert(mRefArr.begin() + std::ptrdiff_t(pos), layer);
}
