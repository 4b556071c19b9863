// Serial ports on a socat pseudo-terminal pair: the line settings as stty
// reads them back, bytes both ways without blocking, the port held for one
// user, a hang-up seen as an error; and the device-control texts.
#include "platform/os/SerialPort.h"

#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SocatPty.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using zlxtest::ScratchDir;
using zlxtest::SocatPty;

TEST(SerialLineText, ReadsTheWindowsFormAndRefusesWhatNoPortTakes)
{
    struct Case {
        const char* Text;
        bool Ok;
        int Baud;
        char Parity;
        int Data;
        int Stop;
    };
    const Case cases[] = {
        {"COM3:600,N,7,2", true, 600, 'N', 7, 2},
        {"com1:9600, e, 8, 1", true, 9600, 'E', 8, 1},
        {"110,o,7,1", true, 110, 'O', 7, 1},
        {"COM3:601,N,7,2", false, 0, 0, 0, 0},   // no such rate
        {"COM3:600,X,7,2", false, 0, 0, 0, 0},   // parity
        {"COM3:600,N,6,2", false, 0, 0, 0, 0},   // data bits
        {"COM3:600,N,7,3", false, 0, 0, 0, 0},   // stop bits
        {"COM3:600,N,7", false, 0, 0, 0, 0},     // too few
        {"COM3:600,N,7,2,1", false, 0, 0, 0, 0}, // too many
        {"LPT1:600,N,7,2", false, 0, 0, 0, 0},   // not a port name
        {"COM3:600,NN,7,2", false, 0, 0, 0, 0},
        {"COM3:-600,N,7,2", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        os::SerialLine line;
        line.Baud = 4711;
        EXPECT_EQ(c.Ok, os::BuildSerialLine(c.Text, line)) << c.Text;
        if (!c.Ok) {
            EXPECT_EQ(4711, line.Baud) << c.Text;
            continue;
        }
        EXPECT_EQ(c.Baud, line.Baud) << c.Text;
        EXPECT_EQ(c.Parity, line.Parity) << c.Text;
        EXPECT_EQ(c.Data, line.DataBits) << c.Text;
        EXPECT_EQ(c.Stop, line.StopBits) << c.Text;
    }
}

TEST(SerialDevicePath, PortsMapToTheSerialDevicesUnlessTheEnvironmentNamesOne)
{
    const char* saved = std::getenv("ZLX_COM3");
    const std::string keep = saved ? saved : "";
    ::unsetenv("ZLX_COM3");
    EXPECT_EQ("/dev/ttyS0", os::SerialDevicePath(0));
    EXPECT_EQ("/dev/ttyS2", os::SerialDevicePath(2));
    EXPECT_EQ("", os::SerialDevicePath(4));
    EXPECT_EQ("", os::SerialDevicePath(-1));
    ::setenv("ZLX_COM3", "/dev/ttyUSB0", 1);
    EXPECT_EQ("/dev/ttyUSB0", os::SerialDevicePath(2));
    EXPECT_EQ("/dev/ttyS1", os::SerialDevicePath(1));
    if (saved)
        ::setenv("ZLX_COM3", keep.c_str(), 1);
    else
        ::unsetenv("ZLX_COM3");
}

class SerialPortPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZLX_REQUIRE_ORACLE("socat");
        ASSERT_TRUE(mPty.Ready()) << "socat made no terminal pair";
    }

    ScratchDir mDir;
    SocatPty mPty{mDir.path()};
};

TEST_F(SerialPortPty, LineSettingsReadBackThroughStty)
{
    ZLX_REQUIRE_ORACLE("stty");
    os::SerialPort port;
    ASSERT_EQ(0, port.Open(mPty.End()));
    ASSERT_EQ(0, port.ReadState());
    os::SerialLine line;
    ASSERT_TRUE(os::BuildSerialLine("COM3:600,E,7,2", line));
    ASSERT_EQ(0, port.SetLine(line));
    // The terminal keeps its settings while socat holds it: stty reads
    // them once the port is free again.
    ASSERT_EQ(0, port.Close());
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({"stty", "-F", mPty.End().string(), "-a"}, out)) << out;
    EXPECT_NE(out.find("speed 600 baud"), std::string::npos) << out;
    // A pseudo-terminal keeps eight bits without parity whatever it is
    // told; the rest holds as set.
    for (const char* flag : {" cstopb", " -echo ", " -icanon", " -icrnl", " -ixon", " clocal", " -crtscts"})
        EXPECT_NE(out.find(flag), std::string::npos) << flag << "\n" << out;

    ASSERT_TRUE(os::BuildSerialLine("COM3:9600,N,8,1", line));
    ASSERT_EQ(0, port.Open(mPty.End()));
    ASSERT_EQ(0, port.ReadState());
    ASSERT_EQ(0, port.SetLine(line));
    ASSERT_EQ(0, port.Close());
    ASSERT_EQ(0, zlxtest::RunCapture({"stty", "-F", mPty.End().string(), "-a"}, out)) << out;
    EXPECT_NE(out.find("speed 9600 baud"), std::string::npos) << out;
    for (const char* flag : {" cs8", " -cstopb", "-parenb ", " -inpck", " -ignpar"})
        EXPECT_NE(out.find(flag), std::string::npos) << flag << "\n" << out;
}

TEST_F(SerialPortPty, BytesPassBothWaysAndReadsNeverWait)
{
    os::SerialPort port;
    ASSERT_EQ(0, port.Open(mPty.End()));
    ASSERT_EQ(0, port.ReadState());
    ASSERT_EQ(0, port.SetLine(os::SerialLine{600, 'N', 7, 2}));
    char buf[64];
    EXPECT_EQ(0, port.Read(buf, sizeof buf)); // nothing sent yet: no wait
    EXPECT_EQ(0, port.Waiting());

    ASSERT_TRUE(mPty.Send("1200,3400,1\r\n"));
    std::string got;
    for (int i = 0; i < 200 && got.size() < 13; ++i) {
        const int64_t n = port.Read(buf, sizeof buf);
        ASSERT_GE(n, 0);
        got.append(buf, size_t(n));
        if (got.size() < 13)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ("1200,3400,1\r\n", got); // raw: the carriage return stays

    const std::string text = "Punkt A\n";
    EXPECT_EQ(int64_t(text.size() + 1), port.Write(text.c_str(), text.size() + 1));
    EXPECT_EQ(0, port.Drain());
    EXPECT_EQ(std::string(text.c_str(), text.size() + 1), mPty.Receive(text.size() + 1, 2000));
    EXPECT_EQ(0, port.Errors());

    // Purge drops what arrived and was not read.
    ASSERT_TRUE(mPty.Send("stale\r"));
    for (int i = 0; i < 200 && port.Waiting() < 6; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(6, port.Waiting());
    EXPECT_EQ(0, port.Purge());
    EXPECT_EQ(0, port.Waiting());
}

TEST_F(SerialPortPty, APortServesOneUserAndAHangUpIsAnError)
{
    os::SerialPort first;
    ASSERT_EQ(0, first.Open(mPty.End()));
    os::SerialPort second;
    EXPECT_EQ(EBUSY, second.Open(mPty.End()));
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(0, first.Close());
    EXPECT_EQ(0, second.Open(mPty.End())); // free again once closed
    EXPECT_EQ(0, second.Errors());
    // Set up again as it was: nothing changes, and that is no failure.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(0, second.ReadState());
        EXPECT_EQ(0, second.SetLine(os::SerialLine{600, 'N', 7, 2})) << i;
    }

    mPty.Stop();
    int error = 0;
    for (int i = 0; i < 200 && !error; ++i) {
        error = second.Errors();
        if (!error)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(EIO, error);
}

TEST(SerialPort, OnlyATerminalOpens)
{
    ScratchDir dir;
    os::SerialPort port;
    EXPECT_EQ(ENOENT, port.Open((dir / "missing").string()));
    EXPECT_EQ(ENOTTY, port.Open(dir.write("plain", "x").string()));
    EXPECT_FALSE(port.IsOpen());
    char c;
    EXPECT_EQ(-1, port.Read(&c, 1));
    EXPECT_EQ(-1, port.Write("x", 1));
    EXPECT_EQ(EBADF, port.ReadState());
    EXPECT_EQ(EBADF, port.Errors());
}

} // namespace
