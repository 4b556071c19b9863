// The digitizer's serial line: opening and configuring the port from the
// settings, discarding old input, sending texts to the tablet's display
// and switching the digitizer off.
#include "SOURCE/shell/Digitizer.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

os::SerialPort gDigiPort;
std::string gDigiString;

namespace {

constexpr int kTxtBadPort = 1706;
constexpr int kTxtBadSettings = 1253;
constexpr int kTxtNotOpened = 1319;
constexpr int kTxtBadLineText = 1320;
constexpr int kTxtNotConfigured = 1321;
constexpr int kTxtFlushing = 1260;
constexpr int kTxtPortOpen = 1688;
constexpr int kTxtDisplayFailed = 2569;

constexpr int kMaxTaken = 255;
constexpr int kDisplayWidth = 38;
constexpr std::array kBaudRates = {110, 150, 300, 600, 1200, 2400, 4800, 9600};

bool SettingsValid()
{
    const OptnDigi& o = gOptnDigi;
    const bool parity = o.Pari[1] == '\0' && (o.Pari[0] == 'E' || o.Pari[0] == 'O' || o.Pari[0] == 'N');
    return (o.Data == 7 || o.Data == 8) && (o.Stop == 1 || o.Stop == 2) && parity &&
           std::find(kBaudRates.begin(), kBaudRates.end(), o.Baud) != kBaudRates.end();
}

// The port's name as the user knows it, with the device it stands for.
std::string PortLabel(const char* name)
{
    return std::string(name) + " (" + os::SerialDevicePath(gOptnDigi.Port) + ")";
}

// Reads the port's state, builds the line from the device-control text
// and sets it; 0, or the failure's text number with its error value.
int ConfigurePort(const char* name, int& error)
{
    char control[64];
    std::snprintf(control, sizeof control, "%s:%d,%c,%d,%d", name, int(gOptnDigi.Baud), gOptnDigi.Pari[0],
                  int(gOptnDigi.Data), int(gOptnDigi.Stop));
    TraceMsg(0, "Konfiguriere Schnittstelle: \"%s\"\n", control);
    if ((error = gDigiPort.ReadState()) != 0)
        return kTxtNotConfigured;
    os::SerialLine line;
    if (!os::BuildSerialLine(control, line)) {
        error = -1;
        return kTxtBadLineText;
    }
    if ((error = gDigiPort.SetLine(line)) != 0)
        return kTxtNotConfigured;
    return 0;
}

// Sends the initialisation string with its terminating zero; 0 or an
// error value.
int SendInitString()
{
    const char* init = gOptnDigi.InitString;
    const size_t n = strnlen(init, sizeof gOptnDigi.InitString - 1) + 1;
    TraceMsg(0, "Ich Sende \"%.*s\" an den Digitizer\n", int(n - 1), init);
    const std::string bytes(init, n - 1);
    if (gDigiPort.Write(bytes.c_str(), n) != int64_t(n))
        return EIO;
    return gDigiPort.Drain();
}

void ClosePort()
{
    if (gDigiPort.IsOpen() && gDigiPort.Close() != 0)
        MessageDlog("Cant Close Communications Port");
}

} // namespace

int DigiOpen()
{
    gOptnDigi.Active = 0;
    if (gOptnDigi.Port < 0 || gOptnDigi.Port > 3) {
        MessageDlogTxt(kTxtBadPort);
        return -1;
    }
    if (!SettingsValid()) {
        MessageDlogTxt(kTxtBadSettings);
        return -1;
    }
    gDigiString.clear();
    char name[16];
    std::snprintf(name, sizeof name, "COM%d", int(gOptnDigi.Port) + 1);
    TraceMsg(0, "\x99" "ffne Schnittstelle: \"%s\"\n", name);
    if (!gDigiPort.IsOpen()) {
        if (const int error = gDigiPort.Open(os::SerialDevicePath(gOptnDigi.Port)); error != 0) {
            MessageDlog(GetStr1(kTxtNotOpened), PortLabel(name).c_str(), error);
            return -1;
        }
    }
    // The kernel keeps the queues; what waits in them from before is old.
    (void)gDigiPort.Purge();
    int error = 0;
    if (const int failure = ConfigurePort(name, error); failure != 0) {
        ClosePort();
        MessageDlog(GetStr1(failure), PortLabel(name).c_str(), error);
        return -1;
    }
    TraceMsg(0, "Schnittstelle erfolgreich ge\x94" "ffnet\n");
    StatusBarTextIdKeep(kTxtPortOpen);
    if ((error = SendInitString()) != 0) {
        ClosePort();
        MessageDlog(GetStr1(kTxtNotConfigured), PortLabel(name).c_str(), error);
        return -1;
    }
    DigiFlushInput();
    return 0;
}

void DigiFlushInput()
{
    StatusBarTextIdKeep(kTxtFlushing);
    const int waiting = std::min(gDigiPort.Waiting(), kMaxTaken);
    int discarded = 0;
    for (char c; discarded < waiting && gDigiPort.Read(&c, 1) == 1;)
        ++discarded;
    TraceMsg(0, "%d Zeichen aus Puffer entfernt\n", discarded);
    StatusBarDefault();
}

void DigiStop()
{
    gOptnDigi.Active = 0;
    gDigiString.clear();
    DigiEndPointDlog();
    ClosePort();
    TraceMsg(0, "Digitizer killed!\n");
    StatusBarDefault();
}

void DigiSend(const char* text)
{
    if (!gOptnDigi.Display || !gDigiPort.IsOpen())
        return;
    char line[kDisplayWidth + 2];
    std::snprintf(line, sizeof line, "%-*.*s\n", kDisplayWidth, kDisplayWidth, text ? text : "");
    TraceMsg(0, "Ich Sende \"%s\" an den Digitizer\n", line);
    for (const char* p = line; *p; ++p) {
        if (gDigiPort.Write(p, 1) != 1 || gDigiPort.Errors() != 0) {
            DigiStop();
            gOptnDigi.Display = 0;
            MessageDlogTxt(kTxtDisplayFailed);
            return;
        }
    }
    (void)gDigiPort.Drain();
}
