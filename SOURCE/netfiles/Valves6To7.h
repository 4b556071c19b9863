// Networks of version 6 opened with the command-line option 6To7: the
// valves kept in columns of the pipe records become pipe-valve objects
// while the pipes are read, and the hydrants among the pipe valves move to
// the hydrant type once the network is shown.
#pragma once

#include <cstdint>

// Asks (text 2336) whether the table of type Typ should be made and makes
// it (for curve points also the pipe-valve table when that has none),
// with *busyFlag (when given) set to 1 meanwhile and to 0 at the end;
// message 2337 when it cannot be made. 1 when the tables exist, 0 when
// declined or failed.
int AskCreateMngrTable(uint16_t Typ, int32_t* busyFlag);
// The valve of slot 1 to 3 of pipe pipeNo (columns HS<k>TYP, HS<k>OFFSET,
// SCHIEB<k>NO) as a new pipe-valve record and object; the first call of
// an open asks for the pipe-valve table. Called while the pipes are read
// with the valve-table flag 0; runs on the thread that waits for the
// readers. 1 a valve was made, or no record could be appended; 0 the
// pipe-valve table has no file; -1 the object could not be made.
int ConvertPipeValveSlot(int pipeNo, int slot);
// Moves the pipe valves of kind 1 to the hydrant table after asking
// (text 2812), places the pipe valves without position on their pipes and
// resets the view when one stood at (0, 0). 0 done or not applicable,
// 1 an append to the hydrant table failed, -1 the hydrant type cannot be
// prepared or a hydrant object cannot be made.
int Migrate6To7Hydrants();
