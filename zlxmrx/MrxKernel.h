// Transient gas simulation: the kernel MRXKER71 and its phases. Start-up
// (limits, units, files, headers, word tables), the defaults, the card
// loop with its dispatcher, the program end with the volume balance and
// the run time, and the common end with the abort note and the error file.
#pragma once

#include "zlxmrx/MrxCards.h"
#include "zlxmrx/MrxClock.h"
#include "zlxmrx/MrxData.h"

#include <string>

// Where the card loop hands over.
enum class MrxNext { Defaults, ProgramEnd, CommonEnd };

// Start-up; false when a file could not be opened (the error is counted).
bool StartUp(MrxData& d, MrxCardFile& cards, const MrxClock& clock);
// The card loop, from its head until a phase does not come back.
MrxNext CardLoop(MrxData& d, MrxCardFile& cards);
// Reads the next card of a block and counts it. At the end of the card file
// writes the counted error line and returns false; the handler then ends
// the run through the common end.
bool ReadBlockCard(MrxData& d, MrxCardFile& cards, std::string& card);
// What the next card of a block is: a data card (its name in name), the
// block's end (a blank name, or a key card, which is counted as an error and
// handed on in IBA), or the end of the card file (counted by ReadBlockCard).
enum class MrxBlockCard { Data, End, FileEnded };
MrxBlockCard NextBlockCard(MrxData& d, MrxCardFile& cards, std::string& card, Word& name);
// The counted error line for the end of the card file where a card is
// expected, naming the missing card's number.
void CardFileEnded(MrxData& d);
// The counted error line for a card field that cannot be read, with the
// run time's status; the handler then ends the run through the common end.
void CardFieldError(MrxData& d, int status);

// The program end: banner, balance box, counts, run time and, when there
// were any, the number of steps that missed the set accuracy and of the
// initial states that did not converge.
void ProgramEnd(MrxData& d, const MrxClock& clock);
// The run time per node and time step; 0 without steps or nodes.
float MrxTimePerNodeStep(float runTime, int32_t nodes, int32_t steps);
// The common end: abort note and error file when the run failed, closing of
// the result files. Returns the exit status: 0, or 1 when the run failed.
int CommonEnd(MrxData& d);

// Runs the whole simulation in the working directory; returns the exit status.
int MRXKER71(const MrxClock& clock);
