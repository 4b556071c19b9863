// The tank book-keeping of the time-dependent simulation: how far a step
// may go before a tank reaches one of its levels, the levels moved over a
// step, and the switches that follow a tank's level.
#pragma once

#include <cstdint>

// The seconds until the level hist, changing by r per hour, reaches a
// limit within a step of T seconds: T when r is 0; otherwise the last of
// the cases "falls to 0", "rises to hmax", "falls to hmin", "rises to
// hsoll" that holds within the hour, never more than the time for a tenth
// of hmax; truncated to whole seconds.
int32_t TankStepLimit(double hmax, double hsoll, double hmin, double hist, double r, int32_t T);

// The factor from the network's flows to the volume in m3 of one hour: 3.6
// with flows in litres per second (USELPERSEC), else 1 (m3/h).
double TankFlowFactor(int perSecond);

// The tanks (type 6, then type 33) over `seconds`. Mode 1 lowers seconds to
// the time at which a tank reaches a limit and gives that tank's element
// type and number; mode 0 moves every level over the step, cut at HMAX and
// at 0 (TankLimitHit and texts 3663/3664 in the calculation log when cut).
// 0, or -1 for a tank without area and tank type ("Fläche für %s ist 0").
int UpdateTankLevels(int32_t& seconds, int mode, uint16_t* type, int32_t* objNo);

class CKyxDrawObj;
// The switch state EIN of an object that names a tank in BEHNAM, after the
// tank's level: 0 (also for an empty name), or -1 with text 2761 when no
// tank has that name. A change is written and logged (text 5026).
int SwitchByTankLevel(CKyxDrawObj& obj);
