// One python3 process kept for the whole test program. Starting python3 and
// importing GDAL or dbfread costs far more than the small script a test
// runs, so the scripts are sent to this worker instead: each runs in fresh
// globals with its own sys.argv, and its standard output and exit status
// come back exactly as a separate process would give them.
#pragma once

#include "tests/support/Oracle.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

extern char** environ;

namespace zlxtest {

class PythonWorker {
public:
    PythonWorker(const PythonWorker&) = delete;
    PythonWorker& operator=(const PythonWorker&) = delete;
    ~PythonWorker() { Stop(); }

    static PythonWorker& Shared()
    {
        static PythonWorker worker;
        return worker;
    }

    // Runs argv as RunCapture would: argv is {kPython, "-c", script, args...}.
    // Any other command line is run as its own process.
    static int Run(const std::vector<std::string>& Argv, std::string& Out)
    {
        if (Argv.size() < 3 || Argv[0] != kPython || Argv[1] != "-c")
            return RunCapture(Argv, Out);
        return Shared().Exec(Argv, Out);
    }

private:
    PythonWorker() = default;

    // Requests are the number of strings, then each as its length and bytes;
    // the answer is "status length" and the captured output.
    static constexpr const char* kLoop = R"(
import io, os, sys, traceback
inp, outp = os.fdopen(3, 'rb'), os.fdopen(os.dup(3), 'wb')
def text():
    return inp.read(int(inp.readline())).decode('utf-8', 'surrogateescape')
while True:
    head = inp.readline()
    if not head:
        break
    args = [text() for _ in range(int(head))]
    buf, kept, status = io.StringIO(), sys.stdout, 0
    sys.stdout, sys.argv = buf, ['-c'] + args[1:]
    try:
        exec(compile(args[0], '<string>', 'exec'), {'__name__': '__main__'})
    except SystemExit as e:
        status = e.code if isinstance(e.code, int) else (0 if e.code is None else 1)
    except BaseException:
        traceback.print_exc(file=buf)
        status = 1
    finally:
        sys.stdout = kept
    data = buf.getvalue().encode('utf-8', 'surrogateescape')
    outp.write(b'%d %d\n' % (status, len(data)))
    outp.write(data)
    outp.flush()
)";

    bool Start()
    {
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The scripts talk on descriptor 3; what a library prints itself on
        // standard output goes where the test's own output goes.
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        std::vector<char*> args = {const_cast<char*>(kPython), const_cast<char*>("-c"), const_cast<char*>(kLoop),
                                   nullptr};
        const int rc = posix_spawn(&mPid, kPython, &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            mPid = -1;
            return false;
        }
        mFd = fds[0];
        return true;
    }

    void Stop()
    {
        if (mFd >= 0)
            close(mFd);
        if (mPid > 0)
            waitpid(mPid, nullptr, 0);
        mFd = -1;
        mPid = -1;
    }

    bool Send(const std::string& Data)
    {
        for (size_t done = 0; done < Data.size();) {
            const ssize_t n = send(mFd, Data.data() + done, Data.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }

    // Reads up to and including the next newline.
    bool ReadLine(std::string& Line)
    {
        Line.clear();
        char c = 0;
        while (read(mFd, &c, 1) == 1) {
            if (c == '\n')
                return true;
            Line += c;
        }
        return false;
    }

    bool ReadBytes(size_t Count, std::string& Out)
    {
        std::array<char, 4096> buf;
        while (Count > 0) {
            const ssize_t n = read(mFd, buf.data(), std::min(buf.size(), Count));
            if (n <= 0)
                return false;
            Out.append(buf.data(), size_t(n));
            Count -= size_t(n);
        }
        return true;
    }

    int Exec(const std::vector<std::string>& Argv, std::string& Out)
    {
        Out.clear();
        if (mFd < 0 && !Start())
            return -1;
        std::string request = std::to_string(Argv.size() - 2) + "\n";
        for (size_t i = 2; i < Argv.size(); ++i)
            request += std::to_string(Argv[i].size()) + "\n" + Argv[i];
        std::string head;
        if (!Send(request) || !ReadLine(head)) {
            Stop(); // a dead worker is started again for the next script
            return -1;
        }
        const size_t gap = head.find(' ');
        if (gap == std::string::npos || !ReadBytes(std::stoul(head.substr(gap + 1)), Out)) {
            Stop();
            return -1;
        }
        return std::stoi(head.substr(0, gap));
    }

    int mFd = -1;
    pid_t mPid = -1;
};

} // namespace zlxtest
