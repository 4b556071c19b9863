// Worker jobs of the thread pool over all objects of one element manager,
// split into slices: CUpdateAllDBVirStylesThread gives every object the
// value of a display style's field straight from the field's cache array;
// CSetAllAttribsThread applies a style's attributes to every object. Each
// clone writes only the style values or attributes of its own objects, so
// no lock is taken; the table's arrays must not be grown while they run.
#pragma once

#include "SOURCE/base/ZOLVEXThread.h"
#include "SOURCE/tables/CFldRef.h"

#include <cstdint>
#include <memory>

class CStyle;
class CKyxDbObj;

// T is the element type of the field's cache array: int16_t (TYPSHORT),
// int32_t (TYPLONG), float (TYPFLOAT) or double (TYPDOUBLE and TYPLDOUBLE).
template <typename T>
class CUpdateAllDBVirStylesThread : public CZOLVEXDividedGrafObjThread {
public:
    CUpdateAllDBVirStylesThread(int16_t mngrIndex, const CFldRef& fldRef, CStyle* style);
    CUpdateAllDBVirStylesThread(const CUpdateAllDBVirStylesThread& other) = default;

    // A heap copy; null when memory runs out.
    CZOLVEXThread* Clone() const override;
    // Runs on the calling thread before the job is cloned: takes the
    // field's cache array once, so that the workers only read it. 0 (the
    // job does not run) when the manager has no table, the array cannot
    // be had or its element type is not T.
    int CanRun() override;
    // For each object of the slice: the array element of its record, as
    // the field prints it (its decimals, or its date text) and read back;
    // 0 for objects that are deleted or not active; stored with SetVal.
    void Run() override;

    CFldRef mFldRef;
    CStyle* mStyle; // not owned

private:
    CKyxDbObj* mDb = nullptr;
    const T* mArr = nullptr;
    int32_t mArrCount = 0;
};

extern template class CUpdateAllDBVirStylesThread<int16_t>;
extern template class CUpdateAllDBVirStylesThread<int32_t>;
extern template class CUpdateAllDBVirStylesThread<float>;
extern template class CUpdateAllDBVirStylesThread<double>;

// The variant for a field whose cache type is `sizeTyp` (TYPSHORT ..
// TYPLDOUBLE); null for any other type.
std::unique_ptr<CZOLVEXDividedGrafObjThread> NewUpdateAllDBVirStylesThread(int sizeTyp, int16_t mngrIndex,
                                                                           const CFldRef& fldRef, CStyle* style);

class CSetAllAttribsThread : public CZOLVEXDividedGrafObjThread {
public:
    CSetAllAttribsThread(int16_t mngrIndex, CStyle* style);
    CSetAllAttribsThread(const CSetAllAttribsThread& other) = default;

    CZOLVEXThread* Clone() const override;
    // The style's ApplyObj for each object of the slice.
    void Run() override;

    CStyle* mStyle; // not owned
};
