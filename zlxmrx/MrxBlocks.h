// Transient gas simulation: the block handlers that the card loop starts
// and what they share. A handler reads its data cards until a blank card
// (IBA 0) or a key card (IBA = that key, one error counted); it returns
// false when the card file ended or a card could not be read, and the run
// then goes to the common end.
#pragma once

#include "zlxmrx/MrxCards.h"
#include "zlxmrx/MrxData.h"

#include <string>

// The word in card columns first..first+3; blank beyond the card's end.
Word CardWord(const std::string& card, size_t first);

// The key held in a card's first word, or 0.
int32_t CardKey(const MrxData& d, const Word& word);

// Node cards /KNO.
bool NodeCards(MrxData& d, MrxCardFile& cards);
// Pipe cards /ROR.
bool PipeCards(MrxData& d, MrxCardFile& cards);
// Gas data cards /GAD and calculation data cards /RED.
bool GasCards(MrxData& d, MrxCardFile& cards);
bool CalculationCards(MrxData& d, MrxCardFile& cards);
// The network listing request /NET and a remark met inside a block /REM.
bool NetworkCards(MrxData& d, MrxCardFile& cards);
bool RemarkCards(MrxData& d, MrxCardFile& cards);
// Regulator and feed cards /REG.
bool RegulatorCards(MrxData& d, MrxCardFile& cards);
// Compressor cards /KOM and valve cards /VEN.
bool CompressorCards(MrxData& d, MrxCardFile& cards);
bool ValveCards(MrxData& d, MrxCardFile& cards);
// Geodetic height cards /GEO, completed by their blank card.
bool HeightCards(MrxData& d, MrxCardFile& cards);
// Norm profile cards /NPV.
bool NormProfileCards(MrxData& d, MrxCardFile& cards);
// Flow time function cards /QFK and pressure time function cards /PFK.
bool FlowFunctionCards(MrxData& d, MrxCardFile& cards);
bool PressureFunctionCards(MrxData& d, MrxCardFile& cards);
// Hourly node profile cards /QPR and norm-profile quantity cards /QPV.
bool HourlyProfileCards(MrxData& d, MrxCardFile& cards);
bool QuantityCards(MrxData& d, MrxCardFile& cards);
// The printout choices: nodes /PVL, regulators /RKV and pipes /QVL.
bool NodeListCards(MrxData& d, MrxCardFile& cards);
bool RegulatorListCards(MrxData& d, MrxCardFile& cards);
bool PipeListCards(MrxData& d, MrxCardFile& cards);
// A new calculation case /NEL: `restart` is set when the cards after it
// begin a new network. The continuation /CON, which is refused and ends
// the run through /END.
bool NewCaseCards(MrxData& d, MrxCardFile& cards, bool& restart);
bool ContinuationCards(MrxData& d, MrxCardFile& cards);

// One node card: its name and its code letter (one character and blanks).
void NodeCard(MrxData& d, const Word& name, const Word& code);
// One pipe card with diameter (mm), length (m) and roughness (mm) as read.
void PipeCard(MrxData& d, const Word& first, const Word& second, float diameter, float length,
              float roughness);

// Stores diameter, length, roughness, area and the friction factor of the
// fully rough pipe in the record of a pipe, from the card's values. False
// when a value has no finite result; a finite one is stored in its place.
bool StorePipeData(MrxData& d, int32_t pipe, float diameter, float length, float roughness);

// One regulator card (two names) or feed card (blank second name) with its
// code letter and its values as read: set pressure (bar gauge), flow
// (1000 m3/h) and least pressure difference (bar).
void RegulatorCardValues(MrxData& d, const Word& first, const Word& second, const Word& code,
                         float value1, float value2, float value3);

// One compressor card with its code letter and its values as read: outlet
// pressure (bar gauge), flow (1000 m3/h) and least inlet pressure (bar).
void CompressorCardValues(MrxData& d, const Word& first, const Word& second, const Word& code,
                          float value1, float value2, float value3);
// One valve card with its code letter.
void ValveCard(MrxData& d, const Word& first, const Word& second, const Word& code);
