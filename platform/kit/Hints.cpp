// Hint windows and their small helpers.
#include "platform/kit/Hints.h"

#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/FontMap.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>
#include <utility>

namespace kit {

namespace {

std::vector<std::pair<int, HintErrorHandler>>& Handlers()
{
    static std::vector<std::pair<int, HintErrorHandler>> handlers;
    return handlers;
}

int sNextHandlerId = 1;

bool EqualNoCase(const std::string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool Inside(const RCT& r, PNT p)
{
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

WINDOW ScreenWin()
{
    return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
}

// The origin of a window's client area in screen coordinates.
PNT OriginOf(WINDOW win)
{
    PNT origin{0, 0};
    for (WINDOW w = win; w != NULL_WIN && w != ScreenWin(); w = xvt_vobj_get_parent(w)) {
        // The client area sits at the bottom of the outer rectangle, inside
        // an equal frame at the sides (a caption adds to the top only).
        RCT outer{};
        RCT client{};
        xvt_vobj_get_outer_rect(w, &outer);
        xvt_vobj_get_client_rect(w, &client);
        const int frame = std::max(0, ((outer.right - outer.left) - client.right) / 2);
        origin.v += outer.bottom - frame - client.bottom;
        origin.h += outer.left + frame;
    }
    return origin;
}

} // namespace

int AddHintErrorHandler(HintErrorHandler handler)
{
    const int id = sNextHandlerId++;
    Handlers().emplace_back(id, std::move(handler));
    return id;
}

void RemoveHintErrorHandler(int id)
{
    auto& h = Handlers();
    h.erase(std::remove_if(h.begin(), h.end(), [id](const auto& p) { return p.first == id; }), h.end());
}

int HintError(int number, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string message = "[";
    message += std::to_string(number);
    message += "] ";
    message += text;
    for (const auto& [id, handler] : Handlers())
        if (const int answer = handler(number, message))
            return answer;
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

void* HintMalloc(size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        HintError(1000, "Out of memory (malloc)!");
    return p;
}

void* HintZMalloc(size_t size)
{
    void* p = std::calloc(size ? size : 1, 1);
    if (!p)
        HintError(1000, "Out of memory (zmalloc)!");
    return p;
}

void* HintRealloc(void* block, size_t size)
{
    void* p = std::realloc(block, size ? size : 1);
    if (!p)
        HintError(1001, "Out of memory (realloc)!");
    return p;
}

HintList::Item* HintList::Append(const char* name, long value)
{
    mItems.push_back(std::make_unique<Item>(Item{name ? name : "", value}));
    return mItems.back().get();
}

int HintList::Delete(const Item* item)
{
    if (!item) {
        HintError(30000, "Attempt to delete NULL list item");
        return -1;
    }
    const auto it = std::find_if(mItems.begin(), mItems.end(), [item](const auto& p) { return p.get() == item; });
    if (it == mItems.end())
        return -1;
    mItems.erase(it);
    return 0;
}

HintList::Item* HintList::Find(const char* name)
{
    for (const auto& item : mItems)
        if (name && EqualNoCase(item->name, name))
            return item.get();
    return nullptr;
}

std::string HintTimeText(int dateOnly)
{
    const std::time_t now = std::time(nullptr);
    char text[32] = {};
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &tm);
    const std::string t = text; // "Mon Dec 14 19:02:44 2026"
    return dateOnly ? t.substr(0, 10) + t.substr(19) : t.substr(11, 8);
}

void HintWaitMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

uint16_t HintByteOrder2(uint16_t stored)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&stored);
    return uint16_t(b[0] | (b[1] << 8));
}

uint32_t HintByteOrder4(uint32_t stored)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&stored);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

std::string HintShortenPath(const std::string& path, size_t width)
{
    if (path.size() <= width)
        return path;
    if (width < 5) {
        HintError(29871, "I need space");
        return path.substr(0, width);
    }
    // The first separator after the root stays with the start.
    const size_t firstSep = path.find('/', 1);
    const size_t head = firstSep != std::string::npos && firstSep + 1 + 3 < width ? firstSep + 1 : 0;
    const size_t tail = width - head - 3;
    return path.substr(0, head) + "..." + path.substr(path.size() - tail);
}

// --- hints ----------------------------------------------------------------------

HintManager::HintManager(int buckets) : mBuckets(size_t(std::max(buckets, HINT_MIN_BUCKETS)))
{
    const RCT rct{-40, -40, -20, -20};
    mTimerWin = xvt_win_create(W_PLAIN, &rct, "HintTimer", 0, NULL_WIN, 0, EM_ALL, TimerWinHandler,
                               reinterpret_cast<long>(this));
    if (mTimerWin == NULL_WIN)
        HintError(30030, "Cant create timer window");
    else
        xvt_vobj_set_visible(mTimerWin, false);
    mWatcher = AddEventWatcher([this](WINDOW win, const EVENT& ev) { Watch(win, ev); });
}

HintManager::~HintManager()
{
    RemoveEventWatcher(mWatcher);
    Hide();
    StopTimer();
    if (mTimerWin != NULL_WIN && xvt_vobj_is_valid(mTimerWin))
        xvt_vobj_destroy(mTimerWin);
}

size_t HintManager::Bucket(WINDOW win) const
{
    const uintptr_t h = reinterpret_cast<uintptr_t>(win);
    return (h ^ (h >> 16)) % mBuckets.size();
}

const HintManager::Entry* HintManager::FindEntry(WINDOW win) const
{
    for (const Entry& e : mBuckets[Bucket(win)])
        if (e.win == win)
            return &e;
    return nullptr;
}

HintManager::Entry* HintManager::FindEntry(WINDOW win)
{
    return const_cast<Entry*>(std::as_const(*this).FindEntry(win));
}

int HintManager::Add(const char* text, WINDOW parent, WINDOW win, long user, int priority)
{
    if (!text)
        return HintError(30001, "NULL hint text"), -1;
    if (win == NULL_WIN)
        return HintError(30003, "NULL object"), -1;
    if (size_t(mCount) + 1 >= mBuckets.size() || FindEntry(win))
        return -1;
    mBuckets[Bucket(win)].push_back(Entry{win, priority, text, parent, user});
    ++mCount;
    return 0;
}

int HintManager::Remove(WINDOW win)
{
    auto& bucket = mBuckets[Bucket(win)];
    const auto it = std::find_if(bucket.begin(), bucket.end(), [win](const Entry& e) { return e.win == win; });
    if (it == bucket.end())
        return -1;
    if (win == mCurWin)
        Hide();
    bucket.erase(it);
    --mCount;
    return 0;
}

void HintManager::RemoveAll(WINDOW parent)
{
    for (auto& bucket : mBuckets) {
        for (auto it = bucket.begin(); it != bucket.end();) {
            if (it->parent == parent) {
                if (it->win == mCurWin)
                    Hide();
                it = bucket.erase(it);
                --mCount;
            } else {
                ++it;
            }
        }
    }
}

int HintManager::Priority(WINDOW win) const
{
    const Entry* e = FindEntry(win);
    return e ? e->priority : -1;
}

int HintManager::SetPriority(WINDOW win, int priority)
{
    Entry* e = FindEntry(win);
    if (!e)
        return -1;
    e->priority = priority;
    return 0;
}

int HintManager::ShowNow(WINDOW win)
{
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    return ShowNow(win, client);
}

int HintManager::ShowNow(WINDOW win, const RCT& rect)
{
    const Entry* e = FindEntry(win);
    if (!e)
        return -1;
    Hide();
    mCurWin = win;
    mCurRect = rect;
    mMouseInside = true;
    Open(*e, rect);
    return 0;
}

void HintManager::Hide()
{
    if (mHintWin != NULL_WIN && xvt_vobj_is_valid(mHintWin))
        xvt_vobj_destroy(mHintWin);
    mHintWin = NULL_WIN;
    mHintText.clear();
    if (mCheckTimer)
        StopTimer();
}

void HintManager::StopTimer()
{
    if (mTimer != 0)
        xvt_timer_destroy(mTimer);
    mTimer = 0;
    mCheckTimer = false;
}

void HintManager::StartShowTimer()
{
    StopTimer();
    if (mTimerWin != NULL_WIN)
        mTimer = xvt_timer_create(mTimerWin, mAttrs.delayMs);
    if (mTimer == XVT_TIMER_ERROR)
        mTimer = 0;
}

void HintManager::Watch(WINDOW win, const EVENT& ev)
{
    if (win == mTimerWin || (win == mHintWin && win != NULL_WIN))
        return;
    switch (ev.type) {
    case E_MOUSE_MOVE:
        if (win != mCurWin) {
            Hide();
            StopTimer();
            mCurWin = win;
            xvt_vobj_get_client_rect(win, &mCurRect);
            if (FindEntry(win))
                StartShowTimer();
        }
        mMouse = ev.v.mouse.where;
        mMouseInside = Inside(mCurRect, mMouse);
        break;
    case E_MOUSE_DOWN:
    case E_CHAR:
    case E_COMMAND:
    case E_FOCUS:
        Hide();
        StopTimer();
        mCurWin = NULL_WIN;
        break;
    default: break;
    }
}

void HintManager::OnTimer(long id)
{
    if (id != mTimer)
        return;
    if (mCheckTimer) {
        if (!mMouseInside || !xvt_vobj_is_valid(mCurWin)) {
            Hide();
            mCurWin = NULL_WIN;
        }
        return;
    }
    StopTimer();
    const Entry* e = FindEntry(mCurWin);
    if (e && mMouseInside)
        Open(*e, mCurRect);
}

void HintManager::Open(const Entry& entry, const RCT& rect)
{
    KitFont font = PortableToFont(mAttrs.font);
    if (font.family.empty())
        font = PortableToFont("helvetica,10");
    const int width = FontTextWidth(font, entry.text) + 2;
    const int height = FontLineHeight(font) + 2;
    const PNT origin = OriginOf(mCurWin);
    PNT at{};
    if (mAttrs.placement == 0) {
        at.v = origin.v + rect.bottom + 6;
        at.h = std::max(origin.h + rect.right - 8, origin.h + rect.left + 4);
    } else {
        at.v = origin.v + mMouse.v + 12;
        at.h = origin.h + mMouse.h;
    }
    // Back onto the screen, 4 units from its right and 8 from its bottom.
    RCT screen{};
    xvt_vobj_get_client_rect(ScreenWin(), &screen);
    if (screen.right > 0 && at.h + width > screen.right - 4)
        at.h = std::max(0, screen.right - 4 - width);
    if (screen.bottom > 0 && at.v + height > screen.bottom - 8)
        at.v = std::max(0, screen.bottom - 8 - height);
    const RCT rct{at.v, at.h, at.v + height, at.h + width};
    mHintText = entry.text;
    mHintWin = xvt_win_create(W_PLAIN, &rct, "Hint", 0, ScreenWin(), 0, EM_ALL, HintWinHandler,
                              reinterpret_cast<long>(this));
    StopTimer();
    if (mTimerWin != NULL_WIN) {
        mTimer = xvt_timer_create(mTimerWin, HINT_CHECK_MS);
        mCheckTimer = mTimer != XVT_TIMER_ERROR;
        if (!mCheckTimer)
            mTimer = 0;
    }
}

long HintManager::TimerWinHandler(WINDOW win, EVENT* ev)
{
    if (ev->type == E_TIMER)
        if (auto* self = reinterpret_cast<HintManager*>(xvt_vobj_get_data(win)))
            self->OnTimer(ev->v.timer.id);
    return 0;
}

long HintManager::HintWinHandler(WINDOW win, EVENT* ev)
{
    if (ev->type != E_UPDATE)
        return 0;
    const auto* self = reinterpret_cast<HintManager*>(xvt_vobj_get_data(win));
    if (!self)
        return 0;
    const KitFont font = PortableToFont(self->mAttrs.font);
    xvt_dwin_set_font_family(win, font.family.c_str());
    xvt_dwin_set_font_size(win, font.size);
    xvt_dwin_draw_text(win, 1, FontLineHeight(font) - 2, self->mHintText.c_str(), -1);
    return 0;
}

} // namespace kit
