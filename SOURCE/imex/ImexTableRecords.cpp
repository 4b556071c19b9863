// How records flow into a receiving exchange table: preparing a table of a
// pair, taking one sending record (found or new receiving records, record
// filters, write and log), and the record loop over a whole sending table.
#include "SOURCE/imex/ImexTable.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexDbfTable.h"
#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTypeNames.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/SearchOperands.h"

#include <cstring>
#include <string>

using namespace imexopt;

namespace {

constexpr int kTxtPreparing = 2623;
constexpr int kTxtOpenFailed = 2624;
constexpr int kTxtWritten = 3181;
constexpr int kTxtNewRec = 3182;
constexpr int kTxtChangedRec = 3183;
constexpr int kTxtSkipped = 3228;
constexpr int kTxtNotCreated = 3229;
constexpr int kTxtFilteredOut = 3230;
constexpr int kTxtSkippedBySender = 3231;
constexpr int kTxtRecordsOf = 3445;
constexpr int kTxtFromSource = 3446;
constexpr int kTxtRecords = 2622;
constexpr int kPipeTyp = 2;
constexpr int kOnPipeObjs = 1011;
// The list of fields missing in a partner is not collected past this.
constexpr size_t kMissingListMax = 128;

int SkipText(int State)
{
    return State == IMEXSKIP_BY_SENDER ? kTxtSkippedBySender
                                       : State == IMEXSKIP_NOT_CREATED ? kTxtNotCreated : kTxtFilteredOut;
}

// The table object the conditions' column names resolve in.
CKyxDbObj* ConditionDB(CIMEXTable& Sending)
{
    CIMEXNetWork* net = Sending.Parent();
    CIMEXNetWork* other = net ? net->OtherNet() : nullptr;
    auto* dbfTable = dynamic_cast<CIMEXDBFTable*>(other ? other->GetTable(Sending.Typ()) : nullptr);
    if (!dbfTable)
        dbfTable = dynamic_cast<CIMEXDBFTable*>(&Sending);
    if (!dbfTable) {
        ZLX_ASSERT(!"otherDBTable");
        return nullptr;
    }
    if (!dbfTable->DB() || !dbfTable->DB()->HasFile()) {
        ZLX_ASSERT(!"otherDBTable->DB()->HasFile()");
        return nullptr;
    }
    return dbfTable->DB();
}

CFldRef CondRef(const unsigned char* Refs, int k)
{
    const unsigned char* at = Refs + k * FLDREF_SIZE;
    CFldRef ref;
    ref.Set(imexrec::GetText(at, 0, FLDREF_NAME_SIZE).c_str(), imexrec::GetI16(at, int(FLDREF_NAME_SIZE)));
    return ref;
}

} // namespace

int CIMEXTable::PrepareTable(CIMEXTable* Partner, int IsReceiver, int Report)
{
    if (!mName.empty())
        BaseStatusProgress(1, 0, 0, 0, GetStr1(kTxtPreparing), mName.c_str());
    if (int rc = Open(!IsReceiver, Partner)) {
        if (Report)
            MessageDlog(GetStr1(kTxtOpenFailed), ImexTypeName(mTyp, 2), GetSourceName().c_str());
        return rc;
    }
    SetOpen(1);
    if (!IsUsable())
        return IMEX_TABLE_UNUSABLE;
    if (!IsReceiver)
        return BeginRead();
    CIMEXNetWork* other = mParent ? mParent->OtherNet() : nullptr;
    const uint32_t own = mParent ? mParent->Attribs() : 0;
    const uint32_t theirs = other ? other->Attribs() : 0;
    if (theirs & ::TakeFldRefsByName)
        if (int rc = Partner->TakeFldRefsByName(this))
            return rc;
    if ((own | theirs) & SyncFldsByName) {
        if (int rc = Partner->SyncExistingFieldsByName(this))
            return rc;
        if (int rc = SyncExistingFieldsByName(Partner))
            return rc;
    }
    if (own & SyncronizeAddMissing)
        if (int rc = SyncronizeThisStructToOther(Partner))
            return rc;
    const int rc = BeginWrite(Partner);
    if (rc == 0 && (own & CheckImportFieldsMustExist))
        CheckSenderFlds(Partner);
    return rc;
}

// Names the own fields whose reference the partner lacks, in one message.
int CIMEXTable::CheckSenderFlds(CIMEXTable* Sender)
{
    std::string missing;
    for (const auto& fld : mFlds) {
        if (missing.size() > kMissingListMax)
            break;
        if (!Sender->GetFldByZOLVEXID(fld->FldRef(), nullptr, 0))
            missing += "\"" + std::string(fld->FldRef().Name()) + "\" ";
    }
    if (!missing.empty())
        MessageDlog("Field(s) missing in importing %s-table: %s", ImexTypeName(mTyp, 2), missing.c_str());
    return 0;
}

int PipeHasShutOffFitting(int Index)
{
    auto* pipe = gNetzMngr ? dynamic_cast<CLeiObj*>(gNetzMngr->ObjAt(kPipeTyp, Index)) : nullptr;
    if (!pipe)
        return 0;
    for (CCoreGraficObj* o = pipe->GetFirstDepObj(kOnPipeObjs); o;) {
        auto* fitting = dynamic_cast<CHysObj*>(o);
        if (!fitting)
            break;
        if (fitting->IsShutOff())
            return 1;
        o = fitting->Next();
    }
    return 0;
}

int CIMEXTable::ShouldWriteRec(int* RecvPos, CIMEXTable* /*Sender*/, int* /*Pos*/)
{
    if (!mParent || !(mParent->Attribs() & SkipShutOffPipes) || mTyp != kPipeTyp)
        return 1;
    return PipeHasShutOffFitting(RecvPos[0]) ? 0 : 1;
}

// 'Any' filters keep a record when one condition holds, 'all' filters drop
// it when one fails; conditions whose column the element table lacks take
// no part. The values are the sending record's, with its options applied.
int CIMEXTable::IsFilteredOut(int* Pos, const unsigned char* Conds, const unsigned char* Refs)
{
    CKyxDbObj* db = ConditionDB(*this);
    if (!db)
        return -1;
    SearchFld first;
    ReadSearchFld(Conds + SEARCHFLD_SIZE, first);
    const int any = first.AnyOf != 0;
    for (int k = 1; k < TABOPT_COND_COUNT; ++k) {
        CFldRef ref = CondRef(Refs, k);
        if (ref.GetFldNoInDB(db) <= 0)
            continue;
        SearchFld cond;
        ReadSearchFld(Conds + k * int(SEARCHFLD_SIZE), cond);
        const std::string value = GetFldText(Pos, ref);
        const int holds = MatchesByOperand(value.c_str(), cond.Text, cond.Operand);
        if (any && holds)
            return 0;
        if (!any && !holds)
            return 1;
    }
    return any ? 1 : 0;
}

int CIMEXTable::RecordFilterState(CIMEXTable* Sender, int* Pos)
{
    int state = IMEXSKIP_NONE;
    if (const unsigned char* conds = Sender->SendFilterConds())
        if (Sender->IsFilteredOut(Pos, conds, Sender->SendFilterRefs()) != 0)
            state = IMEXSKIP_FILTERED;
    if (const unsigned char* conds = ReceiveFilterConds())
        if (Sender->IsFilteredOut(Pos, conds, ReceiveFilterRefs()) != 0)
            state = IMEXSKIP_FILTERED;
    return state;
}

int CIMEXTable::SkipRecord(CIMEXTable* Sender, int* Pos, int State)
{
    CurLogPrintf(LOG_MAIN, GetStr1(kTxtSkipped), GetStr2(SkipText(State)), Sender->RecText(255).c_str());
    CurLogPrintf(LOG_MAIN, "\n");
    if (mParent)
        mParent->SetRecSkippedFlag(1);
    Sender->SenderRecDone(Pos, this, nullptr);
    return 0;
}

// One receiving record: read when found, appended when not, filled, and
// written and logged unless the table declines to write it.
int CIMEXTable::TakeOneRecord(CIMEXTable* Sender, int* Pos, int* RecvPos, int Found)
{
    if (Found) {
        ReadRec(RecvPos);
        RecvPos[1] = 0;
        if (mParent)
            mParent->AddChangedRecCount(1);
    } else {
        if (int rc = AppendRec(RecvPos))
            return rc;
        RecvPos[1] = 1;
        if (mParent)
            mParent->AddNewRecCount(1);
    }
    if (int rc = TransferFields(RecvPos, Sender, Pos))
        return rc;
    if (!ShouldWriteRec(RecvPos, Sender, Pos))
        return 0;
    if (int rc = WriteRec(RecvPos))
        return rc;
    CurLogPrintf(LOG_MAIN, GetStr1(kTxtWritten), ImexTypeName(mTyp, 0), RecvPos[0] + 1,
                 GetStr2(Found ? kTxtChangedRec : kTxtNewRec), Sender->RecText(1024).c_str());
    CurLogPrintf(LOG_MAIN, "\n");
    return 0;
}

// The searching, creating and appending options are the sending table's;
// under "SEARCH EXISTING" every record found is overwritten in turn.
int CIMEXTable::TransferRecord(CIMEXTable* Sender, int* Pos)
{
    if (mParent)
        mParent->SetRecSkippedFlag(0);
    int recvPos[2] = {-1, 0};
    int state = Sender->IsRecSkipped(Pos) || !Sender->IsRecValid(Pos) || (Sender->Attribs() & DummyTable)
                    ? IMEXSKIP_BY_SENDER
                    : IMEXSKIP_NONE;
    if (!(Sender->Attribs() & DummyTable))
        if (int rc = Sender->CheckRecValues(Pos))
            return rc;
    const int search = Sender->TableOptnsFlag(TABOPT_SEARCH_AT);
    const int noNew = Sender->TableOptnsFlag(TABOPT_DONTCREATE_AT) && Sender->TableOptnsFlag(TABOPT_APPEND_AT);
    for (int turn = 0;; ++turn) {
        int found = 0;
        if (search) {
            found = FindRec(recvPos, Sender, Pos);
            if (!found && turn > 0)
                return 0;
            if (!found && noNew)
                state = IMEXSKIP_NOT_CREATED;
        }
        if (const int filtered = RecordFilterState(Sender, Pos))
            state = filtered;
        if (state != IMEXSKIP_NONE)
            return SkipRecord(Sender, Pos, state);
        if (int rc = TakeOneRecord(Sender, Pos, recvPos, found))
            return rc;
        if (!search)
            return 0;
    }
}

int CIMEXTable::TransferFields(int* RecvPos, CIMEXTable* Sender, int* Pos)
{
    if (mMatchList) {
        for (const auto& [send, recv] : *mMatchList)
            if (int rc = TransferField(RecvPos, Pos, recv, send, Sender))
                return rc;
    } else if (int rc = TransferUnmatched(RecvPos, Sender, Pos)) {
        return rc;
    }
    if (int rc = ReceiverRecDone(RecvPos, Sender, Pos))
        return rc;
    return Sender->SenderRecDone(Pos, this, RecvPos);
}

// Without a match list the fields are paired for this record alone.
int CIMEXTable::TransferUnmatched(int* RecvPos, CIMEXTable* Sender, int* Pos)
{
    for (int i = 0; i < Sender->FldCount(); ++i) {
        CIMEXFld* send = Sender->Fld(i);
        if (std::strcmp(send->FldName(), "!RECNO") == 0)
            continue;
        const CFldRef ref = send->FldRef();
        for (CIMEXFld* own = GetFldByZOLVEXID(ref, nullptr, 0); own; own = GetFldByZOLVEXID(ref, own, 0))
            if (int rc = TransferField(RecvPos, Pos, own, send, Sender))
                return rc;
    }
    for (const auto& own : mFlds)
        if (own->FldRef().Name()[0] == 0)
            if (int rc = TransferField(RecvPos, Pos, own.get(), nullptr, Sender))
                return rc;
    return 0;
}

int CIMEXTable::ProgressOfRecord(CIMEXTable* Sender, int i, int Count, int WithSource)
{
    if (!WithSource)
        return BaseStatusProgress(1, 1, i, Count, GetStr1(kTxtRecords), ImexTypeName(mTyp, 1));
    char source[1024];
    std::snprintf(source, sizeof source, GetStr1(kTxtFromSource), Sender->GetSourceName().c_str());
    return BaseStatusProgress(100, 1, i, Count, GetStr1(kTxtRecordsOf), ImexTypeName(mTyp, 1), source);
}

// A sender of unknown length ends its loop at the end of its data (11);
// any other reader answer fails the transfer, so that a damaged file is
// never taken as a shorter one.
int CIMEXTable::TransferAllRecords(CIMEXTable* Sender)
{
    const int withSource = mParent ? mParent->ShowSourceInProgress() : 0;
    BuildMatchList(Sender);
    const int count = Sender->RecCount();
    CIMEXNetWork* senderNet = Sender->Parent();
    int result = 0;
    int i = 0;
    for (; count == -1 || i < count; ++i) {
        if (i % 100 == 0 && ProgressOfRecord(Sender, i, count, withSource) != 0) {
            result = 1;
            break;
        }
        int pos[2] = {i, 0};
        if (int rc = Sender->ReadRec(pos)) {
            if (!(count == -1 && rc == IMEX_END_OF_DATA))
                result = rc;
            break;
        }
        if (senderNet && senderNet->NextTableOfLine(nullptr, nullptr, nullptr))
            break;
        if ((result = TransferRecord(Sender, pos)) != 0)
            break;
    }
    mMatchList.reset();
    if (result == 0)
        BaseStatusAddPos(i);
    return result;
}
