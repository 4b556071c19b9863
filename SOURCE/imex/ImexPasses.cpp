// The three orders in which a transfer moves the records: line by line in
// the order of the sending file, block by block of typed lines, and table
// by table.
#include "SOURCE/imex/ImexNetWork.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/imex/ImexTypeNames.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

#include <algorithm>

namespace {

constexpr int kTxtNoTable = 2466;
constexpr int kTxtLine = 2467;
constexpr int kTxtTable = 2468;
constexpr int kTxtTableDone = 2471;
constexpr int kTxtBlock = 2622;

// The description of an element type; null for a type the program does
// not know.
const CElementDesc* BlockTypeDesc(short Typ)
{
    return gElementMngr && gElementMngr->HasDesc(Typ) ? GetElementDesc(Typ) : nullptr;
}

// Whether records of type Typ in a block of BlockTyp take their parent from
// the block's current record: the block's type is a parent of theirs (or
// of a parent), or they are bends (10) in a block of pipes (2), or records
// of type 39 in a block of type 38.
int TakesParentOf(short Typ, short BlockTyp)
{
    if ((Typ == 10 && BlockTyp == 2) || (Typ == 39 && BlockTyp == 38))
        return 1;
    const CElementDesc* desc = BlockTypeDesc(Typ);
    return desc && desc->HasParentMngr(BlockTyp, 1, nullptr) ? 1 : 0;
}

} // namespace

CIMEXTable* CIMEXNetWork::SenderReader()
{
    if (mOther->TableCount() > 0)
        return mOther->Table(0);
    ZLX_ASSERT(!"OtherDummyTable = mOther->Table(0)");
    return nullptr;
}

int CIMEXNetWork::TransferTable(CIMEXTable* SendingTable, int* Line)
{
    CIMEXTable* receiver = GetTable(SendingTable->Typ());
    if (!receiver) {
        NoteUnpaired(SendingTable->Typ());
        return 0;
    }
    if (!receiver->IsOpen()) {
        if (int rc = receiver->PrepareTable(SendingTable, 1, 1))
            return rc;
        if (mOther->Attribs() & TakeFldRefsByName) {
            if (int rc = SendingTable->TakeFldRefsByName(receiver))
                return rc;
        }
    }
    const long n = std::max(long(*Line), long(mOther->LineNo()));
    if (n % 100 == 0 &&
        BaseStatusProgress(100, 0, n, 0, GetStr1(kTxtLine), *Line, ImexTypeName(SendingTable->Typ(), 0)) != 0)
        return 1;
    return receiver->TransferRecord(SendingTable, Line);
}

// Only the end of the data ends the pass with success; any other reader
// answer fails the transfer, so that a damaged file is never taken as a
// shorter one.
int CIMEXNetWork::TransferByRecordOrder()
{
    CIMEXTable* reader = SenderReader();
    if (!reader)
        return -1;
    int result = 0;
    for (int i = 0; result == 0; ++i) {
        int line = i;
        if (int rc = reader->ReadRec(&line))
            return rc == IMEX_END_OF_DATA ? 0 : rc;
        if (reader->IsRecSkipped(&line))
            continue;
        CIMEXTable* table = nullptr;
        int served = 0;
        while (mOther->NextTableOfLine(&table, &line, table) && table) {
            served = 1;
            if (int rc = TransferTable(table, &line))
                result = rc;
        }
        if (!served &&
            BaseStatusProgress(50, 1, std::max(long(i), long(mOther->LineNo())), 0, "%s", GetStr1(kTxtNoTable)) != 0)
            result = 1;
    }
    return result;
}

// The sending tables of the line just read (First and those after it), paired with their receiving
// tables (opened when not yet open). OnlyComment is set when the line
// belongs to exactly one table of type 0.
int CIMEXNetWork::CollectLinePairs(CIMEXTable* First, int Pos, std::vector<Pair>& Pairs, int& OnlyComment)
{
    std::vector<CIMEXTable*> senders;
    CIMEXTable* table = First;
    while (table) {
        senders.push_back(table);
        CIMEXTable* next = nullptr;
        if (!mOther->NextTableOfLine(&next, &Pos, table))
            break;
        table = next;
    }
    OnlyComment = senders.size() == 1 && senders[0]->Typ() == 0;
    if (OnlyComment)
        return 0;
    for (CIMEXTable* s : senders) {
        if (s->Typ() == 0)
            continue;
        CIMEXTable* r = GetTable(s->Typ());
        if (!r) {
            ZLX_ASSERT(!"myTable");
            return -1;
        }
        if (!r->IsOpen()) {
            if (int rc = r->PrepareTable(s, 1, 1))
                return rc;
        }
        Pairs.emplace_back(s, r);
    }
    return 0;
}

// The records of one block; Lines counts the lines read and Pos is the
// position of the last one. 0 when the block ended at a line that opens
// another one, else the code that ends the pass.
int CIMEXNetWork::TransferBlock(const std::vector<Pair>& Pairs, int& Lines, int& Pos)
{
    CIMEXTable* reader = SenderReader();
    const short blockTyp = Pairs.front().second->Typ();
    CIMEXTable* first = Pairs.front().first;
    for (Lines = 0;; ++Lines) {
        if (BaseStatusProgress(50, 1, Lines, -1, GetStr1(kTxtBlock), ImexTypeName(blockTyp, 1)) != 0)
            return 1;
        Pos = Lines;
        if (int rc = reader->ReadRec(&Pos))
            return rc;
        if (!(Lines == 0 && mOther->BlockStartsWithData()) && mOther->NextTableOfLine(nullptr, nullptr, nullptr))
            return 0;
        first->RereadRec();
        if (int rc = first->ReadRec(&Pos))
            return rc;
        for (const auto& [s, r] : Pairs) {
            if (s->IsRecEmpty())
                continue;
            if (int rc = r->TransferRecord(s, &Pos))
                return rc;
            if (TakesParentOf(r->Typ(), blockTyp)) {
                if (int rc = r->SetParentRef(blockTyp, 0))
                    return rc;
            }
        }
    }
}

// Lines whose tables are all of type 0 are read over.
int CIMEXNetWork::SkipLinesWithoutPairs(int& Pos)
{
    Pos = 0;
    int rc = SenderReader()->ReadRec(&Pos);
    mOther->NextTableOfLine(nullptr, nullptr, nullptr);
    return rc;
}

int CIMEXNetWork::TransferByLineBlocks()
{
    CIMEXTable* reader = SenderReader();
    if (!reader)
        return -1;
    int pos = 0;
    int result = reader->ReadRec(&pos);
    while (result == 0) {
        if (reader->IsRecSkipped(&pos)) {
            result = reader->ReadRec(&pos);
            continue;
        }
        CIMEXTable* table = nullptr;
        if (!mOther->NextTableOfLine(&table, nullptr, nullptr) || !table) {
            if (BaseStatusProgress(1, 1, 0, 0, "%s", GetStr1(kTxtNoTable)) != 0)
                return 1;
            result = reader->ReadRec(&pos);
            continue;
        }
        std::vector<Pair> pairs;
        int onlyComment = 0;
        if ((result = CollectLinePairs(table, pos, pairs, onlyComment)) != 0)
            break;
        if (onlyComment) {
            result = reader->ReadRec(&pos);
            continue;
        }
        if (pairs.empty()) {
            result = SkipLinesWithoutPairs(pos);
            continue;
        }
        int lines = 0;
        result = TransferBlock(pairs, lines, pos);
        BaseStatusAddPos(lines);
    }
    return result == IMEX_END_OF_DATA ? 0 : result;
}

// One step of the table-by-table pass: the pair of step i, prepared,
// transferred and closed again. 0 to go on or when the order has no table
// i any more (Done set), else the code that ends the pass.
int CIMEXNetWork::TablesStep(int i, int n, int SenderOrder, int& Done)
{
    CIMEXTable* s = nullptr;
    CIMEXTable* r = nullptr;
    // A sender that names its tables itself goes on past n.
    if (!mOther->NextTableOfLine(&s, nullptr, nullptr))
        s = nullptr;
    if (!s && i >= n) {
        Done = 1;
        return 0;
    }
    if (!s) {
        if (SenderOrder) {
            s = mOther->Table(i);
            mOther->BeginTable(i);
        } else {
            r = Table(i);
            if (r->Attribs() & DummyTable) {
                s = mOther->TableCount() > 0 ? mOther->Table(0) : nullptr;
            } else {
                s = mOther->GetTable(r->Typ());
                BeginTable(i);
            }
        }
    }
    if (!s)
        return 0;
    if (!r)
        r = (s->Attribs() & DummyTable) ? (mTableCount > 0 ? Table(0) : nullptr) : GetTable(s->Typ());
    if (!r)
        return 0;
    const int inFileSet = ImexIsNetworkFileType(s->Typ());
    int result = s->PrepareTable(r, 0, inFileSet);
    if (result != 0 && !inFileSet) {
        LogSkippedTable(s, result);
        return 0;
    }
    if (result == 0) {
        if (!r->IsOpen())
            result = r->PrepareTable(s, 1, 1);
        BaseStatusProgress(1, 0, 0, 0, GetStr1(kTxtTable), ImexTypeName(r->Typ(), 2));
        if (result == 0 && !(r->Attribs() & DummyTable))
            result = r->TransferAllRecords(s);
    }
    return FinishTablePair(s, r, result);
}

int CIMEXNetWork::FinishTablePair(CIMEXTable* s, CIMEXTable* r, int Result)
{
    BaseStatusProgress(1, 0, 0, 0, "%s", GetStr1(kTxtTableDone));
    if (r->IsOpen() && (mAttribs & CloseTablesAfterWrite)) {
        const int rc = r->Close();
        r->SetOpen(0);
        if (Result == 0)
            Result = rc;
    }
    if (s->IsOpen()) {
        const int rc = s->Close();
        s->SetOpen(0);
        if (Result == 0)
            Result = rc;
    }
    return Result;
}

int CIMEXNetWork::TransferByTables()
{
    if ((mAttribs & KeepTableOrder) && (mOther->Attribs() & KeepTableOrder)) {
        ZLX_ASSERT(!"(! ( Attribs() & KeepTableOrder)) || (! (OtherNet()->Attribs() & KeepTableOrder))");
        return -1;
    }
    const int senderOrder = (mOther->Attribs() & KeepTableOrder) ? 1 : 0;
    const int n = senderOrder ? mOther->TableCount() : mTableCount;
    int result = 0;
    int done = 0;
    for (int i = 0; result == 0 && !done; ++i)
        result = TablesStep(i, n, senderOrder, done);
    return result;
}
