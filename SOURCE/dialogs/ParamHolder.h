// The holder of the general-parameter record that the parameter dialogs
// edit: the parameter table of the open network (the table of manager 12,
// or the network's file opened for the holder's lifetime when the manager
// has no open table), positioned on its record 0.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <memory>

class CDbObj;
class CFldRef;
class CKyxDbObj;

class CParamHolder {
public:
    // Opens the table and reads record 0; IsOpen tells whether it worked.
    CParamHolder();
    // Closes a table it opened itself.
    ~CParamHolder();
    CParamHolder(const CParamHolder&) = delete;
    CParamHolder& operator=(const CParamHolder&) = delete;

    bool IsOpen() const { return mTable != nullptr; }
    // The table with record 0 current; null when the holder is not open.
    CKyxDbObj* DB() const { return mTable; }
    int IsReadOnly() const;

    // Whether the table has the referenced field.
    int HasFld(const CFldRef& Ref) const;
    // Set the referenced field of record 0 from a text, a number or as a
    // logical value; a field the table lacks is left alone (-1), else 0.
    int SetFldText(const CFldRef& Ref, const char* Text);
    int SetFldNum(const CFldRef& Ref, double Value);
    int SetFldBool(const CFldRef& Ref, int Flag);
    // Limits an edit control to the display length of field FldNo.
    void LimitEdit(WINDOW Ctl, int16_t FldNo) const;
    // Writes record 0 back: 0, or -1 when the write failed or the holder
    // is not open.
    [[nodiscard]] int Write();

private:
    int16_t FldOf(const CFldRef& Ref) const;

    std::unique_ptr<CKyxDbObj> mOwn;
    CKyxDbObj* mTable = nullptr;
};
