// Network manager: construction of the element managers with their links
// and orders, the accessors by type and by name, the network's file paths
// and the data record's per-open state and old type tables.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetFileMngrs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/TypedArrays.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <system_error>

CNetzManager* gNetzMngr = nullptr;
CKyxDbObj* gExternalDB = nullptr;

namespace {

constexpr const char* kSrc = "KYXOMNGR";

// The descriptor of a registered type, else null.
CElementDesc* RegisteredDesc(int Typ)
{
    return gElementMngr->HasDesc(Typ) ? gElementMngr->Get(Typ) : nullptr;
}

// The element manager for type Typ with its descriptor.
std::unique_ptr<CKyxObjArr> MakeManager(CElementDesc* Desc, uint16_t Typ)
{
    switch (Typ) {
    case KNOMNGR: return std::make_unique<CKnoArr>(Desc, Typ, LEIMNGR);
    case HKNOMNGR: return std::make_unique<CKnoArr>(Desc, Typ, HLEIMNGR);
    case HAUMNGR: return std::make_unique<CHauArr>(Desc, Typ);
    case HYSMNGR: return std::make_unique<CHysArr>(Desc, Typ);
    case PICMNGR: return std::make_unique<CPicArr>(Desc, Typ);
    case METERMNGR: return std::make_unique<CMeterArr>(Desc, Typ);
    default: return std::make_unique<CKyxObjArr>(Desc, Typ);
    }
}

bool HasTable(const CKyxObjArr* Mngr)
{
    return Mngr && Mngr->Desc() && Mngr->Desc()->DBIfAny();
}

bool IsInLine(const CKyxObjArr* Mngr)
{
    return Mngr && Mngr->Desc() && Mngr->Desc()->IsInLineStrDep();
}

bool HasParent(CElementDesc& Desc, int Parent)
{
    for (int k = 0; k < Desc.ParentCount(); ++k)
        if (Desc.Parent(k) == Parent)
            return true;
    return false;
}

} // namespace

CNetzManager::CNetzManager()
{
    const int count = gElementMngr ? std::max(gElementMngr->Count(), 0) : 0;
    if (count >= MAXMNGROBJCTS)
        FatalError("gElementMngr->Count() < MAXMNGROBJCTS", count, kSrc, __LINE__);
    CreateManagers(count);
    LinkPointClients(count);
    LinkParents(count);
    mMaxObj = uint16_t(count);
    if (mMaxObj >= FREMDMNGR && mObjects[FREMDMNGR]->Desc())
        gExternalDB = mObjects[FREMDMNGR]->Desc()->DBIfAny();
    BuildDrawOrder();
    BuildDBOrder();
    BuildStrMngrs();
    ResetObjSearch();
    std::error_code ec;
    mNetDir = std::filesystem::current_path(ec);
    if (ec)
        InternalError("Cant Get Directory", 0, kSrc, __LINE__);
}

// The descriptors may already be gone here: nothing of them is read.
CNetzManager::~CNetzManager()
{
    gExternalDB = nullptr;
    for (CKyxObjArr** pub : {&gScenesFileMngr, &gTextFileMngr, &gListFileMngr})
        for (const auto& own : mOwnMngrs)
            if (*pub && *pub == own.get())
                *pub = nullptr;
}

void CNetzManager::CreateManagers(int Count)
{
    // A number without a registered type gets a plain array on the main
    // file's descriptor: a table without objects.
    CElementDesc* mainDesc = Count > 0 ? RegisteredDesc(0) : nullptr;
    for (int i = 1; i <= Count; ++i) {
        CElementDesc* desc = RegisteredDesc(i);
        auto mngr = desc ? MakeManager(desc, uint16_t(i)) : std::make_unique<CKyxObjArr>(mainDesc, uint16_t(i));
        mObjects[size_t(i)] = mngr.get();
        mOwnMngrs[size_t(i)] = std::move(mngr);
    }
}

void CNetzManager::LinkPointClients(int Count)
{
    for (int i = 1; i <= Count; ++i) {
        CElementDesc* desc = RegisteredDesc(i);
        if (!desc || !desc->IsPointClient())
            continue;
        CElementDesc* srvr = i > 1 ? RegisteredDesc(i - 1) : nullptr;
        if (!srvr || !srvr->IsPointSrvr()) {
            AssertFailed("gElementMngr->Get(i - 1)->IsPointSrvr()", kSrc, __LINE__);
            continue;
        }
        mObjects[size_t(i)]->mSrvrArr = mObjects[size_t(i - 1)];
        mObjects[size_t(i - 1)]->mClientArr = mObjects[size_t(i)];
    }
}

void CNetzManager::LinkParents(int Count)
{
    for (int j = 1; j <= Count; ++j) {
        CElementDesc* desc = RegisteredDesc(j);
        if (!desc)
            continue;
        CKyxObjArr* child = mObjects[size_t(j)];
        for (int k = 0; k < desc->ParentCount(); ++k) {
            const int no = desc->Parent(k);
            if (!(no > 0 && no < gElementMngr->Count())) {
                AssertFailed("No > 0 && No < gElementMngr->Count()", kSrc, __LINE__);
                continue;
            }
            CKyxObjArr* parent = mObjects[size_t(no)];
            if (!parent) {
                AssertFailed("mObjects[No]", kSrc, __LINE__);
                continue;
            }
            if (k == 0)
                child->mParentArr1 = parent;
            else if (k == 1)
                child->mParentArr2 = parent;
            if (!parent->mChildArr)
                parent->mChildArr = child;
        }
    }
}

void CNetzManager::BuildDrawOrder()
{
    size_t n = 0;
    for (int level = 0; level <= mMaxObj; ++level)
        for (int k = mMaxObj; k >= 1; --k) {
            const CElementDesc* desc = mObjects[size_t(k)]->Desc();
            if ((desc ? desc->SearchLevel() : 0) == level)
                mDrawOrder[n++] = uint16_t(k);
        }
    mDrawOrder[n] = 0;
}

void CNetzManager::BuildDBOrder()
{
    size_t n = 0;
    for (int m = 1; m <= mMaxObj; ++m) {
        const CKyxObjArr* mngr = mObjects[size_t(m)];
        if (HasTable(mngr) && (!IsInLine(mngr) || m == PIPECONMNGR) && m != LBLMNGR)
            mDBOrder[n++] = uint16_t(m);
    }
    for (int m = 1; m <= mMaxObj; ++m) {
        const CKyxObjArr* mngr = mObjects[size_t(m)];
        if (HasTable(mngr) && IsInLine(mngr) && m != PIPECONMNGR && m != LBLMNGR)
            mDBOrder[n++] = uint16_t(m);
    }
    // Labels come last: they refer to the objects they label.
    if (mMaxObj >= LBLMNGR && HasTable(mObjects[LBLMNGR]))
        mDBOrder[n++] = LBLMNGR;
    mDBOrder[n] = 0;
}

void CNetzManager::BuildStrMngrs()
{
    const int nodeMngrs[2] = {KNOMNGR, HKNOMNGR};
    for (size_t list = 0; list < 2; ++list) {
        size_t ndx = 0;
        for (int c = 1; c <= mMaxObj; ++c) {
            CElementDesc* desc = RegisteredDesc(c);
            if (!desc || !desc->IsStrek() || !HasParent(*desc, nodeMngrs[list]))
                continue;
            if (ndx >= MAX_STR_MNGRS) {
                AssertFailed("ndx < MAX_STR_MNGRS", kSrc, __LINE__);
                continue;
            }
            mStrMngrs[list][ndx++] = uint16_t(c);
        }
    }
}

CKyxObjArr* CNetzManager::Obj(uint16_t Typ)
{
    if (Typ == 0 || Typ > mMaxObj) {
        InternalError("Typ > 0 && Typ <= mMaxObj", Typ, kSrc, __LINE__);
        return mObjects[KNOMNGR];
    }
    return mObjects[Typ];
}

CCoreGraficObj* CNetzManager::ObjAt(uint16_t Typ, int32_t ArrNo)
{
    CKyxObjArr* mngr = Obj(Typ);
    return mngr ? mngr->GetObj(ArrNo + 1) : nullptr;
}

int CNetzManager::IndexOf(const CKyxObjArr* Mngr) const
{
    for (int i = 0; i <= mMaxObj; ++i)
        if (mObjects[size_t(i)] == Mngr)
            return i;
    AssertFailed("i <= mMaxObj", kSrc, __LINE__);
    return 1;
}

uint16_t CNetzManager::DBOrderMngr(int Ndx) const
{
    if (Ndx < 0 || Ndx >= MAXMNGROBJCTS) {
        AssertFailed("ndx >= 0 && ndx < MAXMNGROBJCTS", kSrc, __LINE__);
        return 0;
    }
    return mDBOrder[size_t(Ndx)];
}

void CNetzManager::SetCalcDirty(int Value)
{
    mGenData->CALCDIRTY = Value;
    if (Value)
        mGenData->SEDIRTY = Value;
}

int CNetzManager::HasNetDir() const
{
    const std::string text = mNetDir.string();
    return !text.empty() && text.size() <= 511 ? 1 : 0;
}

std::filesystem::path CNetzManager::NetFilePath(uint16_t Typ) const
{
    if (!gElementMngr || Typ > gElementMngr->Count() || !gElementMngr->HasDesc(Typ))
        return {};
    const std::string name = gElementMngr->Get(Typ)->TableFileName(mNetName);
    if (name.empty())
        return {};
    if (auto found = os::FindFileNoCase(mNetDir, name))
        return *found;
    return mNetDir / name;
}

CKyxObjArr* CNetzManager::FindMngrByName(const char* Name, int Quiet)
{
    if (!Name || !*Name)
        return nullptr;
    for (int i = 1; i <= mMaxObj; ++i)
        if (mObjects[size_t(i)] && gElementMngr && gElementMngr->HasDesc(i) &&
            std::strcmp(gElementMngr->Get(i)->IDTag(), Name) == 0)
            return mObjects[size_t(i)];
    if (!Quiet)
        MessageDlog(GetStr1(2682), Name);
    return nullptr;
}

int IsNetworkOpen()
{
    return gNetzMngr && gNetzMngr->mIsOpen ? 1 : 0;
}

// The object arrays keep their blocks in place; there is nothing to lock.
int LockHandles(int N)
{
    return N;
}

int UnLockHandles(int N)
{
    return N;
}

std::atomic<int32_t> gMaxKnoHP{0};

void CNetMngrData::ClearOpenState()
{
    gMaxKnoHP = 0;
    mDupIDsToLog = 0;
    mBadLinksToLog = 0;
    mMaxIDLen = 0;
    mGrafFileWarned = 0;
    mBlankNameAsked = 0;
    mMaxKnoNameLen = 0;
    mRefQuestionOff = 0;
    mBadParentOff = 0;
    mForeignChainOff = 0;
    mBadRelationOff = 0;
}

OldAbLeiTyps* CNetMngrData::OldAbnTyp(int i)
{
    if (i < 0 || i > MAXABNTYP) {
        InternalError("i >= 0 && i <= MAXABNTYP", i, kSrc, __LINE__);
        return nullptr;
    }
    return &mOldAbnTyps[size_t(i)];
}

OldAbLeiTyps* CNetMngrData::OldLeiTyp(int i)
{
    if (i < 0 || i > MAXSTRTYP) {
        InternalError("i >= 0 && i <= MAXSTRTYP", i, kSrc, __LINE__);
        return nullptr;
    }
    return &mOldLeiTyps[size_t(i)];
}
