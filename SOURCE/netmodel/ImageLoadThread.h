// The picture-loading job: loads the raster and DXF pictures of the
// picture manager (manager 22) on the worker threads of the pool, each
// worker a slice of the pictures. A picture that runs out of memory stops
// the whole load: the global picture-abort flag and the pool's abort flag
// are set so that no further pictures are tried.
#pragma once

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ZOLVEXThread.h"

#include <atomic>
#include <cstdint>

// ReadPict's answer when memory ran out.
inline constexpr int PICT_OUT_OF_MEMORY = -2;
// The load result of a picture file whose format cannot be read.
inline constexpr int PICT_BAD_FORMAT = -3;

// Set when a picture load ran out of memory; the picture manager then loads
// no further pictures.
extern std::atomic<int> gPictLoadAbort;
// Set while the visibility update after a view change must not load the
// background pictures again (the overview map's slider holds them back
// while it is dragged).
extern int gNoPictureReload;

class CImageLoadThread : public CZOLVEXDividedGrafObjThread {
public:
    explicit CImageLoadThread(int16_t mngrIndex = PICMNGR) : CZOLVEXDividedGrafObjThread(mngrIndex) {}
    CImageLoadThread(const CImageLoadThread& other) = default;

    std::string ClassName() const override { return "CImageLoadThread"; }
    CZOLVEXThread* Clone() const override { return new CImageLoadThread(*this); }
    // Loads every shown picture of class 1022 from mFirst to mLast that
    // still needs loading; stops at the pool's abort flag.
    void Run() override;
    // The pictures are always split over the threads, whatever their number.
    int RunThreaded() override { return 1; }

protected:
    // Loads picture arrNo: 0 on success, PICT_OUT_OF_MEMORY when memory ran
    // out, another value for other errors; the picture manager of the open
    // network loads it (-1 when the manager holds no pictures).
    virtual int ReadPict(int32_t arrNo);
};
