// CDbScenario: building the scene fields from the scene list, their
// numbers, descriptions, caches and values, and the translation of a scene
// field to the working field that holds its value.
#include "SOURCE/tables/CDbScenario.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr int kCutScenesText = 2833;
constexpr size_t kSceneTextMax = 47;

} // namespace

CDbScenario::CDbScenario(CDefaultFldDef* Defs) : CVirtualDb(Defs)
{
    SetupScenes();
}

CDbScenario::CDbScenario(CDbScenario& Other)
    : CVirtualDb(Other), mSceneFldCount(Other.mSceneFldCount), mFldCountAll(Other.mFldCountAll),
      mFileFldCount(Other.mFileFldCount)
{
    if (mSceneFldCount > 0 && Other.mScenes.empty()) {
        InternalError("other.mScenes", mSceneFldCount, __FILE__, __LINE__);
        mSceneFldCount = 0;
        return;
    }
    mScenes = Other.mScenes;
}

CDbScenario::~CDbScenario() = default;

int CDbScenario::FileFldCount()
{
    if (mFileFldCount)
        return mFileFldCount;
    return mDbf ? int(mDbf->num_flds) : mDescCount;
}

int CDbScenario::FldCount()
{
    if (mFldCountAll)
        return mFldCountAll;
    return (mDbf ? int(mDbf->num_flds) : mDescCount) + mSceneFldCount;
}

bool CDbScenario::IsSceneFld(int16_t No)
{
    return No > FileFldCount() && No <= FldCount();
}

int16_t CDbScenario::WorkFldNo(const CSceneDef& s)
{
    return s.ParentDesc && mDbf ? CDbObj::FldNo(s.ParentDesc->Ref.Name()) : 0;
}

char* CDbScenario::SceneFldName(char* Buffer, int SceneNo, const char* Name)
{
    std::sprintf(Buffer, "SCN %d:%s", SceneNo, Name);
    return Buffer;
}

void CDbScenario::SetupScenes()
{
    mScenes.clear();
    mSceneFldCount = mFldCountAll = mFileFldCount = 0;
    if (!gSceneList || gSceneList->Count() == 0 || !mDbf)
        return;
    DumpScenes(__FILE__, __LINE__);
    const auto matches = [&](const CScene& s, const OneObjFld& d) {
        return (d.ScnFlags & s.Mask) != 0 && d.Ref.FldNo() > 0;
    };
    int count = 0;
    for (int i = 0; i < gSceneList->Count(); ++i)
        for (int j = 0; j < mDescCount; ++j)
            count += matches(*gSceneList->Scene(i), mFldDescs[size_t(j)]) ? 1 : 0;
    if (count > kMaxSceneFlds) {
        count = kMaxSceneFlds;
        if (gNetzMngr && gNetzMngr->Data())
            gNetzMngr->Data()->mCutSceneFlds = 1;
        MessageDlogTxt(kCutScenesText);
    }
    try {
        mScenes.reserve(size_t(count));
    } catch (const std::bad_alloc&) {
        AssertFailed("mScenes = new CSceneDef[MaxCount]", __FILE__, __LINE__);
        return;
    }
    for (int i = 0; i < gSceneList->Count() && int(mScenes.size()) < count; ++i) {
        const CScene& scene = *gSceneList->Scene(i);
        for (int j = 0; j < mDescCount && int(mScenes.size()) < count; ++j) {
            OneObjFld& d = mFldDescs[size_t(j)];
            if (!matches(scene, d))
                continue;
            OneObjFld file;
            if (CDbObj::FillFldDesc(d.Ref.FldNo(), &file) == 0) {
                d.DbTyp = file.DbTyp;
                d.Len = file.Len;
                d.Dec = file.Dec;
            }
            CSceneDef s;
            s.ParentDesc = &d;
            s.SceneNo = int16_t(i);
            std::snprintf(s.SceneName, sizeof s.SceneName, "%.*s", int(sizeof scene.Name), scene.Name);
            s.SceneID = scene.ID;
            mScenes.push_back(s);
        }
    }
    mSceneFldCount = int16_t(mScenes.size());
    DumpScenes(__FILE__, __LINE__);
    mFileFldCount = int16_t(mDbf->num_flds);
    mFldCountAll = int16_t(mFileFldCount + mSceneFldCount);
}

CSceneDef* CDbScenario::GetSceneDef(int16_t No)
{
    if (!IsSceneFld(No))
        return nullptr;
    return &mScenes[size_t(No - FileFldCount() - 1)];
}

int CDbScenario::HasSceneFld(const char* Name, int32_t SceneID)
{
    for (const CSceneDef& s : mScenes)
        if (s.SceneID == SceneID && s.ParentDesc && s.ParentDesc->Ref == Name)
            return 1;
    return 0;
}

int CDbScenario::Open(const char* Path, int ReadOnly)
{
    if (const int r = CVirtualDb::Open(Path, ReadOnly); r != 0)
        return r;
    SetupScenes();
    if (InitCaches() != 0) {
        mScenes.clear();
        mSceneFldCount = 0;
        ReportOutOfMemory();
    }
    DumpScenes(__FILE__, __LINE__);
    mFileFldCount = int16_t(mDbf->num_flds);
    mFldCountAll = int16_t(mFileFldCount + mSceneFldCount);
    return 0;
}

void CDbScenario::Close()
{
    CVirtualDb::Close();
    SetupScenes();
    mFldCountAll = mFileFldCount = 0;
}

int CDbScenario::SetFldList(const OneObjFld* List)
{
    if (CVirtualDb::SetFldList(List) != 0)
        return -1;
    SetupScenes();
    return 0;
}

int CDbScenario::LocateFld(int16_t*, CDbObj**, int32_t* SavedRec)
{
    if (SavedRec)
        *SavedRec = -1;
    return 1;
}

int CDbScenario::TranslateFld(int16_t* No, CDbObj**)
{
    if (*No <= FileFldCount())
        return 1;
    if (*No > FldCount()) {
        AssertFailed("No <= CDbScenario::FldCount()", __FILE__, __LINE__);
        return 0;
    }
    const int k = *No - FileFldCount() - 1;
    if (k >= mSceneFldCount) {
        AssertFailed("myNo < mSceneFldCount", __FILE__, __LINE__);
        return -1;
    }
    *No = WorkFldNo(mScenes[size_t(k)]);
    return 1;
}

int CDbScenario::StoredFldIsNum(int16_t No)
{
    if (No > FileFldCount() && TranslateFld(&No, nullptr) != 1)
        return 0;
    // The column's own type letter, not the virtual question: the caches are
    // set up while the layers open, before the element table has built the
    // descriptions from which it answers about its fields.
    return CDbObj::FldTyp(No) == NUMFLD ? 1 : 0;
}

int CDbScenario::StoredFldLen(int16_t No)
{
    if (No > FileFldCount() && TranslateFld(&No, nullptr) != 1)
        return 0;
    return CDbObj::FldLen(No, 0);
}

char CDbScenario::FldTyp(int16_t No)
{
    if (IsSceneFld(No))
        TranslateFld(&No, nullptr);
    return CVirtualDb::FldTyp(No);
}

const char* CDbScenario::FldFormat(int16_t No, int Flag)
{
    if (IsSceneFld(No))
        TranslateFld(&No, nullptr);
    return CVirtualDb::FldFormat(No, Flag);
}

void CDbScenario::ClearFldMark(int16_t)
{
}

int CDbScenario::FillFldDesc(int16_t No, OneObjFld* Desc)
{
    if (No <= FileFldCount())
        return CVirtualDb::FillFldDesc(No, Desc);
    if (No > FldCount()) {
        AssertFailed("No <= CDbScenario::FldCount()", __FILE__, __LINE__);
        return -1;
    }
    const CSceneDef& s = mScenes[size_t(No - FileFldCount() - 1)];
    if (!s.ParentDesc) {
        AssertFailed("mScenes[myNo].ParentDesc", __FILE__, __LINE__);
        return -1;
    }
    *Desc = *s.ParentDesc;
    char text[128];
    std::snprintf(text, sizeof text, "%s%s", s.SceneName, s.ParentDesc->Text);
    text[kSceneTextMax] = '\0';
    std::memcpy(Desc->Text, text, sizeof Desc->Text);
    char name[64];
    SceneFldName(name, s.SceneNo, s.ParentDesc->Ref.Name());
    Desc->Ref.Set(name, No);
    Desc->Editable = 0;
    Desc->Origin |= FLDORIGIN_SCENE;
    Desc->ScnNo = s.SceneNo;
    return 0;
}

void CDbScenario::SetupCaches()
{
    CVirtualDb::SetupCaches();
    if (mCachingMode == CACHE_NONE)
        return;
    for (int k = 0; k < mSceneFldCount; ++k) {
        const int no = FileFldCount() + k + 1;
        if (no >= d_MaxdBFlds) {
            AssertFailed("myFldNo < d_MaxdBFlds", __FILE__, __LINE__);
            return;
        }
        FldData* f = MakeFld(no);
        if (!f) {
            AssertFailed("mVirtSetUp[myFldNo] = new FldData", __FILE__, __LINE__);
            return;
        }
        if (f->DoCache) {
            AssertFailed("! mVirtSetUp[myFldNo]->DoCache", __FILE__, __LINE__);
            return;
        }
        f->DoCache = 1;
        f->NumTyp = mScenes[size_t(k)].ParentDesc->CacheTyp;
        if (f->NumTyp)
            continue;
        const int16_t src = WorkFldNo(mScenes[size_t(k)]);
        if (!src) {
            AssertFailed("SrcFldNo", __FILE__, __LINE__);
            return;
        }
        // Scene values keep the working field's precision in memory; the
        // network file holds them as 4-byte floats (SceneElemSize).
        f->NumTyp = StoredFldIsNum(src) ? TYPDOUBLE : TYPTEXT;
    }
}

int CDbScenario::SceneElemSize(int k)
{
    const CSceneDef& s = mScenes[size_t(k)];
    const int16_t src = WorkFldNo(s);
    if (!src) {
        AssertFailed("SrcFldNo", __FILE__, __LINE__);
        return 0;
    }
    if (!StoredFldIsNum(src))
        return StoredFldLen(src);
    if (s.ParentDesc->CacheTyp == 0)
        return ElemSize(TYPFLOAT);
    return ElemSize(s.ParentDesc->CacheTyp);
}

int CDbScenario::GetInt(int16_t No)
{
    if (IsSceneFld(No) && !Arr(No))
        return 0;
    return CVirtualDb::GetInt(No);
}

int32_t CDbScenario::GetLong(int16_t No)
{
    if (IsSceneFld(No) && !Arr(No))
        return 0;
    return CVirtualDb::GetLong(No);
}

double CDbScenario::GetDouble(int16_t No)
{
    if (IsSceneFld(No) && !Arr(No))
        return 0.0;
    return CVirtualDb::GetDouble(No);
}

char* CDbScenario::GetText(int16_t No, char* Buffer)
{
    if (IsSceneFld(No) && !Arr(No)) {
        *Buffer = '\0';
        return Buffer;
    }
    return CVirtualDb::GetText(No, Buffer);
}

void CDbScenario::DumpScenes(const char* Source, int Line)
{
    if (gTraceLevel <= 1 || mSceneFldCount == 0)
        return;
    TraceMsg(1, "\n\n%s %d, CDbScenario Setup for File %s\n", Source, Line, mPath);
    TraceMsg(1, "    %d SceneFields\n", mSceneFldCount);
    for (int k = 0; k < mSceneFldCount; ++k) {
        const CSceneDef& s = mScenes[size_t(k)];
        TraceMsg(1, "  %3d) Scene %3d Fld %-16s, ID %ld\n", k, s.ParentDesc ? s.ParentDesc->ScnFlags : 0,
                 s.ParentDesc ? s.ParentDesc->Ref.Name() : "", long(s.SceneID));
    }
    TraceMsg(1, "    Cached Fields\n");
    for (int k = 0; k < mSceneFldCount; ++k) {
        const int no = FileFldCount() + k + 1;
        const FldData* f = no < d_MaxdBFlds ? Fld(no) : nullptr;
        if (f)
            TraceMsg(1, "   %3d) DoCache = %d, Typ = %d, Arr = 0x%08lx, Handle = 0x%08lx, SimRef = %s\n", k, f->DoCache,
                     f->NumTyp, (unsigned long)(uintptr_t(f->Arr) & 0xFFFFFFFFu),
                     (unsigned long)(uintptr_t(f->Handle) & 0xFFFFFFFFu), f->SimRef.Name());
    }
}
