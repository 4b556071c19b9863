// CVirtualDb: field caches of an element table. Chosen fields are kept in
// memory, one array per field and one element per record; a cached field
// is read from its array and every write to the file record is also
// written to the array. In full caching mode the whole table lives in the
// arrays and the table can be detached from its file: records are then
// read, changed, appended and dropped in memory only, and WriteBack brings
// the file up to date. Fields the calculation needs but the file lacks can
// be simulated: they get an array without a column.
//
// Arrays are indexed by record number (0-based) and every array of a table
// has room for ArrRecCount() records. Copies made with CopyDb share the
// arrays (for readers on other threads); the arrays must not be grown or
// freed while copies read them.
#pragma once

#include "SOURCE/tables/CDbwStaticFlds.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Field numbers 0 .. 4095: the file's fields, then the scene fields
// counted up and the simulated fields counted down from 4095.
inline constexpr int d_MaxdBFlds = 4096;

// Cache element types.
inline constexpr int TYPNONE = 0;
inline constexpr int TYPTEXT = 1;    // the field's text as stored, not terminated
inline constexpr int TYPSHORT = 2;   // int16_t
inline constexpr int TYPLONG = 3;    // int32_t
inline constexpr int TYPFLOAT = 4;   // float
inline constexpr int TYPDOUBLE = 5;  // double
inline constexpr int TYPLDOUBLE = 6; // the platform's long double, held as double (8 bytes)

// Caching modes.
inline constexpr int CACHE_NONE = 0;
inline constexpr int CACHE_DEFINED = 1;  // fields whose description has a cache type
inline constexpr int CACHE_FULL = 2;     // every field; the table can be detached
inline constexpr int CACHE_RELEASED = 3; // like 1; setting it ends a detached state

// The cache of one field. The array is a guarded block, freed with the
// FldData at the latest.
struct FldData {
    FldData() = default;
    FldData(const FldData&) = delete;
    FldData& operator=(const FldData&) = delete;
    ~FldData();

    uint8_t DoCache = 0;
    uint8_t NumTyp = TYPNONE;
    void* Arr = nullptr;
    void* Handle = nullptr; // non-null exactly while the array is allocated
    CFldRef SimRef;         // name of a simulated field; empty for real fields
};

using FldDataTable = std::array<std::unique_ptr<FldData>, d_MaxdBFlds>;

class CVirtualDb : public CDbwStaticFlds {
public:
    explicit CVirtualDb(CDefaultFldDef* Defs = nullptr);
    // Takes the other table's descriptions and caching mode; no caches.
    explicit CVirtualDb(CVirtualDb& Other);
    ~CVirtualDb() override;

    // Record operations (detached tables work on the arrays only).
    [[nodiscard]] int Open(const char* Path, int ReadOnly) override;
    void Close() override;
    int ReadRec(int32_t n) override;
    [[nodiscard]] int RewriteRec() override;
    [[nodiscard]] int Flush() override;
    [[nodiscard]] int CheckOutOfDate() override;
    [[nodiscard]] int CopyDb(CDbObj* Other, int Flag) override;
    [[nodiscard]] int Append(int CopyLast, int NoWrite) override;
    [[nodiscard]] int WriteNewRec() override;
    int32_t RecCount() override;
    [[nodiscard]] int DropLastRec() override;

    // Field access through the caches.
    [[nodiscard]] int CopyRecByNames(CDbObj* Other, FldMatch* List, int ClearUnmatched, int SelectedOnly) override;
    int GetRecImage(int32_t RecNo, char* Buffer, int Len, int ResultsOnly) override;
    int SetRecBuf(const char* Buffer, int Size) override;
    int GetInt(int16_t No) override;
    int32_t GetLong(int16_t No) override;
    double GetDouble(int16_t No) override;
    char* GetText(int16_t No, char* Buffer) override;
    void PutText(int16_t No, const char* Text) override;
    void PutDouble(int16_t No, double Value) override;
    int GetDel() override;
    void SetDel() override;
    void ClearDel() override;

    // True when number field No of the current record is cached narrower
    // than the column stores it (a float for decimals, an int for a wide
    // integer) and the file record holds the value the cache has: the
    // record's own digits are then the exact value. The record is left in
    // the buffer for CDbObj::GetDouble and CDbObj::GetText.
    bool StoredValueIsCurrent(int16_t No);

    // New virtual operations.
    // Copies field values of Other into this table: record by record, or
    // whole columns appended behind this table's records. 0, 2 when some
    // fields were left for a record-by-record copy, -1 on misuse.
    virtual int CopyFldValues(CVirtualDb* Other, FldMatch* List, int ClearUnmatched, int SelectedOnly,
                              int WholeColumns);
    // Decides which fields are cached and with which type.
    virtual void SetupCaches();
    // Copies field No of the current file record into its array.
    virtual void CacheFldValue(int16_t No);
    // A put on field No goes into the record (linked table, a file column)
    // rather than only into the caches.
    bool PutsIntoRecord(int16_t No) const;
    // The field is cached as float or double (which can hold a blank).
    bool IsFloatCache(int16_t No) const;
    void RecordPutDone(int16_t No);
    virtual int StoredFldLen(int16_t No);
    virtual int StoredFldIsNum(int16_t No);

    int SetCachingMode(int Mode, int16_t MngrIndex);
    int GetCachingMode() const { return mCachingMode; }
    int HasCachedFlds();
    int CountCachedArrays() const;
    int64_t CacheBytes() const;
    int SizeTyp(int16_t No) const;
    int CacheElemSize(int16_t No);
    static int ElemSize(int Typ);
    // SetupCaches and AllocCaches; 0, or -1 (caches freed) when memory runs
    // out. The owner then reads the records into the arrays (ReadRec and
    // RecToCaches for each record).
    int InitCaches();
    // 0, or 1 when an array could not be had.
    int AllocCaches(int Realloc, int32_t MinCount);
    void FreeCaches();
    int FreeSimFlds();
    int GrowCaches(int32_t MinCount);
    void RecToCaches(const FldMatch* List);
    void CacheToRec(int32_t RecNo, int ResultsOnly);
    // CacheToRec of every cached field for reading the record only: the
    // buffer is not marked for writing back (unless it was before), so
    // that copying records out of a table never writes to its file.
    void CacheToRecForRead(int32_t RecNo);
    // The array of a field (indexed by record number), or null. TypExpect
    // -1 accepts any type; a field the file lacks is simulated.
    void* CacheArr(CFldRef& Ref, int TypExpect, int FirstIndex);
    // The field's array of single floats (CacheArr with TYPFLOAT); null
    // whenever CacheArr refuses. Callers pass 0 as FirstIndex.
    float* fCacheArr(CFldRef& Ref, int FirstIndex);
    // Writes into the array at the current record (detached tables).
    void CachePutDouble(int16_t No, double Value);
    void CachePutText(int16_t No, const char* Text);

    // Detaching and re-attaching the file; writing the caches back. UnLink
    // gives -1 without detaching when the current record could not be
    // written first.
    int UnLink();
    int ReLink();
    // 0 when every record is in the file; 1 when cancelled, -1 when a
    // record could not be written: the table then stays unsaved.
    [[nodiscard]] int WriteBack();

    int32_t IsUnLinked() const { return mUnLinked; }
    int32_t ArrRecCount() const { return mArrRecCount; }
    int32_t LastRecord() const { return mLastRecord; }
    int IsCacheUsed() const { return mCacheUsed; }
    // The array of field No, or null.
    void* Arr(int16_t No) const;

protected:
    // The option bits (FLD...) of field No of the file; the element table
    // answers from its per-field descriptions.
    virtual uint32_t FldOptions(int16_t No);
    FldData* Fld(int No) const { return (*mVirtSetUp)[size_t(No)].get(); }
    FldData* MakeFld(int No);
    int FileFieldCount() { return mDbf ? int(mDbf->num_flds) : mDescCount; }
    bool FullAndDetached() const { return mCachingMode == CACHE_FULL && mUnLinked != 0; }
    // True when field No is served from its array at the current record.
    bool FromCache(int16_t No) const;
    double CacheGetDouble(int16_t No);
    uint32_t MemoBlock(int16_t No) override;

    std::shared_ptr<FldDataTable> mVirtSetUp = std::make_shared<FldDataTable>();
    int32_t mCachedRecCount = 0;
    int32_t mArrRecCount = 0;
    int32_t mLocked = 1;
    int32_t mUnLinked = 0;
    int32_t mLastRecord = 0;
    int32_t mCachingMode = CACHE_NONE;
    int32_t mOpenCachingMode = CACHE_NONE;
    int16_t mLastSimPos = 0;
    int32_t mCacheUsed = 0;
    int16_t mCacheTypMngr = 0;
    // Per record: the caches hold all of its values (read from the file or
    // made in memory). Only such records are served from and written from
    // the caches while the table is linked.
    std::vector<uint8_t> mRecFilled;

private:
    // The stored text of a cached text field at the current record, without
    // trailing blanks (at most 255 characters).
    void CachedText(int16_t No, char* Buffer);
    int CacheTypForFull(int16_t No);
    int SetupFld(int16_t No, int Typ, const char* Name);
    bool TypConflict(int16_t No, int Typ, const char* Name);
    int AllocOne(FldData& f, int16_t No, int32_t Count, int Realloc, int64_t& Sum);
    void* SimulateFld(CFldRef& Ref, int TypExpect);
    int ListCachedFlds();
    void ClearNewRec(int CopyLast);
    void CacheValueToRec(int16_t No);
    [[nodiscard]] int WriteBackRecord(int32_t i);
    [[nodiscard]] int WriteBackPiece(int32_t First, int32_t Count);
    int ShortenFile();
    int WholeColumnCopy(CVirtualDb* Other, FldMatch* List, int SelectedOnly);
    int RecordCopy(CVirtualDb* Other, FldMatch* List, int ClearUnmatched, int SelectedOnly);
};
