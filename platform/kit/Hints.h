// Hint windows: small texts that appear when the mouse rests on a window
// that carries a hint, with the small helpers that go with them: a central
// error reporter with numbered errors, allocation with failure reports, a
// named list, a time text, a wait, byte order and the shortening of a path.
// A hint shows 500 ms after the mouse came to rest on its window and goes
// away when the mouse leaves, a key is pressed, a button clicked or a menu
// command given.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

// --- error reporter -----------------------------------------------------------
// A handler gets the error number and the message "[%d] text"; non-zero
// means handled.
using HintErrorHandler = std::function<int(int number, const std::string& message)>;
// Registers a handler behind those registered before; gives its id.
int AddHintErrorHandler(HintErrorHandler handler);
void RemoveHintErrorHandler(int id);
// Reports error `number`: the handlers in order until one answers non-zero;
// without such an answer the message goes to the standard error stream and
// the program ends with exit code 1.
int HintError(int number, const char* format, ...) __attribute__((format(printf, 2, 3)));

// --- allocation ---------------------------------------------------------------
// malloc, zero-filled malloc and realloc; a failure is reported as error
// 1000 ("Out of memory (malloc)!", "... (zmalloc)!") or 1001 ("... (realloc)!").
void* HintMalloc(size_t size);
void* HintZMalloc(size_t size);
void* HintRealloc(void* block, size_t size);

// --- a list of named items ---------------------------------------------------
class HintList {
public:
    struct Item {
        std::string name;
        long value = 0;
    };
    Item* Append(const char* name, long value);
    // Removes the item; a null item is error "Attempt to delete NULL list item".
    int Delete(const Item* item);
    // The first item of that name, without regard to case; null when none.
    Item* Find(const char* name);
    size_t Count() const { return mItems.size(); }

private:
    std::vector<std::unique_ptr<Item>> mItems;
};

// --- helpers ------------------------------------------------------------------
// The time of day ("hh:mm:ss") of the C run time's time text, or its date
// without the time ("Mon Dec 14 2026").
std::string HintTimeText(int dateOnly);
void HintWaitMs(int ms);
// A little-endian stored value in the machine's order.
uint16_t HintByteOrder2(uint16_t stored);
uint32_t HintByteOrder4(uint32_t stored);
// The path shortened to at most `width` characters by putting "..." for
// the middle part, keeping the start of the path and as much of its end as
// fits. A width below 5 is error 29871 ("I need space").
std::string HintShortenPath(const std::string& path, size_t width);

// --- hints ----------------------------------------------------------------------
struct HintAttrs {
    COLOR fore = 0x7000000;
    COLOR back = 0xffff80;
    std::string font = "HELVETICA,10";
    long delayMs = 500;
    // 0: beside the window; otherwise below the mouse position.
    int placement = 0;
};

inline constexpr int HINT_MIN_BUCKETS = 101;
inline constexpr long HINT_CHECK_MS = 250;

class HintManager {
public:
    // A table of at least 101 buckets; the hidden window that gets the
    // timers is made here (error 30030 "Cant create timer window").
    explicit HintManager(int buckets);
    ~HintManager();
    HintManager(const HintManager&) = delete;
    HintManager& operator=(const HintManager&) = delete;

    // 0, or -1 when the table is full or the window has a hint already.
    int Add(const char* text, WINDOW parent, WINDOW win, long user, int priority);
    int Remove(WINDOW win);
    void RemoveAll(WINDOW parent);
    const HintAttrs& Attrs() const { return mAttrs; }
    void SetAttrs(const HintAttrs& attrs) { mAttrs = attrs; }
    int Priority(WINDOW win) const;
    int SetPriority(WINDOW win, int priority);
    // Shows the window's hint at once (for the whole window or a rectangle
    // of it); -1 when it has none.
    int ShowNow(WINDOW win);
    int ShowNow(WINDOW win, const RCT& rect);
    void Hide();

    // The open hint window (NULL_WIN when none) and its text.
    WINDOW HintWindow() const { return mHintWin; }
    const std::string& HintText() const { return mHintText; }
    int Count() const { return mCount; }

private:
    struct Entry {
        WINDOW win = NULL_WIN;
        int priority = 0;
        std::string text;
        WINDOW parent = NULL_WIN;
        long user = 0;
    };
    const Entry* FindEntry(WINDOW win) const;
    Entry* FindEntry(WINDOW win);
    size_t Bucket(WINDOW win) const;
    void Watch(WINDOW win, const EVENT& ev);
    void OnTimer(long id);
    void StartShowTimer();
    void StopTimer();
    void Open(const Entry& entry, const RCT& rect);
    static long TimerWinHandler(WINDOW win, EVENT* ev);
    static long HintWinHandler(WINDOW win, EVENT* ev);

    std::vector<std::vector<Entry>> mBuckets;
    int mCount = 0;
    HintAttrs mAttrs;
    WINDOW mTimerWin = NULL_WIN;
    long mTimer = 0;
    bool mCheckTimer = false;
    WINDOW mCurWin = NULL_WIN;
    RCT mCurRect{};
    PNT mMouse{};
    bool mMouseInside = false;
    WINDOW mHintWin = NULL_WIN;
    std::string mHintText;
    int mWatcher = 0;
};

} // namespace kit
