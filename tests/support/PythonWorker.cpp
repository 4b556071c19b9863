#include "tests/support/PythonWorker.h"

#include "tests/support/Oracle.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>

extern char** environ;

namespace zlxtest {
namespace {

// The worker's loop. A request is the number of strings, then each as its
// length and bytes: the current directory, the environment (entries joined
// by NUL), the warning options (joined by NUL), the script and its
// arguments. The answer is "status length" and the captured output.
// Everything a script may change for the next one (directory, environment,
// sys.path, sys.argv, streams, warning filters, modules imported from
// outside the installation) is put back after each run.
constexpr const char* kLoop = R"(
import builtins, io, os, sys, traceback, warnings
inp, outp = os.fdopen(3, 'rb'), os.fdopen(os.dup(3), 'wb')
installed = tuple(p.rstrip('/') + '/' for p in {sys.prefix, sys.base_prefix, sys.exec_prefix})

class Capture(io.BytesIO):
    kept = b''
    def close(self):
        if not self.closed:
            self.kept = self.getvalue()
        super().close()
    def data(self):
        return self.kept if self.closed else self.getvalue()

def text():
    return os.fsdecode(inp.read(int(inp.readline())))

def exit_status(e):
    if e.code is None:
        return 0
    if isinstance(e.code, int):
        return e.code & 0xFF
    print(e.code, file=sys.stderr)
    return 1

def drop_new_modules(before):
    for name in [n for n in sys.modules if n not in before]:
        where = getattr(sys.modules[name], '__file__', None)
        if where and not os.path.abspath(where).startswith(installed):
            del sys.modules[name]

def run(cwd, env, wopts, script, args):
    raw = Capture()
    out = io.TextIOWrapper(raw, encoding=sys.__stdout__.encoding, errors=sys.__stdout__.errors,
                           write_through=True)
    try:
        here = os.getcwd()
    except FileNotFoundError:  # the directory of an earlier test is gone
        here = '/'
    kept = (here, dict(os.environ), list(sys.path), list(sys.argv), set(sys.modules),
            sys.stdin, sys.stderr)
    status = 0
    with warnings.catch_warnings():
        try:
            os.chdir(cwd)
            os.environ.clear()
            os.environ.update(e.split('=', 1) for e in env.split('\0') if e.find('=') > 0)
            for w in filter(None, wopts.split('\0')):
                warnings._setoption(w)
            sys.stdout, sys.argv = out, ['-c'] + args
            exec(compile(script, '<string>', 'exec'), {'__name__': '__main__', '__builtins__': builtins})
        except SystemExit as e:
            status = exit_status(e)
        except BaseException as e:
            traceback.print_exception(type(e), e, e.__traceback__.tb_next)
            status = 1
        finally:
            if not out.closed:
                out.flush()
            sys.stdout = sys.__stdout__
            os.chdir(kept[0])
            os.environ.clear()
            os.environ.update(kept[1])
            sys.path[:], sys.argv = kept[2], kept[3]
            drop_new_modules(kept[4])
            sys.stdin, sys.stderr = kept[5], kept[6]
            sys.stderr.flush()
    return status, raw.data()

while True:
    head = inp.readline()
    if not head:
        break
    strings = [text() for _ in range(int(head))]
    status, data = run(strings[0], strings[1], strings[2], strings[3], strings[4:])
    outp.write(b'%d %d\n' % (status, len(data)))
    outp.write(data)
    outp.flush()
)";

bool WorkerWanted()
{
    const char* flag = std::getenv("ZLX_TEST_PYTHON_WORKER");
    return !flag || std::string_view(flag) != "0";
}

// Splits `kPython [-W opt]... -c script args...` into the warning options
// (joined by NUL) and the index of the script; false for any other line.
bool ParseLine(const std::vector<std::string>& argv, std::string& wopts, size_t& script)
{
    if (argv.empty() || argv[0] != kPython)
        return false;
    size_t i = 1;
    for (; i + 1 < argv.size() && argv[i] == "-W"; i += 2)
        wopts += (wopts.empty() ? "" : std::string(1, '\0')) + argv[i + 1];
    if (i + 1 >= argv.size() || argv[i] != "-c")
        return false;
    script = i + 1;
    return true;
}

std::string Field(std::string_view s) { return std::to_string(s.size()) + "\n" + std::string(s); }

class PythonWorker {
public:
    PythonWorker(const PythonWorker&) = delete;
    PythonWorker& operator=(const PythonWorker&) = delete;
    PythonWorker() = default;
    ~PythonWorker() { Stop(); }

    int Exec(const std::string& Request, std::string& Out)
    {
        std::lock_guard lock(mMutex);
        if (!Alive() && !Start())
            return -1;
        std::string head;
        if (!Send(Request) || !ReadLine(head))
            return Fail();
        const size_t gap = head.find(' ');
        if (gap == std::string::npos || !ReadBytes(std::strtoul(head.c_str() + gap + 1, nullptr, 10), Out))
            return Fail();
        return std::atoi(head.c_str());
    }

private:
    // A worker killed or crashed since the last script is reaped here and
    // started again, so only the script that was running when it died fails.
    bool Alive()
    {
        if (mPid <= 0)
            return false;
        if (waitpid(mPid, nullptr, WNOHANG) == 0)
            return true;
        mPid = -1;
        Stop();
        return false;
    }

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
        std::array<char*, 4> args = {const_cast<char*>(kPython), const_cast<char*>("-c"),
                                     const_cast<char*>(kLoop), nullptr};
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

    // Closing the socket ends a healthy worker's loop; a worker that broke
    // the exchange is killed so the next script meets a fresh one.
    void Stop(bool Kill = false)
    {
        if (mFd >= 0)
            close(mFd);
        if (mPid > 0) {
            if (Kill)
                kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
        mFd = -1;
        mPid = -1;
    }

    int Fail()
    {
        Stop(true);
        return -1;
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

    std::mutex mMutex;
    int mFd = -1;
    pid_t mPid = -1;
};

PythonWorker& SharedWorker()
{
    static PythonWorker worker;
    return worker;
}

// The worker belongs to the test program's own process; a forked child (a
// death test) starts its scripts as processes of its own.
const pid_t kOwner = getpid();

} // namespace

bool RunInPythonWorker(const std::vector<std::string>& argv, std::string& out, int& status)
{
    std::string wopts;
    size_t script = 0;
    if (!WorkerWanted() || getpid() != kOwner || !ParseLine(argv, wopts, script))
        return false;
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    if (ec)
        return false;
    std::string env;
    for (char** e = environ; e && *e; ++e)
        env += std::string(*e) + '\0';
    std::string request = std::to_string(argv.size() - script + 3) + "\n";
    request += Field(cwd.string()) + Field(env) + Field(wopts);
    for (size_t i = script; i < argv.size(); ++i)
        request += Field(argv[i]);
    out.clear();
    status = SharedWorker().Exec(request, out);
    return true;
}

} // namespace zlxtest
