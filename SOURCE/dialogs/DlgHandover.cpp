// The hand-over of dialogs to the GUI thread (see DlgHandover.h).
#include "SOURCE/dialogs/DlgHandover.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MultiThreader.h"
#include "platform/kit/App.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// One handed-over dialog. Whoever claims it first runs it: the GUI
// thread's event loop or the pool's waiting loop, never both.
struct Handover {
    std::atomic<bool> claimed{false};
    std::atomic<bool> done{false};
    int answer = 0;
};

} // namespace

bool IsDialogThread()
{
    return kit::IsAppRunning() ? kit::IsGuiThread() : IsApplThread() != 0;
}

int RunOnDialogThread(const std::function<int()>& show)
{
    // Without a running application no dialog can be shown, and `show`
    // answers through the kit's question seam, which any thread may ask.
    if (IsDialogThread() || !kit::IsAppRunning())
        return show();
    auto state = std::make_shared<Handover>();
    // `show` outlives the job whenever the job runs it: this thread waits
    // until it is done or has claimed the dialog for the waiting loop.
    kit::PostToGuiThread([state, &show] {
        if (state->claimed.exchange(true))
            return;
        state->answer = show();
        state->done = true;
    });
    while (!state->done) {
        // The GUI thread waits for the pool and runs no events: the pool's
        // waiting loop serves the dialog instead.
        if (IsAnyPoolWaiting() && !state->claimed.exchange(true))
            return RunOnWaitingThread(show);
        // An application that ended before it ran the job never will.
        if (!kit::IsAppRunning() && !state->claimed.exchange(true))
            return show();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return state->answer;
}
