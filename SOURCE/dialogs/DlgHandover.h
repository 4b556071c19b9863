// Running a dialog on the GUI thread for any thread. The GUI thread runs it
// at once. Another thread hands it over and polls every 100 ms until it is
// over: to the GUI thread's event loop, or, while the GUI thread waits for
// a batch of the worker pool, to that waiting loop, which serves it. The
// caller holds no lock that the GUI thread or the pool's waiting loop
// needs (critical section 3 above all) while it waits.
#pragma once

#include <functional>

// True on the thread that shows dialogs: the kit's GUI thread while an
// application runs, else the program's main thread.
bool IsDialogThread();
// Runs `show` on the GUI thread and gives its answer. Without a running
// application nothing can be shown, and `show` runs on the calling thread.
int RunOnDialogThread(const std::function<int()>& show);
