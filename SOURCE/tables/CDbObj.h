// CDbObj: one open DBF table as the program sees it. A file opened
// read-only or for update through the dBASE engine, a current record, a
// flag that the record buffer was changed, a copy of the record as it was
// read (for undo), optional read-ahead through an 8 KB window, typed field
// access by number and by field reference, appending, rewriting, dropping
// the last record, packing, and the check that brings an out-of-date
// header up to date. The base of the whole table-class stack.
//
// Callers change a record in this order: ReadRec (n), puts (which set
// mRecModified), then Flush (or the next ReadRec, which flushes first). To
// append: Append (0, 1), puts, WriteNewRec; or Append (0, 0) for a blank
// record written at once, or Append (1, 0) for a copy of the last record.
//
// A CDbObj serves one thread at a time. Worker threads read a table through
// copies made with CopyDb, each with its own read-only handle; only the
// owner writes.
#pragma once

#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/Dbf.h"
#include "SOURCE/tables/OneObjFld.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One entry per field of a target table (0 .. num_flds): the source field
// number in the other table (-1 = none), whether the two print formats
// differ (0 = equal), and the selected flag of callers that copy selected
// fields only.
struct FldMatch {
    int SrcNo = -1;
    int FmtDiffers = 0;
    int Selected = 0;
};

inline constexpr int kBigReadSize = 8192;

// The characters a logical column holds for "true" (text 104), which
// GetBoolFld and the yes/no options are tested against.
std::string TrueLetters();

class CDbObj {
public:
    CDbObj();
    // Over a dfile opened elsewhere; with NotOwner set the destructor only
    // frees the record copy.
    CDbObj(dfile* Dbf, int NotOwner);
    virtual ~CDbObj();
    CDbObj(const CDbObj&) = delete;
    CDbObj& operator=(const CDbObj&) = delete;

    // Virtual operations, in slot order.
    [[nodiscard]] virtual int Open(const char* Path, int ReadOnly); // 0 success, 1 failure
    virtual void Close();
    virtual int ReadRec(int32_t n);                   // the result of Flush
    [[nodiscard]] virtual int WriteRec(int32_t n);
    [[nodiscard]] virtual int RewriteRec();
    [[nodiscard]] virtual int Flush();                              // previous mRecModified, or -1
    [[nodiscard]] virtual int CheckOutOfDate();
    [[nodiscard]] virtual int CopyDb(CDbObj* Other, int Flag);      // 0 or -1
    [[nodiscard]] virtual int Append(int CopyLast, int NoWrite);    // 0 or -1
    [[nodiscard]] virtual int WriteNewRec();                        // 0 or -1
    virtual int32_t RecCount();
    [[nodiscard]] virtual int DropLastRec();
    virtual int16_t FldNo(const char* Name);          // 0 when missing
    virtual int FillFldDesc(int16_t No, OneObjFld* Desc);
    virtual int FldNoValid(int16_t No, int Quiet);
    virtual int FldIsNum(int16_t No, int DateCounts);
    virtual int FldIsDate(int16_t No);
    virtual char FldTyp(int16_t No);
    virtual int FldLen(int16_t No, int DateAsText);
    virtual int FldDec(int16_t No);
    virtual const char* FldFormat(int16_t No, int Flag);
    virtual const char* FldName(int16_t No);
    virtual int FldCount();
    virtual int CheckFldValue(int16_t No, char* Text, int Quiet, char* Msg);
    [[nodiscard]] virtual int CopyRecByNames(CDbObj* Other, FldMatch* List, int ClearUnmatched, int SelectedOnly);
    virtual int GetRecImage(int32_t RecNo, char* Buffer, int Len, int ResultsOnly);
    virtual int GetRecBuf(char* Buffer, int MaxSize);
    virtual int SetRecBuf(const char* Buffer, int Size);
    virtual int GetInt(int16_t No);
    virtual int32_t GetLong(int16_t No);
    virtual double GetDouble(int16_t No);
    virtual char* GetText(int16_t No, char* Buffer); // Buffer holds 255 characters
    // The whole memo text of a memo field of the current record; none when
    // the field is no memo field, holds no memo or the memo cannot be read.
    std::optional<std::string> GetMemo(int16_t No);
    virtual void PutText(int16_t No, const char* Text);
    virtual void PutDouble(int16_t No, double Value);
    virtual int GetDel();
    virtual void SetDel();
    virtual void ClearDel();
    // The label of a field in messages; element tables show its description.
    virtual const char* FldLabel(int16_t No);

    // Plain operations.
    uint32_t RecSize() const { return mDbf ? mDbf->rec_size : 0; }
    const char* Path() const { return mPath; }
    const char* FileName() const;
    int IsReadOnly() const { return mReadOnly; }
    bool HasFile() const { return mDbf != nullptr; }
    // 1 when the last open failed on a condition the engine has told the
    // user itself (a foreign format): the caller adds no message of its own.
    int OpenFailureTold() const { return !mDbf && dbferTold(mArea.last_error) ? 1 : 0; }
    // 1 after a reopen failed: the table is closed and must not be used.
    int IsInvalid() const { return mInvalid; }
    dfile* Dbf() { return mDbf; }
    int32_t CurRec() const { return mCurRec; }
    int IsModified() const { return mRecModified; }
    int BigReadOn() const { return mBigRead; }
    // Records counted by the table's header that its file does not hold
    // (0 for a sound table). Such a table is damaged: only the records the
    // file holds are read; the others read as empty.
    uint32_t MissingRecs() const { return mDbf ? mDbf->missing_recs : 0; }

    // Checks the table's field count against its structure: 0 when it
    // fits, -1 when it does not or could not be checked.
    int CheckFldCount();
    int Pack();
    // Writes the header (record count and date) of a table open for
    // writing, after the current record: 0, or -1 when a write failed.
    [[nodiscard]] int WriteHeader();
    // Makes a copy taken with CopyDb write through Owner's file: its handle
    // then shares Owner's writer lock. Owner must be open for writing and
    // leave the file alone while the copy writes (it re-opens the file to
    // see the copy's records). 0, or -1 when Owner is not open for writing
    // or the handle cannot be shared.
    [[nodiscard]] int ShareWriter(CDbObj* Owner);
    [[nodiscard]] int TmpClose();
    int TmpReopen();
    int StartBigRead(int Log);
    void EndBigRead();
    int AllocBigRead(int Log);
    void FreeBigRead();
    // Reports the numbers that did not fit their fields since the last
    // report (logged always, shown unless unattended); gives their count.
    uint32_t ReportOverflows();

    int16_t CheckFldRef(CFldRef& Ref);
    int MatchFlds(CDbObj* Other, FldMatch* List, const char* const* Exclude1, const char* const* Exclude2);
    char* FormatFldVal(int16_t No, double Value, char* Buffer);
    int GetBoolFld(int16_t No);
    void SetBoolFld(int16_t No, int Flag);
    // 1 when c is one of the language's "true" characters (text 104), the
    // characters that read as yes in a yes/no field.
    static int IsTrueChar(char c);
    // The day number (the tables' serial day) of the current record's change in
    // its LASTMODI column: the number a short column holds, or the date
    // part of a time stamp; 0 when the table has no such column.
    int32_t RecModDay();

    // Field access through a reference on the current record; a missing
    // field reads as empty or 0 and is not written.
    void ReadWriteStrFld(int Write, CFldRef& Ref, char* Text);
    void ReadWriteDblFld(int Write, CFldRef& Ref, double* Value);
    void ReadWriteFloatFld(int Write, CFldRef& Ref, float* Value);
    void ReadWriteLongFld(int Write, CFldRef& Ref, int32_t* Value);
    void ReadWriteIntFld(int Write, CFldRef& Ref, int* Value);
    void ReadWriteBoolFld(int Write, CFldRef& Ref, int* Value);
    void ReadWriteFlagBit(int Write, CFldRef& Ref, uint32_t* Flags, uint32_t Mask);
    float GetFloatFld(CFldRef& Ref);
    int GetIntFld(CFldRef& Ref);
    // Makes record RecNo current and gives the referenced field as text in
    // Buffer (255 characters); an empty text when the field is missing.
    char* sGetRecFld(int32_t RecNo, CFldRef& Ref, char* Buffer);

protected:
    // The memo block number the current record holds in a memo field, 0
    // for none.
    virtual uint32_t MemoBlock(int16_t No);
    // Rewrites the Count records from First on as one piece: read in one
    // go, each put into the record buffer and handed to Fill, which
    // changes it, and written in one go; each record then counts as
    // rewritten by RewriteRec. 0, -1 when the piece could not be written,
    // 1 when it cannot be handled as one piece (records beyond the file's,
    // a table that may not be written now, a short read): nothing is
    // written then.
    [[nodiscard]] int RewritePiece(int32_t First, int32_t Count, const std::function<void(int32_t)>& Fill);

    int mIsCopy = 0;
    int mCopyFlag = 0;
    dfile* mDbf = nullptr;
    dfile mArea;
    std::vector<char> mRecCopy;
    int32_t mCurRec = -1;
    int mTmpClosed = 0;
    int mReadOnly = 0;
    int32_t mNumRecs = 0;
    int mRecModified = 0;
    char mPath[512] = "**INVALID**";
    int mNotOwner = 0;
    int mBigReadSize = kBigReadSize;
    std::unique_ptr<char[]> mBigBuff;
    int32_t mBigFirst = -1;
    int32_t mBigEnd = -1;
    int mBigRead = 0;
    int mInvalid = 0;

private:
    bool MayWriteRec();
    int ReadThroughWindow(int32_t n);
    int FillWindow(int32_t n);
    bool BeyondFile(int32_t n) const;
    void ReportMissingRecs();
    int ReopenForUpdate();
    void MarkInvalid();
    void RaiseUndoEvent(int Kind);
};
