// CDbFldStyle, a style bound to one field of its manager's table: the
// value field, the record filter switch and its three conditions. It reads
// the values of all objects from the table, one object's value when its
// record changed, and adds its items to the style's persisted forms.
#pragma once

#include "SOURCE/styles/Style.h"
#include "SOURCE/tables/CFldRef.h"

#include <array>

class CKyxObjArr;

inline constexpr int STYLE_FILTER_COUNT = 3;
// A filter condition's stored size from file version A.0 on, and before.
inline constexpr int STYLE_FILTER_SIZE = 314;
inline constexpr int STYLE_FILTER_SIZE_OLD = 88;
inline constexpr int32_t STYLE_VERSION_A_0 = 1700;
// From 8.7 a style stores its record filter; before B.1 a condition kept
// its text at an older place.
inline constexpr int32_t STYLE_VERSION_8_7 = 807;
inline constexpr int32_t STYLE_VERSION_B_1 = 1801;

class CDbFldStyle : public CStyle {
public:
    CDbFldStyle() = default;

    // Checks the manager and value field, takes the field's number format,
    // default value and type, then activates the value array.
    int Activate() override;
    // The usable flag, a valid manager and an existing value field (and
    // filter fields with the filter on); text 1530 unless quiet when the
    // table is not open.
    int IsUsable(int quiet) override;
    // With the filter on: the object's record is deleted or fails the
    // second and third filter conditions.
    int IsExcluded(int32_t arrNo) override;
    int HasFilter() const override { return mFilter; }
    void SetFilter(int on) override { mFilter = int16_t(on); }
    const char* GetTitle(char* buf, size_t size) const override;
    // The value field's name.
    const char* GetFieldText(char* buf, size_t size) const;
    int ReadRecord(CDbObj* table) override;
    int ReadWrite(int write, CBinFile& file, int32_t version) override;
    // Copies every member of another style but the value array.
    virtual void CopyFrom(const CDbFldStyle& other);

    // The value field's number in the manager's table (0 when missing).
    int16_t FldNo();
    // Sets the manager (and its tag) and the value field.
    void SetMngrFld(int16_t mngrIndex, int16_t fldNo);
    // Reads every object's value (a deleted or hidden object's as 0),
    // applies the steps and redraws when asked. A field kept in a cache
    // array is read on the worker threads when called on the GUI thread
    // while nothing else keeps the program busy. 0, or -1 without table or
    // value field (an internal error without table) or for a cache type
    // without a job.
    int ReadAllValues(int redraw);
    // Re-reads one object's value from its record and applies it again;
    // a deleted object gets 0. The legend windows follow.
    void UpdateObject(CCoreGraficObj* obj);
    // One object's value from the table's current record (0 for a deleted
    // object).
    void SetObjFromRecord(CCoreGraficObj* obj, int32_t arrNo, CDbObj* table);

    CFldRef mValueFld;
    int16_t mFilter = 0;
    std::array<std::array<char, STYLE_FILTER_SIZE>, STYLE_FILTER_COUNT> mFilterConds{};
    std::array<CFldRef, STYLE_FILTER_COUNT> mFilterFlds;

private:
    CDbObj* Table() const;
    // The filter switch, the conditions' fields and the conditions.
    int ReadWriteFilter(int write, CBinFile& file, int32_t version);
    static int ReadWriteCond(int write, CBinFile& file, std::array<char, STYLE_FILTER_SIZE>& cond, int16_t size);
    // The value field's description asks for absolute values.
    bool FieldHasAbsValues();
    // The parts of ReadAllValues: whether to read on the worker threads,
    // the text values, the numbers on this thread and on the workers.
    int ReadsInParallel(CDbObj* db);
    void ReadTexts(CDbObj* db, CKyxObjArr* mngr);
    void ReadValuesHere(CDbObj* db, CKyxObjArr* mngr);
    int ReadValuesInParallel(CDbObj* db, CKyxObjArr* mngr);
    void ShowReadProgress(int32_t pos, int32_t count) const;
    // A value as the field shows it: printed with its format, read back.
    float ShownValue(CDbObj* db, double value) const;
};
