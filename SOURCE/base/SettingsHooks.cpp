// The settings hook; its default gives the option table's defaults.
#include "SOURCE/base/SettingsHooks.h"

namespace {

BaseSettings DefaultSettings()
{
    return {};
}

constinit SettingsHook sHook = DefaultSettings;

} // namespace

SettingsHook SetSettingsHook(SettingsHook hook)
{
    const SettingsHook before = sHook;
    sHook = hook ? hook : DefaultSettings;
    return before;
}

BaseSettings CurBaseSettings()
{
    return sHook();
}
