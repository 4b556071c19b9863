// One table of an exchange network: all records of one element type on one
// side of a transfer. This is what the transfer of the exchange network
// works with: the table's element type, attributes, owner and open flag,
// and the operations the record loops call. Opening a table for a pair and
// taking a sending record in depend on the partner format and on the field
// pairing, which the storage classes supply.
#pragma once

#include <cstdint>
#include <string>

class CIMEXNetWork;

// Table attribute: the table stands for the whole partner file and gives or
// takes no records of its own (the reader of a line-oriented file).
inline constexpr uint32_t DummyTable = 0x1;

class CIMEXTable {
public:
    CIMEXTable(short Typ, const char* Name, uint32_t Attribs)
        : mName(Name ? Name : ""), mAttribs(Attribs), mTyp(Typ)
    {
    }
    virtual ~CIMEXTable() = default;
    CIMEXTable(const CIMEXTable&) = delete;
    CIMEXTable& operator=(const CIMEXTable&) = delete;

    virtual int Open(int ReadOnly, CIMEXTable* Partner) = 0;
    virtual int Close() { return 0; }
    // Reads record (or line) *Pos: nonzero at the end of the data (11) or
    // on an error.
    virtual int ReadRec(int* Pos) = 0;
    // Reads the current line again as a record of this table; formats that
    // cannot do it answer -1.
    virtual int RereadRec();
    virtual int IsRecSkipped(int* /*Pos*/) { return 0; }
    virtual int IsRecEmpty() { return 0; }
    // Opens this table as one side of a pair with Partner (IsReceiver: this
    // table takes the records) and sets the open flag; 0 or an error code.
    virtual int PrepareTable(CIMEXTable* Partner, int IsReceiver, int Report) = 0;
    // Takes every record of Sender into this table.
    virtual int TransferAllRecords(CIMEXTable* Sender) = 0;
    // Takes sending record *Pos of Sender into this table.
    virtual int TransferRecord(CIMEXTable* Sender, int* Pos) = 0;
    // Takes over the field references of Partner's fields of the same name.
    virtual int TakeFldRefsByName(CIMEXTable* Partner) = 0;
    // Fills the parent reference of the record just taken from the current
    // record of ParentTyp's table; 0 or an error code. Only the internal
    // element table keeps parent references: other tables have none.
    virtual int SetParentRef(short /*ParentTyp*/, int /*ById*/) { return 0; }

    short Typ() const { return mTyp; }
    uint32_t Attribs() const { return mAttribs; }
    const std::string& Name() const { return mName; }
    void SetName(const char* Name) { mName = Name ? Name : ""; }
    CIMEXNetWork* Parent() const { return mParent; }
    void SetParent(CIMEXNetWork* Parent) { mParent = Parent; }
    int IsOpen() const { return mOpen; }
    void SetOpen(int Open) { mOpen = Open; }

private:
    int mOpen = 0;
    std::string mName;
    uint32_t mAttribs;
    CIMEXNetWork* mParent = nullptr;
    short mTyp;
};
