// The digitizer tablet: a serial tablet whose points, transformed from
// tablet units into world coordinates by a calibration on three reference
// points, reach the current interaction mode as clicks; tablets with a
// display are sent the program's short texts.
//
// Settings in gOptnDigi, the reference points and the transformation in
// gDigiData. Only the interface thread touches the port: points arrive by
// polling on kit timers (the task window's, or the point dialog's while
// reference points are taken).
#pragma once

#include "SOURCE/objects/WorldPoint.h"
#include "platform/os/SerialPort.h"

#include <string>

// The serial port of the tablet (closed while the digitizer is off) and
// the text received since the last carriage return.
extern os::SerialPort gDigiPort;
extern std::string gDigiString;

// The longest tablet string; a longer one is refused.
inline constexpr size_t DIGI_MAX_STRING = 250;

// Checks the settings, opens and configures the port and sends the
// initialisation string. 0, or -1 after a message (1706 port number, 1253
// other settings, 1319 not opened, 1320 and 1321 not configured).
int DigiOpen();
// Switches the digitizer off: closes the port and ends a running point
// dialog.
void DigiStop();
// Discards what the port has received (at most 255 characters).
void DigiFlushInput();
// Sends text to the tablet's display while the display is switched on:
// 38 characters, cut or padded with blanks, and a line feed. A port
// error switches the digitizer and its display off (text 2569).
void DigiSend(const char* text);
// Takes what the tablet sent: 1 when a string was completed and converted
// into the world point `point` (its button code in gDigiInput), 0 while
// none is complete, -1 after an error that stopped the digitizer.
int DigiConvert(CWorldPoint& point);
// One poll on the task window's digitizer timer: a completed point goes to
// the current interaction mode as a click with the tablet's button.
void DigiTimerPoll();
// Computes the transformation from the reference points; on success the
// digitizer is active.
void CalibrateDigitizer();
// The buttons of the digitizer dialog: switch on (open and calibrate with
// the saved reference points) or off; take new reference points and
// calibrate.
void DigiToggle();
void DigiCalibrateCmd();
// Asks the user to digitize the point `name` and takes its tablet
// coordinates into x and y: 0, or -1 when cancelled, timed out or failed.
int DigiAskPoint(float& x, float& y, const char* name);
// Asks for the reference points A, O and B in turn; -1 at the first that
// fails.
int DigiAskRefPoints();
// Whether the point dialog is open (its own timer reads the port then).
bool DigiPointDlogOpen();
// Ends an open point dialog as failed.
void DigiEndPointDlog();

// Follows a switch to operating mode `mode`: while the digitizer is in use,
// a mode other than the standard mode waits for digitized points, so the
// tablet's old input is discarded and the task window polls the tablet
// every 200 ms (one timer, whichever modes follow); the standard mode
// stops the polling.
void DigiFollowOpMode(int mode);
