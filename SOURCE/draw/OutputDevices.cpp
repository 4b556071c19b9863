// The screen device and the device manager.
#include "SOURCE/draw/OutputDevices.h"

#include "platform/kit/Draw.h"

#include <new>

KYXDevManager gDevManager;

void KYXOutputDeviceXVT::DrawPolyline(WINDOW win, const PNT* points, int count)
{
    xvt_dwin_draw_polyline(win, points, count);
}

void KYXOutputDeviceXVT::DrawPolygon(WINDOW win, const PNT* points, int count)
{
    xvt_dwin_draw_polygon(win, points, count);
}

void KYXOutputDeviceXVT::DrawRect(WINDOW win, const RCT* rect)
{
    xvt_dwin_draw_rect(win, rect);
}

void KYXOutputDeviceXVT::DrawOval(WINDOW win, const RCT* rect)
{
    xvt_dwin_draw_oval(win, rect);
}

void KYXOutputDeviceXVT::DrawPie(WINDOW win, const RCT* rect, int startX, int startY, int stopX, int stopY)
{
    xvt_dwin_draw_pie(win, rect, startX, startY, stopX, stopY);
}

void KYXOutputDeviceXVT::DrawArc(WINDOW win, const RCT* rect, int startX, int startY, int stopX, int stopY)
{
    xvt_dwin_draw_arc(win, rect, startX, startY, stopX, stopY);
}

void KYXOutputDeviceXVT::DrawText(WINDOW win, int x, int y, const char* text, int len)
{
    xvt_dwin_draw_text(win, x, y, text, len);
}

KYXDevManager::KYXDevManager()
{
    UseXvtDevice();
}

int KYXDevManager::Open(const char* fileName)
{
    return mDevice ? mDevice->Open(fileName) : 0;
}

void KYXDevManager::Close()
{
    if (mDevice)
        mDevice->Close();
}

void KYXDevManager::WriteHeader()
{
    if (mDevice)
        mDevice->WriteHeader();
}

void KYXDevManager::DrawPolyline(WINDOW win, const PNT* points, int count)
{
    if (mDevice)
        mDevice->DrawPolyline(win, points, count);
}

void KYXDevManager::DrawPolygon(WINDOW win, const PNT* points, int count)
{
    if (mDevice)
        mDevice->DrawPolygon(win, points, count);
}

void KYXDevManager::DrawRect(WINDOW win, const RCT* rect)
{
    if (mDevice)
        mDevice->DrawRect(win, rect);
}

void KYXDevManager::DrawOval(WINDOW win, const RCT* rect)
{
    if (mDevice)
        mDevice->DrawOval(win, rect);
}

void KYXDevManager::DrawPie(WINDOW win, const RCT* rect, int startX, int startY, int stopX, int stopY)
{
    if (mDevice)
        mDevice->DrawPie(win, rect, startX, startY, stopX, stopY);
}

void KYXDevManager::DrawArc(WINDOW win, const RCT* rect, int startX, int startY, int stopX, int stopY)
{
    if (mDevice)
        mDevice->DrawArc(win, rect, startX, startY, stopX, stopY);
}

void KYXDevManager::DrawText(WINDOW win, int x, int y, const char* text, int len)
{
    if (mDevice)
        mDevice->DrawText(win, x, y, text, len);
}

void KYXDevManager::DrawWorldText(double x, double y, double height, const char* text, double angle, int flags)
{
    if (mDevice)
        mDevice->DrawWorldText(x, y, height, text, angle, flags);
}

int KYXDevManager::UseXvtDevice()
{
    mDevice.reset();
    mDevice.reset(new (std::nothrow) KYXOutputDeviceXVT);
    return mDevice ? 0 : -1;
}

void KYXDevManager::UseDevice(std::unique_ptr<KYXOutputDevice> device)
{
    mDevice = std::move(device);
}
