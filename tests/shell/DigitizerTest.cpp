// The digitizer tablet on a socat pseudo-terminal pair standing in for the
// serial cable: tablet strings become world points through the
// calibration, bad strings and a hung-up line stop the digitizer, the
// display gets its fixed-width lines, the reference-point dialog takes
// points and times out; and the calibration from three reference points.
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/Digitizer.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/base/ApplData.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"
#include "tests/support/SocatPty.h"
#include "platform/kit/App.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Reference points: A above O, B right of it, 4000 and 5000 tablet units
// long, and world points 400 m up and 500 m right of (2000, 7000).
void SetReferencePoints()
{
    gDigiData.x0 = 1000.0f, gDigiData.y0 = 5000.0f;
    gDigiData.x1 = 1000.0f, gDigiData.y1 = 1000.0f;
    gDigiData.x2 = 6000.0f, gDigiData.y2 = 1000.0f;
    gDigiData.x0Wrld = 2000.0, gDigiData.y0Wrld = 7400.0;
    gDigiData.x1Wrld = 2000.0, gDigiData.y1Wrld = 7000.0;
    gDigiData.x2Wrld = 2500.0, gDigiData.y2Wrld = 7000.0;
}

class DigitizerTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        OpenTraceFile();
        mSavedOptn = gOptnDigi;
        mSavedData = gDigiData;
        const char* com = std::getenv("ZLX_COM3");
        mHadCom = com != nullptr;
        mSavedCom = com ? com : "";
        gOptnDigi = OptnDigi{};
        gDigiData = DigiData{};
        gOptnDigi.Port = 2;
        gOptnDigi.Baud = 1200;
        gOptnDigi.Timeout = 1;
    }
    void TearDown() override
    {
        DigiStop();
        gOptnDigi = mSavedOptn;
        gDigiData = mSavedData;
        gDigiInput = 0;
        if (mHadCom)
            ::setenv("ZLX_COM3", mSavedCom.c_str(), 1);
        else
            ::unsetenv("ZLX_COM3");
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    // A tablet on COM3; false (with the test skipped or failed) when socat
    // cannot make one.
    bool ConnectTablet()
    {
        if (!zlxtest::HaveProgram("socat")) {
            if (zlxtest::InCI())
                ADD_FAILURE() << "outside check socat is missing; run scripts/setup";
            return false;
        }
        mPty = std::make_unique<zlxtest::SocatPty>(mScratch.path());
        if (!mPty->Ready()) {
            ADD_FAILURE() << "socat made no terminal pair";
            return false;
        }
        ::setenv("ZLX_COM3", mPty->End().c_str(), 1);
        return true;
    }

    // The tablet sends bytes; returns once they wait in the port.
    void Tablet(const std::string& bytes)
    {
        const int before = gDigiPort.Waiting();
        ASSERT_TRUE(mPty->Send(bytes));
        for (int i = 0; i < 400 && gDigiPort.Waiting() < before + int(bytes.size()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_GE(gDigiPort.Waiting(), before + int(bytes.size()));
    }

    // Whether the message of text textNo, formatted with the arguments,
    // was shown.
    bool Said(int textNo, ...)
    {
        char text[1024];
        va_list args;
        va_start(args, textNo);
        std::vsnprintf(text, sizeof text, GetStr1(textNo), args);
        va_end(args);
        return TraceText().find(text) != std::string::npos;
    }

    void OpenCalibrated()
    {
        ASSERT_EQ(0, DigiOpen());
        SetReferencePoints();
        CalibrateDigitizer();
        ASSERT_EQ(1, gOptnDigi.Active);
    }

    std::unique_ptr<zlxtest::SocatPty> mPty;
    OptnDigi mSavedOptn;
    DigiData mSavedData;
    bool mHadCom = false;
    std::string mSavedCom;
};

TEST_F(DigitizerTest, TabletStringsBecomeWorldPointsThroughTheCalibration)
{
    if (!ConnectTablet())
        GTEST_SKIP() << "socat is not installed";
    std::snprintf(gOptnDigi.InitString, sizeof gOptnDigi.InitString, "%s", "IN;");
    OpenCalibrated();
    // The start string goes out with its terminating zero.
    EXPECT_EQ(std::string("IN;\0", 4), mPty->Receive(4, 2000));
    EXPECT_NE(TraceText().find("\x99" "ffne Schnittstelle: \"COM3\""), std::string::npos);

    CWorldPoint p;
    Tablet("1200,3400,1\r");
    ASSERT_EQ(1, DigiConvert(p));
    EXPECT_DOUBLE_EQ(2000.0 + 200 * 0.1, p.x);
    EXPECT_DOUBLE_EQ(7000.0 + 2400 * 0.1, p.y);
    EXPECT_EQ(1, gDigiInput);
    EXPECT_FLOAT_EQ(1200.0f, gDigiData.xRaw);
    EXPECT_FLOAT_EQ(3400.0f, gDigiData.yRaw);

    // A line feed is ignored; a string in two parts waits for its end; what
    // follows a carriage return waits for the next call.
    Tablet("\n6000 1000");
    EXPECT_EQ(0, DigiConvert(p));
    Tablet(" 2 7\r\n1000,5000,3\r");
    ASSERT_EQ(1, DigiConvert(p));
    EXPECT_DOUBLE_EQ(2500.0, p.x);
    EXPECT_DOUBLE_EQ(7000.0, p.y);
    EXPECT_EQ(2, gDigiInput);
    ASSERT_EQ(1, DigiConvert(p));
    EXPECT_DOUBLE_EQ(2000.0, p.x);
    EXPECT_DOUBLE_EQ(7400.0, p.y);
    EXPECT_EQ(3, gDigiInput);
    EXPECT_EQ(0, DigiConvert(p));
    EXPECT_EQ(1, gOptnDigi.Active);
}

TEST_F(DigitizerTest, BadStringsStopTheDigitizer)
{
    if (!ConnectTablet())
        GTEST_SKIP() << "socat is not installed";
    struct Case {
        const char* Bytes;
        int Result;
        int TextNo;
        const char* Shown;
    };
    const std::string tooLong(251, '7');
    const Case cases[] = {
        {"1200,3400\r", 0, 1325, "1200 3400"},
        {"1200,x,1\r", 0, 1325, "1200 x 1"},
        // Beyond the 32-bit range a number is no number.
        {"99999999999,3400,1\r", 0, 1325, "99999999999 3400 1"},
        {"1200,-2147483649,1\r", 0, 1325, "1200 -2147483649 1"},
        {tooLong.c_str(), -1, 1326, "7777777777777777777777777777777777777777777777777777777"},
    };
    for (const Case& c : cases) {
        OpenCalibrated();
        Tablet(c.Bytes);
        CWorldPoint p;
        EXPECT_EQ(c.Result, DigiConvert(p)) << c.Bytes;
        EXPECT_TRUE(Said(c.TextNo, c.Shown)) << c.Bytes;
        EXPECT_EQ(0, gOptnDigi.Active) << c.Bytes;
        EXPECT_FALSE(gDigiPort.IsOpen()) << c.Bytes;
        EXPECT_TRUE(gDigiString.empty()) << c.Bytes;
    }
    // The largest numbers still fit.
    OpenCalibrated();
    Tablet("2147483647 -2147483648 +4\r");
    CWorldPoint p;
    EXPECT_EQ(1, DigiConvert(p));
    EXPECT_EQ(4, gDigiInput);
}

TEST_F(DigitizerTest, AHungUpLineIsASerialErrorThatStopsTheDigitizer)
{
    if (!ConnectTablet())
        GTEST_SKIP() << "socat is not installed";
    OpenCalibrated();
    mPty->Stop();
    CWorldPoint p;
    int result = 0;
    for (int i = 0; i < 200 && gOptnDigi.Active; ++i) {
        result = DigiConvert(p);
        if (gOptnDigi.Active)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(-1, result);
    EXPECT_TRUE(Said(1324, 5)); // EIO
    EXPECT_FALSE(gDigiPort.IsOpen());
}

TEST_F(DigitizerTest, SettingsOutsideTheListsAndAMissingPortAreRefused)
{
    struct Case {
        int Port, Baud;
        const char* Pari;
        int Data, Stop, TextNo;
    };
    const Case cases[] = {
        {4, 600, "N", 7, 2, 1706}, {-1, 600, "N", 7, 2, 1706}, {2, 601, "N", 7, 2, 1253},
        {2, 19200, "N", 7, 2, 1253}, {2, 600, "X", 7, 2, 1253}, {2, 600, "n", 7, 2, 1253},
        {2, 600, "NE", 7, 2, 1253}, {2, 600, "N", 6, 2, 1253}, {2, 600, "N", 7, 3, 1253},
    };
    for (const Case& c : cases) {
        gOptnDigi.Port = c.Port, gOptnDigi.Baud = c.Baud, gOptnDigi.Data = c.Data, gOptnDigi.Stop = c.Stop;
        std::snprintf(gOptnDigi.Pari, sizeof gOptnDigi.Pari, "%s", c.Pari);
        gOptnDigi.Active = 1;
        EXPECT_EQ(-1, DigiOpen()) << c.Port << " " << c.Baud << " " << c.Pari;
        EXPECT_EQ(0, gOptnDigi.Active);
        EXPECT_TRUE(Said(c.TextNo)) << c.TextNo;
    }
    gOptnDigi = OptnDigi{};
    const std::string missing = (mScratch.path() / "no-tty").string();
    ::setenv("ZLX_COM3", missing.c_str(), 1);
    EXPECT_EQ(-1, DigiOpen());
    EXPECT_TRUE(Said(1319, ("COM3 (" + missing + ")").c_str(), 2)); // ENOENT
    // A file that is no terminal is no port either.
    const std::string plain = mScratch.write("plain", "x").string();
    ::setenv("ZLX_COM3", plain.c_str(), 1);
    EXPECT_EQ(-1, DigiOpen());
    EXPECT_TRUE(Said(1319, ("COM3 (" + plain + ")").c_str(), 25)); // ENOTTY
    EXPECT_FALSE(gDigiPort.IsOpen());
}

TEST_F(DigitizerTest, TheDisplayGetsThirtyEightCharactersAndALineEnd)
{
    if (!ConnectTablet())
        GTEST_SKIP() << "socat is not installed";
    OpenCalibrated();
    EXPECT_EQ(std::string(1, '\0'), mPty->Receive(1, 2000)); // the empty start string
    DigiSend("not shown while the display is off");
    EXPECT_EQ("", mPty->Receive(1, 100));

    gOptnDigi.Display = 1;
    DigiSend("Knoten eingeben");
    EXPECT_EQ("Knoten eingeben" + std::string(23, ' ') + "\n", mPty->Receive(39, 2000));
    DigiSend("Ein Text, der laenger ist als die Anzeige des Digitizers");
    EXPECT_EQ("Ein Text, der laenger ist als die Anze\n", mPty->Receive(39, 2000));
    // Messages reach the display while a point comes from the tablet.
    gDigiInput = 1;
    MessageDlog("%s", "Meldung");
    EXPECT_EQ("Meldung" + std::string(31, ' ') + "\n", mPty->Receive(39, 2000));
}

TEST_F(DigitizerTest, ReferencePointsAreTakenFromTheTabletAndCalibrate)
{
    if (!ConnectTablet())
        GTEST_SKIP() << "socat is not installed";
    gOptnDigi.Display = 1;
    OpenCalibrated();
    EXPECT_EQ(std::string(1, '\0'), mPty->Receive(1, 2000)); // the empty start string
    // The tablet is on: new points A, O and B, each after its prompt.
    Tablet("100,4100,1\r100,100,1\r5100,100,1\r");
    DigiCalibrateCmd();
    EXPECT_EQ(1, gOptnDigi.Active);
    EXPECT_FLOAT_EQ(100.0f, gDigiData.x0);
    EXPECT_FLOAT_EQ(4100.0f, gDigiData.y0);
    EXPECT_FLOAT_EQ(100.0f, gDigiData.x1);
    EXPECT_FLOAT_EQ(100.0f, gDigiData.y1);
    EXPECT_FLOAT_EQ(5100.0f, gDigiData.x2);
    EXPECT_FLOAT_EQ(100.0f, gDigiData.y2);
    EXPECT_DOUBLE_EQ(0.1, gDigiData.ScaleX);
    EXPECT_DOUBLE_EQ(0.1, gDigiData.ScaleY);
    const std::string sent = mPty->Receive(3 * 39, 2000);
    EXPECT_EQ(0u, sent.find("Punkt " + std::string(GetStr1(2790))));
    EXPECT_NE(sent.find("Punkt " + std::string(GetStr1(2792))), std::string::npos);

    // Nothing comes: the wait runs out, the question to wait longer is
    // asked (and answered yes without a user), and the dialog ends.
    float x = -1.0f, y = -1.0f;
    EXPECT_EQ(-1, DigiAskPoint(x, y, "A"));
    EXPECT_EQ(-1.0f, x);
    EXPECT_NE(TraceText().find("Timeout: "), std::string::npos);
    EXPECT_NE(TraceText().find(GetStr1(1271)), std::string::npos);
    EXPECT_FALSE(DigiPointDlogOpen());
}

TEST_F(DigitizerTest, TheSwitchCalibratesWithTheSavedPointsAndSwitchesOff)
{
    if (!ConnectTablet())
        GTEST_SKIP() << "socat is not installed";
    SetReferencePoints();
    DigiToggle();
    EXPECT_EQ(1, gOptnDigi.Active);
    EXPECT_TRUE(gDigiPort.IsOpen());
    EXPECT_TRUE(Said(2789));
    EXPECT_DOUBLE_EQ(0.1, gDigiData.ScaleX);
    DigiToggle();
    EXPECT_EQ(0, gOptnDigi.Active);
    EXPECT_FALSE(gDigiPort.IsOpen());
    // Switched on while an input mode waits for points, the tablet is
    // polled at once.
    const int mode = gModes.CurOpMode;
    gModes.CurOpMode = 5;
    DigiToggle();
    const long timer = gApplState.SpareTimerId;
    DigiFollowOpMode(0);
    gModes.CurOpMode = mode;
    EXPECT_EQ(1, gOptnDigi.Active);
    EXPECT_NE(-1, timer);
    EXPECT_EQ(-1, gApplState.SpareTimerId);
    DigiToggle();
    // Saved points that do not calibrate leave the tablet off and its port
    // free.
    gDigiData.x2 = gDigiData.x1 + 99.0f;
    DigiToggle();
    EXPECT_EQ(0, gOptnDigi.Active);
    EXPECT_TRUE(Said(1711));
    EXPECT_FALSE(gDigiPort.IsOpen());
}

// The current interaction mode gets the point as a click of the tablet's
// button.
class ClickRecorder : public COpMode {
public:
    ClickRecorder() : COpMode(0, 0, 0, 0, 0, 0, 0, 0) {}
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override
    {
        Pnt = pnt;
        Button = ev->v.mouse.button;
        ++Downs;
        return 0;
    }
    int MouseUp(const CWorldPoint&, EVENT*) override
    {
        ++Ups;
        return 0;
    }
    CWorldPoint Pnt;
    int Button = -1;
    int Downs = 0;
    int Ups = 0;
};

TEST_F(DigitizerTest, APolledPointIsAClickOfTheCurrentMode)
{
    if (!ConnectTablet())
        GTEST_SKIP() << "socat is not installed";
    OpenCalibrated();
    ClickRecorder mode;
    COpMode* saved = gModes.CurMode;
    gModes.CurMode = &mode;
    Tablet("6000,5000,1\r");
    DigiTimerPoll();
    gModes.CurMode = saved;
    EXPECT_EQ(1, mode.Downs);
    EXPECT_EQ(1, mode.Ups);
    EXPECT_EQ(0, mode.Button); // button code 1: the first button
    EXPECT_DOUBLE_EQ(2500.0, mode.Pnt.x);
    EXPECT_DOUBLE_EQ(7400.0, mode.Pnt.y);
    EXPECT_EQ(0, gDigiInput);
    EXPECT_NE(TraceText().find("Adding Element; x = 2500.000000, y = 7400.000000, gOptnDigi.Input = 1"),
              std::string::npos);
}

struct CalibrationCase {
    const char* Name;
    float Ax, Ay, Ox, Oy, Bx, By;
    int TextNo; // shown, 0 for none
    int Active;
};

class CalibrationTest : public DigitizerTest {};

TEST_F(CalibrationTest, LegsAreCheckedAndGiveTheScales)
{
    const CalibrationCase cases[] = {
        {"square", 1000, 5000, 1000, 1000, 6000, 1000, 0, 1},
        {"x leg of 99", 1000, 5000, 1000, 1000, 1099, 1000, 1711, 0},
        {"y leg of 79", 1000, 1079, 1000, 1000, 6000, 1000, 1711, 0},
        {"all in one", 1000, 1000, 1000, 1000, 1000, 1000, 1709, 0},
        {"B above O", 1000, 5000, 1000, 1000, 1000, 6000, 1709, 0},
        {"A right of O", 6000, 1000, 1000, 1000, 6000, 5000, 1709, 0},
        {"A leaning right", 1600, 5000, 1000, 1000, 6000, 1000, 1710, 1},
        {"A leaning left", 400, 5000, 1000, 1000, 6000, 1000, 1710, 1},
    };
    for (const CalibrationCase& c : cases) {
        SetReferencePoints();
        gDigiData.x0 = c.Ax, gDigiData.y0 = c.Ay, gDigiData.x1 = c.Ox, gDigiData.y1 = c.Oy;
        gDigiData.x2 = c.Bx, gDigiData.y2 = c.By;
        const size_t mark = TraceText().size();
        CalibrateDigitizer();
        EXPECT_EQ(c.Active, gOptnDigi.Active) << c.Name;
        const std::string said = TraceText().substr(mark);
        for (int no : {1709, 1710, 1711, 1712, 1713})
            EXPECT_EQ(no == c.TextNo, said.find(GetStr1(no)) != std::string::npos) << c.Name << " " << no;
    }
    // The square: no rotation, each axis its own scale.
    SetReferencePoints();
    CalibrateDigitizer();
    EXPECT_DOUBLE_EQ(0.0, gDigiData.Tan);
    EXPECT_DOUBLE_EQ(1.0, gDigiData.Cos);
    EXPECT_DOUBLE_EQ(0.0, gDigiData.Sin);
    EXPECT_DOUBLE_EQ((2500.0 - 2000.0) / (6000.0 - 1000.0), gDigiData.ScaleX);
    EXPECT_DOUBLE_EQ((7400.0 - 7000.0) / (5000.0 - 1000.0), gDigiData.ScaleY);
}

TEST_F(CalibrationTest, TurnedWorldPointsGiveOneScaleAndTheTurn)
{
    // The world legs turned by 30 degrees about O, 500 m for 5000 units.
    SetReferencePoints();
    const double t = 30.0 * kPi / 180.0;
    gDigiData.x2Wrld = 2000.0 + 500.0 * std::cos(t), gDigiData.y2Wrld = 7000.0 + 500.0 * std::sin(t);
    gDigiData.x0Wrld = 2000.0 - 400.0 * std::sin(t), gDigiData.y0Wrld = 7000.0 + 400.0 * std::cos(t);
    CalibrateDigitizer();
    EXPECT_EQ(1, gOptnDigi.Active);
    EXPECT_NE(TraceText().find(GetStr1(1713)), std::string::npos);
    EXPECT_NEAR(0.1, gDigiData.ScaleX, 1e-12);
    EXPECT_NEAR(0.1, gDigiData.ScaleY, 1e-12);
    // Tablet x runs along the world's 30 degree line.
    EXPECT_NEAR(std::cos(t), gDigiData.Cos, 1e-12);
    EXPECT_NEAR(-std::sin(t), gDigiData.Sin, 1e-12);

    // The leg that gives the scale has no world length: no transformation
    // (a rotation of 0/0 would turn every point into NaN).
    SetReferencePoints();
    gDigiData.x2Wrld = gDigiData.x1Wrld, gDigiData.y2Wrld = gDigiData.y1Wrld;
    gDigiData.x0Wrld = gDigiData.x1Wrld + 100.0;
    CalibrateDigitizer();
    EXPECT_EQ(0, gOptnDigi.Active);
    EXPECT_NE(TraceText().find(GetStr1(1709)), std::string::npos);
    EXPECT_TRUE(std::isfinite(gDigiData.Sin) && std::isfinite(gDigiData.Cos));

    // Axis-parallel world points without width: the scale vanishes, which
    // is only a warning.
    SetReferencePoints();
    gDigiData.x2Wrld = gDigiData.x1Wrld;
    CalibrateDigitizer();
    EXPECT_EQ(1, gOptnDigi.Active);
    EXPECT_NE(TraceText().find(GetStr1(1712)), std::string::npos);
}

} // namespace
