// The network hooks and their defaults for a program without a network.
#include "SOURCE/base/NetworkHooks.h"

#include "SOURCE/base/HookSlot.h"

namespace {

int NoNetwork()
{
    return 0;
}
const char* NoName()
{
    return "";
}
int32_t NoObjects(int)
{
    return 0;
}
CKyxDbObj* NoTable(int)
{
    return nullptr;
}
int NotReadOnly(int)
{
    return 0;
}
const char* NoStatistics(int, char*, size_t, int64_t*, int64_t*, int64_t*)
{
    return nullptr;
}
const char* NoTag(int)
{
    return nullptr;
}
const char* NoTypeName(int)
{
    return "";
}
int NoSearchLevel(int)
{
    return 0;
}
uint32_t NoAccess(int)
{
    return 0;
}

constexpr NetworkHooks kDefaults{NoNetwork,   NoNetwork, NoNetwork,    NoName, NoNetwork, NoObjects,     NoTable,
                                 NotReadOnly, NoStatistics, NoTag, NoTypeName, NoSearchLevel, NoAccess};

constinit NetworkHooks sHooks = kDefaults;

} // namespace

NetworkHooks SetNetworkHooks(const NetworkHooks& hooks)
{
    const NetworkHooks before = sHooks;
    TakeHook(sHooks.IsOpen, hooks.IsOpen, kDefaults.IsOpen);
    TakeHook(sHooks.ReadOnly, hooks.ReadOnly, kDefaults.ReadOnly);
    TakeHook(sHooks.LengthInMetres, hooks.LengthInMetres, kDefaults.LengthInMetres);
    TakeHook(sHooks.NetName, hooks.NetName, kDefaults.NetName);
    TakeHook(sHooks.MaxMngr, hooks.MaxMngr, kDefaults.MaxMngr);
    TakeHook(sHooks.MngrCount, hooks.MngrCount, kDefaults.MngrCount);
    TakeHook(sHooks.TypeTable, hooks.TypeTable, kDefaults.TypeTable);
    TakeHook(sHooks.TypeTableReadOnly, hooks.TypeTableReadOnly, kDefaults.TypeTableReadOnly);
    TakeHook(sHooks.MngrStatistics, hooks.MngrStatistics, kDefaults.MngrStatistics);
    TakeHook(sHooks.TypeIDTag, hooks.TypeIDTag, kDefaults.TypeIDTag);
    TakeHook(sHooks.TypeName, hooks.TypeName, kDefaults.TypeName);
    TakeHook(sHooks.TypeSearchLevel, hooks.TypeSearchLevel, kDefaults.TypeSearchLevel);
    TakeHook(sHooks.TypeAccessFlags, hooks.TypeAccessFlags, kDefaults.TypeAccessFlags);
    return before;
}

const NetworkHooks& CurNetworkHooks()
{
    return sHooks;
}

int BaseIsNetworkOpen()
{
    return sHooks.IsOpen();
}

int BaseNetworkReadOnly()
{
    return sHooks.ReadOnly();
}

int BaseMaxMngr()
{
    return sHooks.MaxMngr();
}

int32_t BaseMngrCount(int mngr)
{
    return sHooks.MngrCount(mngr);
}
