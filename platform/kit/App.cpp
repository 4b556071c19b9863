// The application object: window registry, event queue, attribute store,
// GUI-thread hand-over and the create/destroy cycle of the application.
#include "platform/kit/App.h"
#include "platform/kit/NativeFont.h"

#include "platform/kit/Core.h"
#include "platform/kit/DlgKeys.h"
#include "platform/kit/DlgNavigate.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/PrintImpl.h"
#include "platform/kit/RunInput.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>
#include <utility>

namespace kit::detail {
namespace {

// One queued piece of work for the GUI thread.
struct Item {
    enum class Kind { Event, Paint, Job } kind = Kind::Event;
    WINDOW win = NULL_WIN;
    EVENT event{};
    std::function<void()> job;
};

struct AppState {
    std::mutex queueMutex;
    std::deque<Item> queue;

    std::map<uintptr_t, std::unique_ptr<WinObj>> windows;
    uintptr_t nextHandle = 1;
    uint64_t nextStackOrder = 1;

    std::mutex attrMutex;
    std::map<std::pair<uintptr_t, ATTR_NUM>, long> attrs;

    std::thread::id guiThread = std::this_thread::get_id();
    bool running = false;
    WINDOW screen = NULL_WIN;
    WINDOW task = NULL_WIN;
    std::unique_ptr<Backend> backend = std::make_unique<Backend>();
};

AppState& State()
{
    static AppState state;
    return state;
}

uintptr_t Key(WINDOW win) { return reinterpret_cast<uintptr_t>(win); }

bool PopItem(Item& item)
{
    auto& s = State();
    std::lock_guard lock(s.queueMutex);
    if (s.queue.empty())
        return false;
    item = std::move(s.queue.front());
    s.queue.pop_front();
    return true;
}

void Push(Item item)
{
    auto& s = State();
    {
        std::lock_guard lock(s.queueMutex);
        s.queue.push_back(std::move(item));
    }
    s.backend->Wake();
}

void RunItem(Item& item)
{
    switch (item.kind) {
    case Item::Kind::Event:
        // A native control reads the keyboard itself, so a queued character
        // comes from injected input: the kit plays the dialog manager's
        // part for it (typing into a field, Tab, Enter, the list keys), as
        // headless, and the native control shows the result.
        if (item.event.type == E_CHAR && std::string_view(TheBackend().Name()) != "headless"
            && kit::HandleDlgKey(item.win, item.event))
            break;
        Dispatch(item.win, item.event);
        break;
    case Item::Kind::Paint:
        if (WinObj* w = Find(item.win))
            PaintNow(*w);
        break;
    case Item::Kind::Job:
        item.job();
        break;
    }
}

void DestroyAllWindows()
{
    auto& s = State();
    if (s.task)
        xvt_vobj_destroy(s.task);
    if (s.screen)
        xvt_vobj_destroy(s.screen);
    // Windows whose parent chain was broken by a handler go last.
    while (!s.windows.empty())
        xvt_vobj_destroy(s.windows.begin()->second->handle);
}

} // namespace

void InstallBackend(std::unique_ptr<Backend> backend)
{
    if (!State().running && backend)
        State().backend = std::move(backend);
}

Backend& TheBackend() { return *State().backend; }

WinObj& Register(std::unique_ptr<WinObj> w)
{
    auto& s = State();
    w->handle = reinterpret_cast<WINDOW>(s.nextHandle++);
    w->stackOrder = s.nextStackOrder++;
    WinObj& ref = *w;
    s.windows.emplace(Key(ref.handle), std::move(w));
    return ref;
}

void Unregister(WINDOW win)
{
    auto& s = State();
    s.windows.erase(Key(win));
    std::lock_guard lock(s.attrMutex);
    std::erase_if(s.attrs, [&](const auto& entry) { return entry.first.first == Key(win); });
}

WinObj* Find(WINDOW win)
{
    if (WinObj* print = FindPrintWindow(win))
        return print;
    auto& s = State();
    const auto it = s.windows.find(Key(win));
    return it == s.windows.end() ? nullptr : it->second.get();
}

std::vector<WINDOW> Children(WINDOW win)
{
    std::vector<WINDOW> out;
    for (const auto& [key, w] : State().windows)
        if (w->parent == win)
            out.push_back(w->handle);
    return out;
}

std::vector<WINDOW> AllWindows()
{
    // Handles are handed out in ascending order: the map's order is the
    // order of making.
    std::vector<WINDOW> out;
    for (const auto& [key, w] : State().windows)
        out.push_back(w->handle);
    return out;
}

void BringToTop(WinObj& w)
{
    w.stackOrder = State().nextStackOrder++;
}

WINDOW ScreenWindow() { return State().screen; }
WINDOW TaskWindow() { return State().task; }

long DefaultMetric(ATTR_NUM attr)
{
    if (const long themed = kit::detail::BackendMetric(attr); themed >= 0)
        return themed;
    switch (attr) {
    case ATTR_CTL_BUTTON_HEIGHT: return 24;
    case ATTR_CTL_EDIT_HEIGHT: return 22;
    case ATTR_CTL_HSCROLL_HEIGHT: return 17;
    case ATTR_CTL_VSCROLL_WIDTH: return 17;
    case ATTR_CTL_STATIC_TEXT_HEIGHT: return 16;
    case ATTR_FRAME_WIDTH: return 4;
    case ATTR_FRAME_HEIGHT: return 4;
    case ATTR_TITLE_HEIGHT: return 23;
    default: return 0;
    }
}

std::vector<std::pair<int, std::function<void(WINDOW, const EVENT&)>>>& Watchers()
{
    static std::vector<std::pair<int, std::function<void(WINDOW, const EVENT&)>>> watchers;
    return watchers;
}

namespace {

// The window's own handler with the watchers and its event mask.
long DispatchToHandler(WINDOW win, EVENT& event)
{
    WinObj* w = Find(win);
    if (!w || !w->handler)
        return 0;
    kit::NoteMouseButtons(event);
    if (!Watchers().empty()) {
        const auto watchers = Watchers(); // a watcher may remove itself
        for (const auto& [id, watch] : watchers)
            watch(win, event);
        w = Find(win);
        if (!w || !w->handler)
            return 0;
    }
    // E_DESTROY always passes: the window goes away whatever its mask, and
    // its handler must be able to free what it owns.
    if (event.type != E_DESTROY && w->mask != EM_ALL) {
        const bool inRange = event.type >= 0 && event.type < 63;
        if (!inRange || (w->mask & EventMaskBit(event.type)) == 0)
            return 0;
    }
    const EVENT_HANDLER handler = w->handler;
    return handler(win, &event);
}

} // namespace

long Dispatch(WINDOW win, EVENT& event)
{
    WinObj* w = Find(win);
    if (w && event.type == E_CHAR && w->kind == WC_EDIT && kit::SendDlgUpDownKey(win, event.v.chr.ch))
        return 0;
    // Headless there is no native dialog manager: the kit plays its part.
    const bool headlessKey = w && event.type == E_CHAR && std::string_view(TheBackend().Name()) == "headless";
    if (headlessKey && !w->handler && kit::HandleDlgKey(win, event))
        return 0;
    // A dialog control with a handler of its own sees its key first, as a
    // subclassed control does; a key its handler leaves (0) is the
    // dialog's, so that typing and Tab work in it as in any field.
    const bool ownHandler = headlessKey && w->handler && w->ctlId != 0;
    const EVENT seen = event;
    const long result = DispatchToHandler(win, event);
    if (ownHandler && result == 0 && Find(win) != nullptr)
        (void)kit::HandleDlgKey(win, seen, true);
    return result;
}

void PostEvent(WINDOW win, const EVENT& event)
{
    Item item;
    item.win = win;
    item.event = event;
    Push(std::move(item));
}

void PostPaint(WINDOW win)
{
    Item item;
    item.kind = Item::Kind::Paint;
    item.win = win;
    Push(std::move(item));
}

void PostJob(std::function<void()> job)
{
    Item item;
    item.kind = Item::Kind::Job;
    item.job = std::move(job);
    Push(std::move(item));
}

bool IsInputEvent(const Item& item)
{
    if (item.kind != Item::Kind::Event)
        return false;
    const EVENT_TYPE t = item.event.type;
    return t == E_CHAR || t == E_MOUSE_DOWN || t == E_MOUSE_UP || t == E_COMMAND || t == E_CONTROL;
}

bool IsOwnedBy(WINDOW win, WINDOW owner)
{
    for (WinObj* w = Find(win); w; w = Find(w->parent)) {
        if (w->handle == owner)
            return true;
        if (w->topLevel)
            break;
    }
    return false;
}

void RunQueue()
{
    Item item;
    while (PopItem(item))
        RunItem(item);
}

} // namespace kit::detail

using namespace kit::detail;

EVENT MakeEvent(EVENT_TYPE type)
{
    EVENT event;
    std::memset(&event, 0, sizeof event);
    event.type = type;
    return event;
}

bool xvt_app_create(int /*argc*/, char** /*argv*/, unsigned long /*flags*/, EVENT_HANDLER task_eh,
                    const XVT_CONFIG* config)
{
    auto& s = State();
    if (s.running)
        return false;
    s.running = true;
    s.guiThread = std::this_thread::get_id();

    auto screen = std::make_unique<WinObj>();
    screen->kind = W_SCREEN;
    screen->topLevel = true;
    screen->client = s.backend->ScreenRect();
    screen->outer = screen->client;
    s.screen = Register(std::move(screen)).handle;

    auto task = std::make_unique<WinObj>();
    task->kind = W_TASK;
    task->parent = s.screen;
    task->topLevel = true;
    task->client = Find(s.screen)->client;
    task->outer = task->client;
    task->handler = task_eh;
    task->title = config && config->taskwin_title ? config->taskwin_title : "";
    WinObj& taskObj = Register(std::move(task));
    s.task = taskObj.handle;
    s.backend->WindowCreated(taskObj);

    EVENT create = MakeEvent(E_CREATE);
    Dispatch(s.task, create);
    RunQueue();
    if (s.running)
        PlayRunInput();
    if (s.running)
        s.backend->RunLoop();
    return true;
}

void xvt_app_allow_quit()
{
    const WINDOW task = TaskWindow();
    if (!State().running || task == NULL_WIN)
        return;
    EVENT quit = MakeEvent(E_QUIT);
    quit.v.query.query = 0;
    PostEvent(task, quit);
}

void xvt_app_destroy()
{
    auto& s = State();
    if (!s.running)
        return;
    DestroyAllWindows();
    StopAllTimers();
    ResetClipboard();
    {
        std::lock_guard lock(s.queueMutex);
        s.queue.clear();
    }
    {
        std::lock_guard lock(s.attrMutex);
        s.attrs.clear();
    }
    s.screen = NULL_WIN;
    s.task = NULL_WIN;
    s.running = false;
    s.backend->Quit();
}

void xvt_app_process_pending_events()
{
    RunQueue();
    TheBackend().PumpNative();
    RunQueue();
}

namespace {
std::atomic<int> sBeeps{0};
}

void xvt_scr_beep()
{
    ++sBeeps;
    TheBackend().Beep();
}

int kit::BeepCount()
{
    return sBeeps.load();
}

long xvt_vobj_get_attr(WINDOW win, ATTR_NUM attr)
{
    auto& s = State();
    if (win && attr == ATTR_NATIVE_GRAPHIC_CONTEXT)
        return reinterpret_cast<long>(NativeDcOf(win));
    if (!win) {
        if (attr == ATTR_SCREEN_WINDOW)
            return static_cast<long>(Key(s.screen));
        if (attr == ATTR_TASK_WINDOW)
            return static_cast<long>(Key(s.task));
        if (long value = 0; PrinterMetric(attr, value))
            return value;
    }
    {
        std::lock_guard lock(s.attrMutex);
        const auto it = s.attrs.find({Key(win), attr});
        if (it != s.attrs.end())
            return it->second;
    }
    return DefaultMetric(attr);
}

void xvt_vobj_set_attr(WINDOW win, ATTR_NUM attr, long value)
{
    auto& s = State();
    std::lock_guard lock(s.attrMutex);
    s.attrs[{Key(win), attr}] = value;
}

namespace kit {

bool IsAppRunning() { return State().running; }

bool IsGuiThread() { return std::this_thread::get_id() == State().guiThread; }

void PostToGuiThread(std::function<void()> job)
{
    if (job)
        PostJob(std::move(job));
}

} // namespace kit

namespace kit {

int AddEventWatcher(std::function<void(WINDOW win, const EVENT& ev)> watcher)
{
    static int sNextId = 1;
    const int id = sNextId++;
    detail::Watchers().emplace_back(id, std::move(watcher));
    return id;
}

void RemoveEventWatcher(int id)
{
    auto& w = detail::Watchers();
    for (auto it = w.begin(); it != w.end(); ++it) {
        if (it->first == id) {
            w.erase(it);
            return;
        }
    }
}

} // namespace kit

bool kit::InputPending()
{
    auto& s = State();
    std::lock_guard lock(s.queueMutex);
    for (const Item& item : s.queue)
        if (IsInputEvent(item))
            return true;
    return TheBackend().NativeInputPending();
}

void kit::FlushInputEvents()
{
    auto& s = State();
    std::lock_guard lock(s.queueMutex);
    std::erase_if(s.queue, [](const Item& item) {
        return IsInputEvent(item) || (item.kind == Item::Kind::Event && item.event.type == E_MOUSE_MOVE);
    });
}

void kit::ProcessPendingEventsOf(WINDOW win)
{
    std::deque<Item> taken;
    {
        auto& s = State();
        std::lock_guard lock(s.queueMutex);
        taken.swap(s.queue);
    }
    std::deque<Item> kept;
    for (Item& item : taken) {
        if (item.kind == Item::Kind::Event && !IsOwnedBy(item.win, win)) {
            if (!IsInputEvent(item))
                kept.push_back(std::move(item));
            continue;
        }
        RunItem(item);
    }
    {
        auto& s = State();
        std::lock_guard lock(s.queueMutex);
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            s.queue.push_front(std::move(*it));
    }
    if (WinObj* w = Find(win))
        TheBackend().PumpNativeOnly(*w);
}
