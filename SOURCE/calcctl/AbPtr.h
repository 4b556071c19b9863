// The consumption cursor: walks the records of one manager (consumers,
// consumption meters, measuring points) and reads a fixed set of columns of
// each. With the manager's objects in memory it walks the objects and reads
// consumers' and meters' columns from whole-column caches through pointers
// that move in step with the objects, with the table detached from its file
// for the walk; without objects it walks the table's records and reads every
// column through the table. The column accessors below read a missing
// column (number 0) as 0 or an empty text and ignore writes to it.
#pragma once

#include "SOURCE/netmodel/ObjPtr.h"

#include <cstdint>

class CFldMap;
class CKyxDbObj;
class CDbObj;
class CFldRef;
class CGraficObjwDB;

// A consumption as the balancing hands it around: the base value, an
// override that replaces it when not 0, a second (reactive) value and two
// 16-bit fields.
struct AbConsValue {
    double Base = 0;
    double Override = 0;
    double Second = 0;
    int16_t Kind = 0;
    int16_t Flags = 0;

    void Clear() { *this = AbConsValue{}; }
    // The override when it is not 0, else the base value.
    double Effective() const { return Override != 0 ? Override : Base; }
};

// 1 when the reference names a column (its number is above 0).
int HasFldCol(const CFldRef& Ref);
// The table's value of the referenced column on its current record; 0 or
// false when the table lacks the column.
double ReadDblFld(CDbObj* Db, CFldRef& Ref);
int ReadLogicalFld(CDbObj* Db, CFldRef& Ref);
// Writes Value into column No of the current record; nothing for No 0.
void WriteDblCol(CDbObj* Db, int16_t No, double Value);

// Column accessors of the current record: the cached pointer wins when it
// is not null, else the table is read by column number; column 0 gives the
// neutral value.
int16_t ReadShortCol(CDbObj* Db, int16_t No, const int16_t* Ptr);
int32_t ReadLongCol(CDbObj* Db, int16_t No, const int32_t* Ptr);
int32_t ReadLongCol2(CDbObj* Db, int16_t No, const int32_t* Ptr);
float ReadFloatCol(CDbObj* Db, int16_t No, const float* Ptr);
// Buffer holds at least 256 characters; a cached text is cut there.
char* ReadTextCol(CDbObj* Db, int16_t No, const char* Ptr, int Width, char* Buffer);
void WriteTextCol(CDbObj* Db, int16_t No, char* Ptr, int Width, const char* Text);
void WriteFloatCol(CDbObj* Db, int16_t No, float* Ptr, float Value);
int ReadLogicalCol(CDbObj* Db, int16_t No, const char* Ptr);

class CAbPtr {
public:
    CAbPtr() = default;
    // Re-links the table to its file when the walk detached it.
    ~CAbPtr();
    CAbPtr(const CAbPtr&) = delete;
    CAbPtr& operator=(const CAbPtr&) = delete;

    // Sets the columns, table and counts of manager Mngr and record 0; the
    // object iterator is not moved. 0, or -1 when the manager has no table.
    int Bind(uint16_t Mngr);
    // Bind, then on the first object (objects in memory, table detached) or
    // on the first record that passes. 0 or -1 as Bind.
    int Start(uint16_t Mngr);
    // Bind to the object's manager and stand on the object. 0 or -1.
    int StartAt(CGraficObjwDB* Obj);
    // The next object or passing record; at the end Rec() is the count.
    void Next();
    // Objects: the iterator is not past its end. Records: not deleted and,
    // with a LAYER column, on a visible layer.
    int Passes();
    // Every cached pointer moves one element.
    void Step();
    bool AtEnd() const { return mRec >= mRecCount; }

    // The object's name with objects in memory, else "<type name> <record
    // + 1>". Buffer holds Size characters.
    char* Name(char* Buffer, size_t Size);
    // The current object; a cursor over records has none (internal error).
    CGraficObjwDB* Obj();

    int32_t Date1();
    int32_t Date2();
    float YearAmount();
    float BaseValue();
    float Consumption();
    void SetConsumption(float Value);
    char* GetDataSrc(char* Buffer);
    void SetDataSrc(const char* Text);

    int32_t Rec() const { return mRec; }
    int32_t RecNo1() const { return mRec + 1; }
    CFldMap* FldMap() const { return mFldMap; }
    uint16_t Mngr() const { return mMngr; }
    int16_t ClassCode() const { return mClassCode; }
    CKyxDbObj* DB() const { return mDB; }
    const char* TypeName() const { return mTypeName; }
    int InMem() const { return mInMem; }
    int32_t RecCount() const { return mRecCount; }

    // Column numbers; 0 = absent.
    int16_t mDate1Col = 0, mDate2Col = 0, mYearCol = 0, mConsCol = 0, mGlValCol = 0, mDataSrcCol = 0;
    int16_t mJahrWaermCol = 0, mPLoadCol = 0, mQLoadCol = 0, mPLoadYearCol = 0, mQLoadYearCol = 0;
    int16_t mExpoPCol = 0, mExpoQCol = 0;

    // Cached column pointers at the current record; null = read through the
    // table.
    int32_t* mDate1 = nullptr;
    int32_t* mDate2 = nullptr;
    float* mYear = nullptr;
    float* mCons = nullptr;
    float* mGlVal = nullptr;
    char* mDataSrc = nullptr;
    int mDataSrcWidth = 0;
    int16_t* mWindKlasse = nullptr;
    char* mBundesland = nullptr;
    int mBundeslandWidth = 0;
    float* mMaxLast = nullptr;
    float* mTau = nullptr;
    float* mRunHours = nullptr;
    float* mGlVal2 = nullptr;
    float* mGlCalcVal = nullptr;
    char* mProfil = nullptr;
    int mProfilWidth = 0;
    char* mGrundLast = nullptr;
    int mGrundLastWidth = 0;

private:
    void CacheColumns();
    void ClearPointers();
    // Moves every cached pointer to record Rec.
    void PointAt(int32_t Rec);
    // Positions the table on the current record.
    void GoToRec();
    void ReLinkTable();

    int mInMem = 0;
    uint16_t mMngr = 0;
    int16_t mClassCode = 0;
    const char* mTypeName = "";
    CKyxDbObj* mDB = nullptr;
    int32_t mRec = 0;
    CFldMap* mFldMap = nullptr;
    int32_t mRecCount = 0;
    CObjPtr<> mIter;
    bool mUnLinked = false;
    // Bases of the cached arrays (record 0), for PointAt.
    struct Bases {
        int32_t* Date1;
        int32_t* Date2;
        float* Year;
        float* Cons;
        float* GlVal;
        char* DataSrc;
        int16_t* WindKlasse;
        char* Bundesland;
        float* MaxLast;
        float* Tau;
        float* RunHours;
        float* GlVal2;
        float* GlCalcVal;
        char* Profil;
        char* GrundLast;
    } mBase{};
};
