// Serial ports: what the Windows communications calls did, on termios.
// A port is a terminal device opened for reading and writing, never as the
// process's controlling terminal, for this process alone (TIOCEXCL and an
// flock on the device), and read without blocking: the program polls it
// on a timer. The ports COM1 to COM4 are the devices /dev/ttyS0 to
// /dev/ttyS3 unless the environment names another device for one of them
// (ZLX_COM1 to ZLX_COM4, e.g. ZLX_COM3=/dev/ttyUSB0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct termios;

namespace os {

// The device of port number `port` (0 for COM1 .. 3 for COM4); empty for
// a number outside 0..3.
std::string SerialDevicePath(int port);

// The line settings of a port.
struct SerialLine {
    int Baud = 9600;
    char Parity = 'N'; // 'N' none, 'E' even, 'O' odd
    int DataBits = 8;  // 7 or 8
    int StopBits = 1;  // 1 or 2
};

// Reads a device-control text in the Windows form "COMn:baud,parity,data,
// stop" (the "COMn:" part optional, blanks allowed after commas) into
// `line`. False, with `line` unchanged, for a text of another form, a
// baud rate termios does not offer, a parity other than N, E or O (either
// case), data bits other than 7 or 8 or stop bits other than 1 or 2.
bool BuildSerialLine(std::string_view text, SerialLine& line);

class SerialPort {
public:
    SerialPort();
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the terminal device `path` for this process alone. 0, or an
    // errno value: EBUSY when someone else holds the port, ENOTTY for a
    // file that is no terminal. A port already open here is closed first.
    [[nodiscard]] int Open(const std::string& path);
    // Gives the port up; 0 or an errno value (the port counts as closed).
    int Close();
    bool IsOpen() const { return mFd >= 0; }

    // Reads the port's current settings; 0 or an errno value.
    [[nodiscard]] int ReadState();
    // Sets the port to `line` in raw mode (no echo, no translation of
    // carriage returns, no flow control, the modem lines ignored) on the
    // settings last read; 0 or an errno value, EINVAL when the device did
    // not take the speed or the stop bits.
    [[nodiscard]] int SetLine(const SerialLine& line);
    // Discards what was received and not read and what was written and
    // not sent; 0 or an errno value.
    int Purge();

    // Bytes received and waiting to be read, or -1.
    int Waiting() const;
    // Reads up to n waiting bytes without waiting for more; the count
    // read (0 when none waits) or -1.
    int64_t Read(void* buffer, size_t n);
    // Writes n bytes, waiting at most `timeoutMs` in all for the device to
    // take them; the count written (less than n when the time ran out) or
    // -1.
    int64_t Write(const void* buffer, size_t n, int timeoutMs = 1000);
    // Waits until everything written has been sent; 0 or an errno value.
    int Drain();
    // The line's error state: 0 while it works, else an errno value (EIO
    // when the device hung up or reports an error).
    int Errors() const;

private:
    int mFd = -1;
    // The settings last read.
    std::unique_ptr<termios> mState;
};

} // namespace os
