// The switchable output device: every drawing reaches its target (the kit
// window, or a DXF file during an export) through gDevManager, which
// forwards each operation to its current device. Coordinates here are kit
// coordinates of the window drawn on (y down).
#pragma once

#include "platform/kit/KitTypes.h"

#include <memory>

// The interface: every operation does nothing here; Open gives 0.
class KYXOutputDevice {
public:
    KYXOutputDevice() = default;
    KYXOutputDevice(const KYXOutputDevice&) = delete;
    KYXOutputDevice& operator=(const KYXOutputDevice&) = delete;
    // Devices are owned and freed through this interface by the manager.
    virtual ~KYXOutputDevice() = default;

    // 0 on success.
    virtual int Open(const char* /*fileName*/) { return 0; }
    virtual void Close() {}
    virtual void WriteHeader() {}
    virtual void DrawPolyline(WINDOW /*win*/, const PNT* /*points*/, int /*count*/) {}
    virtual void DrawPolygon(WINDOW /*win*/, const PNT* /*points*/, int /*count*/) {}
    virtual void DrawRect(WINDOW /*win*/, const RCT* /*rect*/) {}
    virtual void DrawOval(WINDOW /*win*/, const RCT* /*rect*/) {}
    virtual void DrawPie(WINDOW /*win*/, const RCT* /*rect*/, int /*startX*/, int /*startY*/, int /*stopX*/,
                         int /*stopY*/)
    {
    }
    virtual void DrawArc(WINDOW /*win*/, const RCT* /*rect*/, int /*startX*/, int /*startY*/, int /*stopX*/,
                         int /*stopY*/)
    {
    }
    // len -1: the text up to its terminating zero.
    virtual void DrawText(WINDOW /*win*/, int /*x*/, int /*y*/, const char* /*text*/, int /*len*/) {}
    virtual void DrawWorldText(double /*x*/, double /*y*/, double /*height*/, const char* /*text*/,
                               double /*angle*/, int /*flags*/)
    {
    }
};

// The screen and printer device: each operation is the kit's call of the
// same name with the arguments unchanged (pen, brush, font and clipping as
// set on the window beforehand).
class KYXOutputDeviceXVT : public KYXOutputDevice {
public:
    void DrawPolyline(WINDOW win, const PNT* points, int count) override;
    void DrawPolygon(WINDOW win, const PNT* points, int count) override;
    void DrawRect(WINDOW win, const RCT* rect) override;
    void DrawOval(WINDOW win, const RCT* rect) override;
    void DrawPie(WINDOW win, const RCT* rect, int startX, int startY, int stopX, int stopY) override;
    void DrawArc(WINDOW win, const RCT* rect, int startX, int startY, int stopX, int stopY) override;
    void DrawText(WINDOW win, int x, int y, const char* text, int len) override;
};

// Forwards every operation to the current device; without one nothing
// happens and Open gives 0.
class KYXDevManager : public KYXOutputDevice {
public:
    KYXDevManager();
    int Open(const char* fileName) override;
    void Close() override;
    void WriteHeader() override;
    void DrawPolyline(WINDOW win, const PNT* points, int count) override;
    void DrawPolygon(WINDOW win, const PNT* points, int count) override;
    void DrawRect(WINDOW win, const RCT* rect) override;
    void DrawOval(WINDOW win, const RCT* rect) override;
    void DrawPie(WINDOW win, const RCT* rect, int startX, int startY, int stopX, int stopY) override;
    void DrawArc(WINDOW win, const RCT* rect, int startX, int startY, int stopX, int stopY) override;
    void DrawText(WINDOW win, int x, int y, const char* text, int len) override;
    void DrawWorldText(double x, double y, double height, const char* text, double angle, int flags) override;

    // Frees the current device (without closing it) and installs a new
    // screen device, or a new closed DXF-file device: 0, or -1 when it
    // cannot be had (no device is then current).
    int UseXvtDevice();
    int UseDxfDevice();
    // Installs the given device (tests install a recording one); the old
    // one is freed.
    void UseDevice(std::unique_ptr<KYXOutputDevice> device);

    // The current device; callers that draw on it directly check it for
    // null first.
    std::unique_ptr<KYXOutputDevice> mDevice;
};

// The program's one device manager, holding the screen device from start.
extern KYXDevManager gDevManager;
