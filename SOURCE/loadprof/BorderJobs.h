// The worker jobs that compute the border of one manager's objects and
// that apply a new world scaling to them, split over the worker pool.
#pragma once

#include "SOURCE/base/ZOLVEXThread.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/netmodel/NetzViews.h"

class CWorldPoint;

// Extends the border of data by the view position of point and sets its
// found flag: 0, or -1 with nothing changed when the point lies at the
// view position (originX, originY) of the world origin, which marks an
// object without position.
int ExtendRectByPoint(BorderJobData& data, const CWorldPoint& point, double originX, double originY);

// Collects the border of its slice; clones that found something are
// united into the master job.
class CGetBorderThread : public CZOLVEXDividedGrafObjThread {
public:
    CGetBorderThread(int16_t mngr, const BorderJobData& data) : CZOLVEXDividedGrafObjThread(mngr), mData(data) {}
    CZOLVEXThread* Clone() const override { return new CGetBorderThread(*this); }
    void Run() override;
    void Merge(CZOLVEXThread* target) override;

    BorderJobData mData;
};

// Applies the new world scaling to the positions of every object of its
// slice, deleted ones included. The scaling record belongs to the caller
// and outlives the job; clones share it.
class CSetNewPositionsThread : public CZOLVEXDividedGrafObjThread {
public:
    CSetNewPositionsThread(int16_t mngr, const CViewTransform* scale) : CZOLVEXDividedGrafObjThread(mngr), mScale(scale) {}
    CZOLVEXThread* Clone() const override { return new CSetNewPositionsThread(*this); }
    void Run() override;

    const CViewTransform* mScale = nullptr;
};
