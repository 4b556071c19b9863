// Fake hooks for the life of a test: installs them and puts back the hooks
// that were installed before (the program's, or the base defaults).
#pragma once

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DrawHooks.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/SettingsHooks.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/base/WindowHooks.h"

namespace zlxtest {

template <class Hooks, auto Set>
class ScopedHooks {
public:
    explicit ScopedHooks(const Hooks& fake) : mBefore(Set(fake)) {}
    ~ScopedHooks() { Set(mBefore); }
    ScopedHooks(const ScopedHooks&) = delete;
    ScopedHooks& operator=(const ScopedHooks&) = delete;

private:
    Hooks mBefore;
};

using ScopedNetworkHooks = ScopedHooks<NetworkHooks, SetNetworkHooks>;
using ScopedDrawHooks = ScopedHooks<DrawHooks, SetDrawHooks>;
using ScopedStatusHooks = ScopedHooks<StatusHooks, SetStatusHooks>;
using ScopedWindowHooks = ScopedHooks<WindowHooks, SetWindowHooks>;
using ScopedSettings = ScopedHooks<SettingsHook, SetSettingsHook>;
using ScopedMessageHooks = ScopedHooks<MessageHooks, SetMessageHooks>;
using ScopedErrorHooks = ScopedHooks<InternalErrorHooks, SetInternalErrorHooks>;
using ScopedNetNameCheck = ScopedHooks<NetNameCheckHook, SetNetNameCheckHook>;

} // namespace zlxtest
