// Threads with a chosen stack size through POSIX thread attributes.
#include "platform/os/Thread.h"

#include <pthread.h>
#include <unistd.h>

#include <climits>
#include <memory>

static_assert(sizeof(pthread_t) <= sizeof(unsigned long), "pthread_t must fit the stored handle");

namespace {

void* Trampoline(void* arg)
{
    const std::unique_ptr<std::function<void()>> fn(static_cast<std::function<void()>*>(arg));
    (*fn)();
    return nullptr;
}

} // namespace

size_t os::ThreadStackSize(size_t bytes)
{
    const long page = sysconf(_SC_PAGESIZE);
    const size_t pageSize = page > 0 ? size_t(page) : 4096;
    size_t size = (bytes + pageSize - 1) / pageSize * pageSize;
    return size < size_t(PTHREAD_STACK_MIN) ? size_t(PTHREAD_STACK_MIN) : size;
}

os::Thread::~Thread()
{
    Join();
}

bool os::Thread::Start(size_t stackBytes, std::function<void()> fn)
{
    if (mJoinable)
        return false;
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return false;
    auto arg = std::make_unique<std::function<void()>>(std::move(fn));
    pthread_t handle{};
    const bool ok = pthread_attr_setstacksize(&attr, ThreadStackSize(stackBytes)) == 0 &&
                    pthread_create(&handle, &attr, &Trampoline, arg.get()) == 0;
    pthread_attr_destroy(&attr);
    if (!ok)
        return false;
    arg.release(); // the thread owns it now
    mHandle = static_cast<unsigned long>(handle);
    mJoinable = true;
    return true;
}

void os::Thread::Join()
{
    if (!mJoinable)
        return;
    pthread_join(static_cast<pthread_t>(mHandle), nullptr);
    mJoinable = false;
    mHandle = 0;
}
