// Client identifiers: naming, resolving against the object arrays of the
// open network, relinking by ID name and the description for messages.
#include "SOURCE/objects/ClientID.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ClientIDLookup.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The first name byte of a name held on the heap.
constexpr char kHeapMarker = 7;

} // namespace

CKyxObjArr* ClientMngr(uint16_t typ)
{
    if (!gNetzMngr || typ < 1 || typ > gNetzMngr->mMaxObj || typ >= gNetzMngr->mObjects.size())
        return nullptr;
    return gNetzMngr->mObjects[typ];
}

CElementDesc* ClientTypeDesc(uint16_t typ)
{
    CKyxObjArr* mngr = ClientMngr(typ);
    return mngr && mngr->Desc() ? mngr->Desc() : GetElementDesc(typ);
}

CClientID::CClientID(CGraficObjwDB* obj)
{
    if (obj)
        SetObj(obj);
}

CClientID::CClientID(const CClientID& other) : mTyp(other.mTyp), mArrNo(other.mArrNo)
{
    SetName(other.Name());
}

CClientID& CClientID::operator=(const CClientID& other)
{
    if (this != &other) {
        mTyp = other.mTyp;
        mArrNo = other.mArrNo;
        SetName(other.Name());
    }
    return *this;
}

CClientID::~CClientID() = default;

const char* CClientID::Name() const
{
    if (mNameOrPtr[0] == kHeapMarker)
        return mHeapName ? mHeapName.get() : "";
    return mNameOrPtr;
}

const char* CClientID::SetName(const char* text)
{
    // The text may be this identifier's own name.
    const std::string name = text ? text : "";
    FreeName();
    std::fill(std::begin(mNameOrPtr), std::end(mNameOrPtr), '\0');
    char* stored = mNameOrPtr;
    if (name.size() < sizeof mNameOrPtr && (name.empty() || name[0] != kHeapMarker)) {
        std::memcpy(mNameOrPtr, name.c_str(), name.size());
    } else {
        mHeapName = std::make_unique<char[]>(name.size() + 1);
        std::memcpy(mHeapName.get(), name.c_str(), name.size() + 1);
        mNameOrPtr[0] = kHeapMarker;
        stored = mHeapName.get();
    }
    OemUmlautsToAnsi(stored);
    return stored;
}

int CClientID::FreeName()
{
    if (mNameOrPtr[0] == kHeapMarker)
        mNameOrPtr[0] = '\0';
    mHeapName.reset();
    return 0;
}

void CClientID::Set(uint16_t typ, int32_t arrNo, const char* name)
{
    mTyp = typ;
    mArrNo = arrNo;
    if (name) {
        SetName(name);
        return;
    }
    if (typ == GENMNGR) {
        SetName(NETPARAMS_IDNAME);
        return;
    }
    if (typ != 0 && arrNo != 0) {
        CKyxObjArr* mngr = ClientMngr(typ);
        if (!mngr || !mngr->DataInMem()) {
            AssertFailed("gNetzMngr->Obj(x)->DataInMem()", __FILE__, __LINE__);
            return;
        }
        if (arrNo <= 0) {
            AssertFailed("i > 0", __FILE__, __LINE__);
            return;
        }
        char buf[IDNAME_BUFSIZE] = {};
        auto* obj = arrNo <= mngr->Count() ? dynamic_cast<CGraficObjwDB*>(mngr->GetObj(arrNo)) : nullptr;
        SetName(GetObjIDName(obj, buf, sizeof buf) ? buf : "");
        return;
    }
    FreeName();
    std::fill(std::begin(mNameOrPtr), std::end(mNameOrPtr), '\0');
}

void CClientID::SetObj(CGraficObjwDB* obj)
{
    if (!obj) {
        Set(0, 0, nullptr);
        return;
    }
    Set(uint16_t(obj->MngrIndex()), obj->ArrNo(), nullptr);
}

bool CClientID::operator==(const CClientID& other) const
{
    return std::strcmp(Name(), other.Name()) == 0;
}

int CClientID::ObjExists() const
{
    CKyxObjArr* mngr = ClientMngr(mTyp);
    if (!mngr || !(mngr->DataInMem() || gApplState.ReadingNetz))
        return 0;
    return mArrNo >= 1 && mArrNo <= mngr->Count() ? 1 : 0;
}

CGraficObjwDB* CClientID::Obj() const
{
    CKyxObjArr* mngr = ClientMngr(mTyp);
    if (!mngr || !mngr->mAlloced || mArrNo < 1 || mArrNo > mngr->Count())
        return nullptr;
    return dynamic_cast<CGraficObjwDB*>(mngr->GetObj(mArrNo));
}

CGraficObjwDB* CClientID::ObjChecked() const
{
    CGraficObjwDB* obj = Obj();
    if (!obj)
        ReportInternalError("result", mTyp, Name(), __FILE__, __LINE__);
    return obj;
}

int CClientID::IsValid(CObjFieldLinkedObj* reporter, int anyType) const
{
    CKyxObjArr* mngr = ClientMngr(mTyp);
    if (mngr) {
        CElementDesc* desc = ClientTypeDesc(mTyp);
        if (anyType || !desc->HasObjects()) {
            if (mTyp == GENMNGR && mArrNo <= 1)
                return 1;
            if (desc->HasRecords() && mArrNo >= 1 && mArrNo <= mngr->RecCount())
                return 1;
        }
    }
    if (ObjExists())
        return 1;
    if (reporter) {
        char description[IDNAME_BUFSIZE + 64] = {};
        MessageDlog(GetStr1(2759), reporter->TypeName(), int(reporter->ArrNo()),
                    Description(description, sizeof description));
    }
    return 0;
}

int CClientID::IsDeleted() const
{
    if (!IsValid(nullptr, 0))
        return 0;
    CElementDesc* desc = ClientTypeDesc(mTyp);
    if (desc->HasObjects()) {
        CGraficObjwDB* obj = ObjChecked();
        return obj ? obj->IsDeleted() : 0;
    }
    if (mTyp == GENMNGR && mArrNo <= 1)
        return 0;
    CKyxObjArr* mngr = ClientMngr(mTyp);
    if (!desc->HasRecords() || !mngr || !mngr->mDB)
        return 0;
    mngr->mDB->ReadRec(mArrNo - 1);
    return mngr->mDB->GetDel();
}

int CClientID::GotoRec() const
{
    CKyxObjArr* mngr = ClientMngr(mTyp);
    if (mngr && mngr->mDB)
        mngr->mDB->ReadRec(mTyp == GENMNGR ? 0 : mArrNo - 1);
    return 0;
}

float* CClientID::ObjRect(float* out) const
{
    CGraficObjwDB* obj = Obj();
    if (obj)
        return obj->Rect(out);
    std::fill(out, out + 4, 0.0f);
    return out;
}

const char* CClientID::Describe(char* buf) const
{
    if (ObjExists()) {
        if (CGraficObjwDB* obj = Obj())
            return obj->Describe(buf);
    }
    return std::strcpy(buf, "???");
}

char* CClientID::Description(char* buf, size_t size) const
{
    StrCopyN(buf, GetStr1(2658), size);
    if (IsValid(nullptr, 0)) {
        CKyxObjArr* mngr = ClientMngr(mTyp);
        if (ClientTypeDesc(mTyp)->HasObjects()) {
            char text[IDNAME_BUFSIZE] = {};
            if (CGraficObjwDB* obj = Obj())
                StrCopyN(buf, obj->Describe(text), size);
        } else if (mngr) {
            std::snprintf(buf, size, "%s %d", mngr->Caption(), int(mArrNo));
        }
    } else if (*Name()) {
        const std::string tail = std::string(" (") + Name() + ")";
        StrCatN(buf, tail.c_str(), size);
    }
    return buf;
}

int CClientID::Relink()
{
    const uint16_t oldTyp = mTyp;
    const int32_t oldArrNo = mArrNo;
    if (CGraficObjwDB* obj = FindObjByZOLVEXID(Name())) {
        mArrNo = obj->ArrNo();
        mTyp = uint16_t(obj->MngrIndex());
    } else {
        mArrNo = 0;
        mTyp = 0;
    }
    return mTyp != oldTyp || mArrNo != oldArrNo ? 1 : 0;
}

int CClientID::RelinkAndStore(CKyxDrawObj* owner)
{
    // Storing puts the new identifier into the owner's record buffer; it
    // fails only on a missing field map, which is reported as an internal
    // error. The answer is whether the object exists either way.
    if (Relink() && owner && owner->HasDB() && owner->DB() && !owner->DB()->IsReadOnly())
        (void)ReadWriteObjRec(owner, 1, 0);
    return ObjExists();
}
