// One table of an exchange network: all records of one element type on one
// side of a transfer. The base class holds the table's fields and ignored
// fields, its element type, attributes and owner, and does everything that
// does not depend on the storage: preparing a table of a pair and adapting
// its fields to the partner, pairing the fields of the two tables, taking
// one sending record into the receiving table (find or create the record,
// fill its fields, write and log it), the record loop of a whole table, the
// record filters and single values by field reference. The storage (open,
// read, write, append, fields it can offer) comes from the partner formats.
#pragma once

#include "SOURCE/imex/ImexFld.h"
#include "SOURCE/imex/ImexValueBlock.h"
#include "SOURCE/tables/CFldRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CIMEXNetWork;

// Table attribute: the table stands for the whole partner file and gives or
// takes no records of its own (the reader of a line-oriented file).
inline constexpr uint32_t DummyTable = 0x1;
// A table holds at most this many fields and as many ignored fields.
inline constexpr int IMEXTABLE_MAXFLDS = 4096;
// The answer of a table that opened but cannot be used.
inline constexpr int IMEX_TABLE_UNUSABLE = 17;

// Why a sending record was not taken.
enum IMEXSkipState { IMEXSKIP_NONE = 0, IMEXSKIP_BY_SENDER = 1, IMEXSKIP_NOT_CREATED = 2, IMEXSKIP_FILTERED = 3 };

// 1 when a fitting on pipe Index (0-based) of the open network is shut
// off, else 0.
int PipeHasShutOffFitting(int Index);

class CIMEXTable {
public:
    CIMEXTable(short Typ, const char* Name, uint32_t Attribs);
    virtual ~CIMEXTable();
    CIMEXTable(const CIMEXTable&) = delete;
    CIMEXTable& operator=(const CIMEXTable&) = delete;

    // Number of fields the partner format can offer.
    virtual int CandidateFldCount() = 0;
    // 1 when the candidates count from 1 (the columns of a table object),
    // 0 when from 0.
    virtual int CandidateFromOne() const { return 0; }
    virtual int Open(int ReadOnly, CIMEXTable* Partner) = 0;
    virtual int Close() { return 0; }
    // Reads record (or line) Pos[0]: nonzero at the end of the data (11) or
    // on an error. Positions are int pairs: the record, and a second int
    // the receiving side sets to 1 for a record appended in this turn.
    virtual int ReadRec(int* Pos) = 0;
    // Reads the current line again as a record of this table; formats that
    // cannot do it answer -1.
    virtual int RereadRec();
    virtual int WriteRec(int* Pos) = 0;
    // Creates a receiving record and stores its position.
    virtual int AppendRec(int* Pos) = 0;
    // Number of records, -1 when not known in advance.
    virtual int RecCount() = 0;
    // Candidate field i of the partner format (a new field, owned by the
    // caller), or null.
    virtual CIMEXFld* NewCandidateFld(int i) = 0;
    // A new field of this table that can take PartnerFld, or null.
    virtual CIMEXFld* CreateFldLike(CIMEXFld* PartnerFld) = 0;
    virtual int IsRecSkipped(int* /*Pos*/) { return 0; }
    virtual int SenderRecDone(int* /*Pos*/, CIMEXTable* /*Receiver*/, int* /*RecvPos*/) { return 0; }
    virtual int ReceiverRecDone(int* /*RecvPos*/, CIMEXTable* /*Sender*/, int* /*Pos*/) { return 0; }
    virtual int ShouldWriteRec(int* RecvPos, CIMEXTable* Sender, int* Pos);
    virtual std::string GetSourceName() { return std::string(); }
    virtual int IsRecValid(int* /*Pos*/) { return 1; }
    // 0, or the error code of a sending record whose values are damaged
    // (a field cut off, a number that is none), which ends the transfer;
    // the formats that can tell log the line and the field.
    virtual int CheckRecValues(int* /*Pos*/) { return 0; }
    virtual int IsUsable() { return 1; }
    virtual int BeginRead() { return 0; }
    virtual int BeginWrite(CIMEXTable* /*Partner*/) { return 0; }
    // Receiving tables that can search find the next record after
    // RecvPos[0] that matches the sending record, store it and answer
    // nonzero; the base finds nothing.
    virtual int FindRec(int* /*RecvPos*/, CIMEXTable* /*Sender*/, int* /*Pos*/) { return 0; }
    // A description of the current record for messages.
    virtual std::string RecText(int /*Size*/) { return std::string(); }
    virtual int IsRecEmpty() { return 0; }
    // The 1792-byte table options of the table's definition, or null.
    virtual unsigned char* TableOptns() { return nullptr; }
    virtual const char* SearchFldName();
    virtual const unsigned char* SendFilterConds();
    virtual const unsigned char* ReceiveFilterConds();
    virtual const unsigned char* SendFilterRefs();
    virtual const unsigned char* ReceiveFilterRefs();
    virtual int ReceiveFilterFlag();
    virtual int RecCountOf() { return RecCount(); }
    // Opens this table as one side of a pair with Partner (IsReceiver:
    // this table takes the records) and sets the open flag; 0 or a code.
    virtual int PrepareTable(CIMEXTable* Partner, int IsReceiver, int Report);
    // Takes every record of Sender into this table.
    virtual int TransferAllRecords(CIMEXTable* Sender);
    // Takes sending record *Pos of Sender into this table.
    virtual int TransferRecord(CIMEXTable* Sender, int* Pos);
    virtual int ApplyFldOptions(IMEXValueBlock& Block, CIMEXFld* Recv, CIMEXFld* Send, int* RecvPos);
    virtual void SetName(const char* Name) { mName = Name ? Name : ""; }
    virtual int AddFld(CIMEXFld* Fld);
    virtual int AddIgnoreFld(CIMEXFld* Fld);
    virtual int SyncronizeThisStructToOther(CIMEXTable* Partner);
    virtual int SyncExistingFieldsByName(CIMEXTable* Partner);
    virtual CIMEXFld* CreateExistingFld(CIMEXFld* PartnerFld);
    // Takes over the field references of Partner's fields of the same name.
    virtual int TakeFldRefsByName(CIMEXTable* Partner);
    virtual CIMEXFld* FldByName(const CIMEXFld* Fld);
    virtual void ClearFlds();
    virtual int FldCount() const { return int(mFlds.size()); }
    virtual CIMEXFld* Fld(int i);
    virtual CIMEXFld* GetFldByZOLVEXID(CFldRef Ref, CIMEXFld* After, int Warn);
    virtual int IgnoreFldCount() const { return int(mIgnoreFlds.size()); }
    virtual CIMEXFld* IgnoreFld(int i);
    virtual int IsIgnoredFld(const CIMEXFld* Fld);
    virtual int PutFldText(int* Pos, CFldRef Ref, const char* Text, int Quiet);
    virtual int PutFldNum(int* Pos, CFldRef Ref, double Value, int Quiet);
    virtual double GetFldNum(int* Pos, CFldRef Ref);
    virtual std::string GetFldText(int* Pos, CFldRef Ref);
    // Fills the parent reference of the record just taken from the current
    // record of ParentTyp's table; 0 or an error code. Only the internal
    // element table keeps parent references: other tables have none.
    virtual int SetParentRef(short /*ParentTyp*/, int /*ById*/) { return 0; }
    virtual void SetParent(CIMEXNetWork* Parent) { mParent = Parent; }
    virtual CIMEXNetWork* Parent() const { return mParent; }
    virtual short Typ() const { return mTyp; }

    uint32_t Attribs() const { return mAttribs; }
    const std::string& Name() const { return mName; }
    int IsOpen() const { return mOpen; }
    void SetOpen(int Open) { mOpen = Open; }
    int RepetitionNo() const { return mRepetitionNo; }
    void SetRepetitionNo(int No) { mRepetitionNo = No; }
    // Whether the sending record *Pos fails the filter of Conds and Refs
    // (1), passes it (0), or the filter cannot be resolved (-1).
    int IsFilteredOut(int* Pos, const unsigned char* Conds, const unsigned char* Refs);
    // Moves one field value from Send (none: the options alone) into Recv.
    int TransferField(int* RecvPos, int* Pos, CIMEXFld* Recv, CIMEXFld* Send, CIMEXTable* Sender);

private:
    using Match = std::pair<CIMEXFld*, CIMEXFld*>;
    int TableOptnsFlag(int At);
    int BuildMatchList(CIMEXTable* Sender);
    int TransferFields(int* RecvPos, CIMEXTable* Sender, int* Pos);
    int TransferUnmatched(int* RecvPos, CIMEXTable* Sender, int* Pos);
    int CheckSenderFlds(CIMEXTable* Sender);
    int SkipRecord(CIMEXTable* Sender, int* Pos, int State);
    int TakeOneRecord(CIMEXTable* Sender, int* Pos, int* RecvPos, int Found);
    int ProgressOfRecord(CIMEXTable* Sender, int i, int Count, int WithSource);
    int RecordFilterState(CIMEXTable* Sender, int* Pos);
    CIMEXFld* FirstFldOf(const CFldRef& Ref, int Quiet);
    int KeepsExistingValue(CIMEXFld* Recv, int* RecvPos);

    int mOpen = 0;
    std::vector<std::unique_ptr<CIMEXFld>> mFlds;
    std::unique_ptr<std::vector<Match>> mMatchList;
    std::vector<std::unique_ptr<CIMEXFld>> mIgnoreFlds;
    int mRepetitionNo = 0;
    std::string mName;
    uint32_t mAttribs;
    CIMEXNetWork* mParent = nullptr;
    short mTyp;
};
