// The worker jobs that compute the border of one manager's objects and
// that apply a new world scaling to them, split over the worker pool.
#pragma once

#include "SOURCE/base/ZOLVEXThread.h"
#include "SOURCE/netmodel/NetzViews.h"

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
