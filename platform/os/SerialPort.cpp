// Serial ports on termios: opening a terminal device for this process
// alone, raw line settings from a device-control text, and reads and
// writes that never block the interface thread for long.
#include "platform/os/SerialPort.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace os {
namespace {

constexpr int kPorts = 4;

struct BaudRate {
    int Rate;
    speed_t Code;
};
constexpr std::array<BaudRate, 13> kBaudRates = {{
    {110, B110},
    {150, B150},
    {300, B300},
    {600, B600},
    {1200, B1200},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
    {230400, B230400},
}};

bool BaudCode(int rate, speed_t& code)
{
    for (const BaudRate& b : kBaudRates)
        if (b.Rate == rate) {
            code = b.Code;
            return true;
        }
    return false;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool WholeNumber(std::string_view s, int& value)
{
    s = Trim(s);
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    return ec == std::errc() && ptr == end && !s.empty();
}

// Drops a leading "COMn:" (any case).
std::string_view WithoutPortName(std::string_view text)
{
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return text;
    const std::string_view name = Trim(text.substr(0, colon));
    if (name.size() < 4 || (name[0] | 0x20) != 'c' || (name[1] | 0x20) != 'o' || (name[2] | 0x20) != 'm')
        return {};
    int n = 0;
    if (!WholeNumber(name.substr(3), n) || n < 1)
        return {};
    return text.substr(colon + 1);
}

void RawMode(termios& t, speed_t baud, const SerialLine& line)
{
    cfmakeraw(&t);
    t.c_iflag |= IGNBRK;
    t.c_iflag &= ~tcflag_t(INPCK | IGNPAR);
    t.c_cflag &= ~tcflag_t(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
    t.c_cflag |= CREAD | CLOCAL | (line.DataBits == 7 ? CS7 : CS8);
    if (line.StopBits == 2)
        t.c_cflag |= CSTOPB;
    if (line.Parity != 'N') {
        // Characters that arrive broken are dropped rather than passed on
        // as zero bytes.
        t.c_cflag |= PARENB | (line.Parity == 'O' ? PARODD : 0);
        t.c_iflag |= INPCK | IGNPAR;
    }
    // Reads return at once with what is there.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, baud);
    cfsetospeed(&t, baud);
}

// Whether the device holds the speed and stop bits asked for: tcsetattr
// succeeds when any one setting was taken. The character size and parity
// are not checked: a pseudo-terminal carries whole bytes and keeps CS8
// without parity whatever it is told.
bool Took(int fd, const termios& want)
{
    termios got{};
    if (::tcgetattr(fd, &got) != 0)
        return false;
    return (got.c_cflag & CSTOPB) == (want.c_cflag & CSTOPB) && cfgetospeed(&got) == cfgetospeed(&want) &&
           cfgetispeed(&got) == cfgetispeed(&want);
}

} // namespace

std::string SerialDevicePath(int port)
{
    if (port < 0 || port >= kPorts)
        return {};
    const std::string var = "ZLX_COM" + std::to_string(port + 1);
    if (const char* set = std::getenv(var.c_str()); set && *set)
        return set;
    return "/dev/ttyS" + std::to_string(port);
}

bool BuildSerialLine(std::string_view text, SerialLine& line)
{
    std::string_view rest = WithoutPortName(text);
    std::array<std::string_view, 4> part;
    size_t n = 0;
    for (bool more = !rest.empty(); more; ++n) {
        const size_t comma = rest.find(',');
        if (n == part.size())
            return false;
        part[n] = Trim(rest.substr(0, comma));
        more = comma != std::string_view::npos;
        rest.remove_prefix(more ? comma + 1 : rest.size());
    }
    SerialLine parsed;
    speed_t code = 0;
    if (n != 4 || !WholeNumber(part[0], parsed.Baud) || !BaudCode(parsed.Baud, code) || part[1].size() != 1 ||
        !WholeNumber(part[2], parsed.DataBits) || !WholeNumber(part[3], parsed.StopBits))
        return false;
    parsed.Parity = char(part[1][0] & ~0x20);
    if ((parsed.Parity != 'N' && parsed.Parity != 'E' && parsed.Parity != 'O') ||
        (parsed.DataBits != 7 && parsed.DataBits != 8) || (parsed.StopBits != 1 && parsed.StopBits != 2))
        return false;
    line = parsed;
    return true;
}

SerialPort::SerialPort() = default;

SerialPort::~SerialPort()
{
    (void)Close();
}

int SerialPort::Open(const std::string& path)
{
    (void)Close();
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    if (!::isatty(fd))
        error = ENOTTY;
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = errno == EWOULDBLOCK ? EBUSY : errno;
    else if (::ioctl(fd, TIOCEXCL) != 0)
        error = errno;
    if (error) {
        ::close(fd);
        return error;
    }
    mFd = fd;
    return 0;
}

int SerialPort::Close()
{
    mState.reset();
    if (mFd < 0)
        return 0;
    (void)::ioctl(mFd, TIOCNXCL);
    const int result = ::close(mFd) == 0 ? 0 : errno;
    mFd = -1;
    return result;
}

int SerialPort::ReadState()
{
    if (mFd < 0)
        return EBADF;
    auto state = std::make_unique<termios>();
    if (::tcgetattr(mFd, state.get()) != 0)
        return errno;
    mState = std::move(state);
    return 0;
}

int SerialPort::SetLine(const SerialLine& line)
{
    if (mFd < 0)
        return EBADF;
    speed_t code = 0;
    if (!mState || !BaudCode(line.Baud, code))
        return EINVAL;
    termios want = *mState;
    RawMode(want, code, line);
    // A pseudo-terminal refuses a character size other than CS8 with
    // EINVAL once nothing else changes; what counts is what it took.
    if (::tcsetattr(mFd, TCSANOW, &want) != 0 && errno != EINVAL)
        return errno;
    if (!Took(mFd, want))
        return EINVAL;
    *mState = want;
    return 0;
}

int SerialPort::Purge()
{
    if (mFd < 0)
        return EBADF;
    return ::tcflush(mFd, TCIOFLUSH) == 0 ? 0 : errno;
}

int SerialPort::Waiting() const
{
    int count = 0;
    if (mFd < 0 || ::ioctl(mFd, FIONREAD, &count) != 0)
        return -1;
    return count;
}

int64_t SerialPort::Read(void* buffer, size_t n)
{
    if (mFd < 0)
        return -1;
    const ssize_t got = ::read(mFd, buffer, n);
    if (got >= 0)
        return got;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

int64_t SerialPort::Write(const void* buffer, size_t n, int timeoutMs)
{
    if (mFd < 0)
        return -1;
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    size_t done = 0;
    while (done < n) {
        const ssize_t put = ::write(mFd, bytes + done, n - done);
        if (put > 0) {
            done += size_t(put);
            continue;
        }
        if (put < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return done ? int64_t(done) : -1;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{mFd, POLLOUT, 0};
        (void)::poll(&p, 1, int(left));
    }
    return int64_t(done);
}

int SerialPort::Drain()
{
    if (mFd < 0)
        return EBADF;
    return ::tcdrain(mFd) == 0 ? 0 : errno;
}

int SerialPort::Errors() const
{
    if (mFd < 0)
        return EBADF;
    pollfd p{mFd, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0)
        return errno == EINTR ? 0 : errno;
    return (p.revents & (POLLERR | POLLHUP | POLLNVAL)) ? EIO : 0;
}

} // namespace os
