// The window hooks and their defaults for a program without windows.
#include "SOURCE/base/WindowHooks.h"

#include "SOURCE/base/HookSlot.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"

namespace {

int NoResultTextWin(const std::filesystem::path& dir, const char* name, const char* title, int, int)
{
    TraceMsg(1, "Result window not available: \"%s\" (%s)\n", (dir / (name ? name : "")).c_str(), title ? title : "");
    return -1;
}

void NoWindowHint(WINDOW, EVENT*) {}

void DefaultMenuHint(int)
{
    BaseStatusBarDefault();
}

constexpr WindowHooks kDefaults{NoResultTextWin, NoWindowHint, DefaultMenuHint};

constinit WindowHooks sHooks = kDefaults;

} // namespace

WindowHooks SetWindowHooks(const WindowHooks& hooks)
{
    const WindowHooks before = sHooks;
    TakeHook(sHooks.ResultTextWin, hooks.ResultTextWin, kDefaults.ResultTextWin);
    TakeHook(sHooks.WindowHint, hooks.WindowHint, kDefaults.WindowHint);
    TakeHook(sHooks.MenuHint, hooks.MenuHint, kDefaults.MenuHint);
    return before;
}

const WindowHooks& CurWindowHooks()
{
    return sHooks;
}

int BaseOpenResultTextWin(const std::filesystem::path& dir, const char* name, const char* title, int kind, int option)
{
    return sHooks.ResultTextWin(dir, name, title, kind, option);
}
