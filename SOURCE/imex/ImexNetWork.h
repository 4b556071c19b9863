// The exchange network: one side of an import or export (the open network
// or a partner file), holding the tables of that side, a copy of the
// configuration that steers it and the attribute word. Transfer, called on
// the receiving network with the sending one, opens both sides, pairs their
// tables by element type, moves the records in one of three orders and
// closes everything again.
#pragma once

#include "SOURCE/imex/ImexTable.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Attribute bits of this class; bits from 0x1000000 up belong to the
// subclasses and pass through unchanged.
inline constexpr uint32_t SyncFldsByName = 0x1;
inline constexpr uint32_t SyncronizeAddMissing = 0x2;
inline constexpr uint32_t TakeFldRefsByName = 0x4;
inline constexpr uint32_t TransferInRecordOrder = 0x8;
inline constexpr uint32_t KeepTableOrder = 0x10;
inline constexpr uint32_t CheckImportFieldsMustExist = 0x20;
inline constexpr uint32_t CloseTablesAfterWrite = 0x40;
inline constexpr uint32_t SyncWithoutIdFlds = 0x80;
inline constexpr uint32_t UseFldTitlesNotNames = 0x100;
inline constexpr uint32_t SkipShutOffPipes = 0x200;

inline constexpr int IMEXNET_MAXTABLES = 1024;
// The reader's answer at the end of the data.
inline constexpr int IMEX_END_OF_DATA = 11;

// Answers and warnings that hold for one transfer: every transfer clears
// them at its start, so that partner files are asked about again and a
// warning given once is given again. One transfer runs at a time, on the
// user-interface thread.
struct IMEXTransferOnce {
    // The 'overwrite all' answer partner files give AskOverwriteFile.
    static int OverwriteAll;
    // Set once a text field warned of a value that is no number.
    static int NotNumberWarned;
    static void Clear()
    {
        OverwriteAll = 0;
        NotNumberWarned = 0;
    }
};

class CIMEXNetWork {
public:
    // An empty (all-zero) description.
    explicit CIMEXNetWork(uint32_t Attribs);
    // A copy of the 3674-byte description Desc; its by-name flags add
    // SyncFldsByName and SyncWithoutIdFlds. A null Desc is an internal
    // error: no description and the attribute word 0.
    CIMEXNetWork(const unsigned char* Desc, uint32_t Attribs);
    virtual ~CIMEXNetWork();
    CIMEXNetWork(const CIMEXNetWork&) = delete;
    CIMEXNetWork& operator=(const CIMEXNetWork&) = delete;

    virtual int Open(int /*ReadOnly*/) { return 0; }
    virtual int Close() { return 0; }
    // Called on the receiving network when the transfer failed, before its
    // tables and itself are closed: a network that writes files drops what
    // it wrote so far and keeps the old files.
    virtual void DropOutput() {}
    virtual int CheckAfterOpen() { return 0; }
    virtual int BeginRead() { return 0; }
    virtual int BeginWrite() { return 0; }
    // The next table of the current line after `After` (null: the first)
    // into *Out, nonzero when there is one; with all arguments null nonzero
    // at the end of a block or of the data.
    virtual int NextTableOfLine(CIMEXTable** Out, int* Line, CIMEXTable* After);
    virtual int ReadMedium(char* /*Out*/) { return 0; }
    virtual int Transfer(CIMEXNetWork* Sender);
    virtual int TransferByRecordOrder();
    virtual int TransferByLineBlocks();
    virtual int TransferByTables();
    virtual int TransferTable(CIMEXTable* SendingTable, int* Line);
    virtual int BeginTable(int /*i*/) { return 0; }
    virtual CIMEXTable* GetTable(short Typ, int* Index = nullptr);
    virtual CIMEXTable* Table(int i);
    virtual int TableCount() const { return mTableCount; }
    virtual int AddTable(CIMEXTable* Table);
    virtual void SetFileName(const char* Name) { mFileName = Name ? Name : ""; }
    virtual void SetDir(const char* Dir) { mDir = Dir ? Dir : ""; }
    virtual const char* FileName() const { return mFileName.c_str(); }
    virtual const char* Dir() const { return mDir.c_str(); }
    virtual int LineNo() { return 0; }
    virtual CIMEXNetWork* OtherNet() const { return mOther; }
    virtual int NewRecCount() const { return mNewRecCount; }
    virtual int ShowSourceInProgress() { return 0; }
    virtual int WantsSecondPass() { return 0; }
    virtual int Reopen(int ReadOnly);
    virtual int BlockStartsWithData() { return 0; }

    int OpenForTransfer(int ReadOnly);
    // Closes every open table; gives the table count.
    int CloseTables();
    // Closes every open table; 0, or the first table's failure, so that a
    // block a table writes at its close is never lost unseen.
    int CloseTablesChecked();
    void AddNewRecCount(int n) { mNewRecCount += n; }
    void AddChangedRecCount(int n) { mChangedRecCount += n; }
    int ChangedRecCount() const { return mChangedRecCount; }
    void ClearRecCounts() { mNewRecCount = mChangedRecCount = 0; }
    // Deletes table i and moves the following ones down.
    void RemoveTable(int i);
    uint32_t Attribs() const { return mAttribs; }
    // The description copy, or null.
    const unsigned char* Desc() const { return mDesc ? mDesc->data() : nullptr; }
    int IsRecSkippedFlag() const { return mRecSkipped; }
    void SetRecSkippedFlag(int Skipped) { mRecSkipped = Skipped; }

private:
    using Pair = std::pair<CIMEXTable*, CIMEXTable*>;
    int RunPass(int (CIMEXNetWork::*Pass)());
    int RunSecondPass(int (CIMEXNetWork::*Pass)());
    int (CIMEXNetWork::*ChoosePass() const)();
    void NoteUnpaired(short Typ);
    void LogUnpaired();
    void LogSkippedTable(const CIMEXTable* Table, int Code);
    static void LogNote(const char* Format, ...) __attribute__((format(printf, 1, 2)));
    CIMEXTable* SenderReader();
    int CollectLinePairs(CIMEXTable* First, int Pos, std::vector<Pair>& Pairs, int& OnlyComment);
    int TransferBlock(const std::vector<Pair>& Pairs, int& Lines, int& Pos);
    int SkipLinesWithoutPairs(int& Pos);
    int TablesStep(int i, int n, int SenderOrder, int& Done);
    int FinishTablePair(CIMEXTable* s, CIMEXTable* r, int Result);

    std::unique_ptr<std::array<unsigned char, 3674>> mDesc;
    CIMEXNetWork* mOther = nullptr;
    int mTableCount = 0;
    uint32_t mAttribs = 0;
    int mNewRecCount = 0;
    int mChangedRecCount = 0;
    std::vector<std::unique_ptr<CIMEXTable>> mTables;
    int mRecSkipped = 0;
    std::string mFileName;
    std::string mDir;
    // Sending records passed over for want of a receiving table, by type.
    std::map<short, long> mUnpaired;
};

// Writes Path as the whole content of IMPORTPATH.TXT in the temporary
// directory; nothing happens when the file cannot be opened.
void WriteImportPath(const char* Path);
