// The exchange table's fields: adding and finding them, the fields a
// receiving table takes over from its partner, and the table options the
// transfer reads (search field, record filters).
#include "SOURCE/imex/ImexTable.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTypeNames.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/FldRefGlobals.h"

#include <cstring>
#include <strings.h>

using namespace imexopt;

namespace {

constexpr int kTxtFldMissing = 3484;

// Whether Name is an identifying field of element type Typ.
int IsIdFldOf(short Typ, const char* Name)
{
    if (!gElementMngr || !gElementMngr->HasDesc(Typ))
        return 0;
    CFldMap* map = GetElementDesc(Typ)->FldMap();
    return map && map->IsIdFld(Name) ? 1 : 0;
}

int IsRecNoRef(const CFldRef& Ref)
{
    return std::strcmp(Ref.Name(), gFldRefRecNo.Name()) == 0 ? 1 : 0;
}

} // namespace

CIMEXTable::CIMEXTable(short Typ, const char* Name, uint32_t Attribs)
    : mName(Name ? Name : ""), mAttribs(Attribs), mTyp(Typ)
{
}

CIMEXTable::~CIMEXTable()
{
    ClearFlds();
}

int CIMEXTable::RereadRec()
{
    ZLX_ASSERT(!"RereadRec");
    return -1;
}

int CIMEXTable::TableOptnsFlag(int At)
{
    const unsigned char* opts = TableOptns();
    return opts ? imexrec::GetI16(opts, At) : 0;
}

const char* CIMEXTable::SearchFldName()
{
    const unsigned char* opts = TableOptns();
    if (!opts || opts[TABOPT_SEARCHFLD_AT] == 0)
        return nullptr;
    return reinterpret_cast<const char*>(opts) + TABOPT_SEARCHFLD_AT;
}

const unsigned char* CIMEXTable::SendFilterConds()
{
    return TableOptnsFlag(TABOPT_SENDFILTER_AT) ? TableOptns() + TABOPT_CONDS_AT : nullptr;
}

const unsigned char* CIMEXTable::ReceiveFilterConds()
{
    return TableOptnsFlag(TABOPT_RECVFILTER_AT) ? TableOptns() + TABOPT_CONDS_AT : nullptr;
}

const unsigned char* CIMEXTable::SendFilterRefs()
{
    return TableOptnsFlag(TABOPT_SENDFILTER_AT) ? TableOptns() + TABOPT_CONDREFS_AT : nullptr;
}

const unsigned char* CIMEXTable::ReceiveFilterRefs()
{
    return TableOptnsFlag(TABOPT_RECVFILTER_AT) ? TableOptns() + TABOPT_CONDREFS_AT : nullptr;
}

int CIMEXTable::ReceiveFilterFlag()
{
    return TableOptnsFlag(TABOPT_RECVFILTER_AT);
}

// The field lists hold 4096 fields each: a further one is refused as an
// internal error and deleted, never written past the list.
int CIMEXTable::AddFld(CIMEXFld* Fld)
{
    std::unique_ptr<CIMEXFld> owned(Fld);
    ZLX_ASSERT(Fld);
    if (!Fld)
        return -1;
    ZLX_ASSERT(FldCount() < IMEXTABLE_MAXFLDS);
    if (FldCount() >= IMEXTABLE_MAXFLDS)
        return -1;
    Fld->SetOwnerTable(this);
    mFlds.push_back(std::move(owned));
    return 0;
}

int CIMEXTable::AddIgnoreFld(CIMEXFld* Fld)
{
    std::unique_ptr<CIMEXFld> owned(Fld);
    ZLX_ASSERT(Fld);
    if (!Fld)
        return -1;
    ZLX_ASSERT(IgnoreFldCount() < IMEXTABLE_MAXFLDS);
    if (IgnoreFldCount() >= IMEXTABLE_MAXFLDS)
        return -1;
    Fld->SetOwnerTable(this);
    mIgnoreFlds.push_back(std::move(owned));
    return 0;
}

void CIMEXTable::ClearFlds()
{
    mMatchList.reset();
    mFlds.clear();
    mIgnoreFlds.clear();
}

CIMEXFld* CIMEXTable::Fld(int i)
{
    ZLX_ASSERT(i >= 0 && i < FldCount());
    return i >= 0 && i < FldCount() ? mFlds[size_t(i)].get() : nullptr;
}

CIMEXFld* CIMEXTable::IgnoreFld(int i)
{
    ZLX_ASSERT(i >= 0 && i < IgnoreFldCount());
    return i >= 0 && i < IgnoreFldCount() ? mIgnoreFlds[size_t(i)].get() : nullptr;
}

int CIMEXTable::IsIgnoredFld(const CIMEXFld* Fld)
{
    if (IsRecNoRef(Fld->FldRef()))
        return 1;
    for (const auto& ignored : mIgnoreFlds)
        if (strcasecmp(ignored->FldName(), Fld->FldName()) == 0)
            return 1;
    return 0;
}

CIMEXFld* CIMEXTable::FldByName(const CIMEXFld* Fld)
{
    for (const auto& own : mFlds)
        if (strcasecmp(own->FldName(), Fld->FldName()) == 0)
            return own.get();
    return nullptr;
}

CIMEXFld* CIMEXTable::GetFldByZOLVEXID(CFldRef Ref, CIMEXFld* After, int Warn)
{
    if (Ref.FldNo() == 0 && !IsRecNoRef(Ref))
        TraceMsg(2, "CIMEXTable::GetFldByZOLVEXID called with Fld \"%s\" FldNo %d\n", Ref.Name(), int(Ref.FldNo()));
    bool passed = After == nullptr;
    for (const auto& fld : mFlds) {
        if (std::strcmp(fld->FldRef().Name(), Ref.Name()) != 0)
            continue;
        if (passed)
            return fld.get();
        if (fld.get() == After)
            passed = true;
    }
    if (Warn)
        MessageDlog(GetStr1(kTxtFldMissing), Ref.Name(), ImexTypeName(mTyp, 2));
    return nullptr;
}

int CIMEXTable::SyncronizeThisStructToOther(CIMEXTable* Partner)
{
    TraceMsg(1, "SyncronizeThisStructToOther\n");
    for (int i = 0; i < Partner->FldCount(); ++i) {
        CIMEXFld* other = Partner->Fld(i);
        if (IsIgnoredFld(other) || GetFldByZOLVEXID(other->FldRef(), nullptr, 0))
            continue;
        if (CIMEXFld* created = CreateFldLike(other)) {
            TraceMsg(0, "Created Fld \"%s\" for Import List\n", created->FldName());
            AddFld(created);
        }
    }
    return 0;
}

int CIMEXTable::SyncExistingFieldsByName(CIMEXTable* Partner)
{
    TraceMsg(1, "SyncExistingFieldsByName\n");
    const uint32_t withoutIds = SyncWithoutIdFlds;
    const bool skipIds = (mParent && (mParent->Attribs() & withoutIds)) ||
                         (Partner->Parent() && (Partner->Parent()->Attribs() & withoutIds));
    int added = 0;
    for (int i = 0; i < Partner->FldCount(); ++i) {
        CIMEXFld* other = Partner->Fld(i);
        TraceMsg(1, "Checking ImportFld %d (%s) FldCount = %d Other->FldCount = %d\n", i, other->FldName(), FldCount(),
                 Partner->FldCount());
        if (IsIgnoredFld(other))
            continue;
        if (skipIds && IsIdFldOf(mTyp, other->FldRef().Name()))
            continue;
        if (GetFldByZOLVEXID(other->FldRef(), nullptr, 0))
            continue;
        if (CIMEXFld* existing = CreateExistingFld(other)) {
            TraceMsg(1, "Adding existing Fld \"%s\" to Import List\n", existing->FldName());
            if (AddFld(existing) == 0)
                ++added;
        }
    }
    TraceMsg(0, "Added %d Fields to Import List\n", added);
    return 0;
}

// The candidates of a text table count from 0; the columns of a dBASE
// table and of the internal side from 1, as their table objects do.
CIMEXFld* CIMEXTable::CreateExistingFld(CIMEXFld* PartnerFld)
{
    const int first = CandidateFromOne() ? 1 : 0;
    const int count = CandidateFldCount();
    for (int i = first; i < count + first; ++i) {
        std::unique_ptr<CIMEXFld> candidate(NewCandidateFld(i));
        if (candidate && candidate->IsSameFld(PartnerFld)) {
            candidate->SetFldRef(PartnerFld->FldRef());
            return candidate.release();
        }
    }
    return nullptr;
}

int CIMEXTable::TakeFldRefsByName(CIMEXTable* Partner)
{
    for (const auto& own : mFlds) {
        CIMEXFld* other = Partner->FldByName(own.get());
        if (other && !IsIgnoredFld(other))
            own->SetFldRef(other->FldRef());
    }
    return 0;
}

// The pairs of the record loop: each sending field with every own field of
// its reference, then the own fields without reference, filled from their
// options alone.
int CIMEXTable::BuildMatchList(CIMEXTable* Sender)
{
    mMatchList = std::make_unique<std::vector<Match>>();
    for (int i = 0; i < Sender->FldCount(); ++i) {
        CIMEXFld* send = Sender->Fld(i);
        for (CIMEXFld* own = GetFldByZOLVEXID(send->FldRef(), nullptr, 0); own;
             own = GetFldByZOLVEXID(send->FldRef(), own, 0))
            mMatchList->emplace_back(send, own);
    }
    for (const auto& own : mFlds)
        if (own->FldRef().Name()[0] == 0)
            mMatchList->emplace_back(nullptr, own.get());
    return 0;
}
