// The classes and blocks of the card file MEROXA.NET: a text network of
// seven fixed-column tables receives the open network's elements, and the
// hooks of the network and its tables add the parameter blocks, the norm
// profiles, the pressure-node lines and the time table.
#pragma once

#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/imex/ExchangeNet.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

class CCoreGraficObj;
class CGraficObjwDB;
class CConsumptionProfile;

// The working marks of the card writer on nodes and consumers: mark 1 an
// isolated node or a further consumer of one node, mark 2 a pressure node
// or a consumer left out.
inline constexpr uint32_t MEROXAMARK_1 = 0x100;
inline constexpr uint32_t MEROXAMARK_2 = 0x200;

// The card network: the gas data block when the file is opened, the time
// table and the end card when it is closed.
class CMEROXADatNetWork : public CTEXTNetWork {
public:
    CMEROXADatNetWork();
    int Close() override;
    // The result of the last Close: the transfer does not hand it on, and
    // a time table that could not be written must fail the write.
    int CloseResult() const { return mCloseResult; }
    int BeginWrite() override;
    // The tables after table After (-1: from the first) whose element type
    // the network holds no table of: the transfer opens none of them, so
    // their tag lines and closing blocks are written here, in their place.
    int WriteTablesWithoutElements(int After);

private:
    int mCloseResult = 0;
};

// One card block of one element type; its start tag is the card key.
class CMEROXADatTable : public CTEXTTable {
public:
    CMEROXADatTable(short Typ, const char* CardKey);
    int Close() override;
    int ReceiverRecDone(int* RecvPos, CIMEXTable* Sender, int* Pos) override;
    int ShouldWriteRec(int* RecvPos, CIMEXTable* Sender, int* Pos) override;
    // What follows the table's lines: pressure nodes, the blank line, the
    // calculation and profile blocks, the consumers' further blocks.
    int WriteClosingBlocks(std::FILE* F);

private:
    int PutNodeNumbers(int Index);
    int PutConsumerColumns(int Index);
    int PutRegulatorFlow(int Index);
    int PutPipeDefaults();
    int WritePressureNodeLines();
};

// A card column: numbers right-aligned in their columns (the width is
// end - start); NeedsPoint columns are read with implied decimals by the
// simulation, so their numbers always carry a decimal point.
class CMEROXADatFld : public CTEXTFld {
public:
    CMEROXADatFld(const CFldRef& Ref, int Typ, int StartPos, int EndPos, bool NeedsPoint);
    int Width() const override { return EndPos() - StartPos(); }
    int Put(int* Pos, IMEXValueBlock& Block) override;

private:
    bool mNeedsPoint;
};

// Whether the open network holds a table of element type Typ.
bool MEROXAHasElementTable(short Typ);

// The network and its seven tables, or null when one cannot be made.
CMEROXADatNetWork* BuildMEROXADatObj();

// "%4X" of a node number; four blanks for a number that is no node.
std::string MEROXANodeText(int32_t NodeNo);
// The 1-based number of the node, 0 for none.
int32_t MEROXANodeNo(CCoreGraficObj* Node);
// Live objects: neither deleted nor hidden.
CGraficObjwDB* MEROXALiveObj(uint16_t Mngr, int32_t No);
int32_t MEROXAObjCount(uint16_t Mngr);
// The object's text in Field without surrounding blanks; empty without
// object.
std::string MEROXAObjText(CGraficObjwDB* Obj, const char* Field);
bool MEROXAHasLiveObjs(uint16_t Mngr);
// The element type after whose block the calculation and profile blocks
// follow: valves, else compressors, else regulators, else pipes.
uint16_t MEROXALastLinkType();
// Whether link No (1-based) of manager Mngr is in operation.
bool MEROXALinkInOperation(uint16_t Mngr, int32_t No);

// The parameter blocks and the norm profiles (0, -1 on a write error or,
// for the profiles, a catalogue that cannot be opened).
int WriteGasDataBlock(std::FILE* F);
int WriteCalcParamBlock(std::FILE* F);
int WriteProfileBlock(std::FILE* F);
// The volume card lines of a printout block.
int WriteVolumeCardLine(std::FILE* F, const char* Text);
// Value of a parameter line in its fifteen columns: four decimals, or as
// many more as the value needs, so that no small value is written as 0.
std::string MEROXAParamValueText(double Value);
// A number with a decimal point (the simulation reads one without it with
// implied decimals), right-aligned in Width columns with at most
// MaxDecimals decimals and as many as fit.
std::string MEROXAPointNumberText(double Value, int Width, int MaxDecimals);
// A time in seconds as the simulation's hhmm.ss value (hours and minutes
// before the point, seconds after it): 300 s is 5.00, 86400 s is 2400.
double MEROXAClockValue(double Seconds);
// A consumer's hourly consumption (Nm3/h) as the daily quantity of its
// /QPV line (1000 Nm3 per day).
double MEROXADailyQuantity(double PerHour);
// Factor of hour H (1 .. 24, 24 is midnight) of a profile of the profile
// catalogue: its hourly curve at that full hour times its scale and, for
// shares of the day (SUMM100PNT), 24, as the balancing takes it; adjusted
// for the outdoor temperature (TAU, GRUNDLAST) and scaled to its yearly
// hours (RUNHOURS).
float ProfileHourFactor(const CConsumptionProfile& Profile, int H);
// Profile names of the catalogue that are cut to the same four
// characters: the text of the message naming both, empty when none.
std::string MEROXAProfileNameClash();
// A consumer's profile name longer than four characters is warned of
// once per write.
void ResetMEROXAProfileWarning();
void MEROXAWarnLongProfile(const std::string& Name);

// The time table and the hourly flow block.
using MEROXAEventMap = std::multimap<double, int32_t>;
struct MEROXATimeLess {
    bool operator()(const CTTime& A, const CTTime& B) const { return CTTimeLess(A, B) != 0; }
};
using MEROXATimeSet = std::set<CTTime, MEROXATimeLess>;
// The time points of the time table of the write in progress.
MEROXATimeSet& MEROXATimePoints();

// One measured value of a measuring point.
struct MEROXAMeasureValue {
    CTTime Time;
    double Value = 0;
};
// The minutes since midnight of a time (a date-time in local time).
int MEROXAClockMinutes(const CTTime& T);
// Loads the measured values of the measuring points into the
// measurement-data store and adds their times to the time points; 0, or
// -1 when they cannot be read. MEROXADropMeasures empties both again.
int MEROXALoadMeasures();
void MEROXADropMeasures();
// The stored values of measuring point Point in time order.
std::vector<MEROXAMeasureValue> MEROXAPointValues(int32_t Point);
// The 24 hourly values of a point's stored values (given in time order):
// at 0:00 the first, at each later hour the last value not later than the
// hour (earlier in next-hour mode), else the previous hour's.
std::vector<double> MEROXAHourlyValues(const std::vector<MEROXAMeasureValue>& Values, bool NextHourMode);

int WriteSimBlock(std::FILE* F);
int WriteConsumerFlowBlock(std::FILE* F);
int RegEventFromEvent(const MEROXAEventMap& Events, MEROXAEventMap::const_iterator Entry, std::string& Node,
                      char& Kind, char& Quantity, double& R, double& S);
int RegEventFromMeasure(CGraficObjwDB* Point, int CheckOnly, std::string& Node, char& Kind, char& Quantity,
                        double& R, double& S);
int RegEventMeasureUsable(CGraficObjwDB* Point);
int RegEventIsFlowOnConsumer(CGraficObjwDB* Point);
int WriteSimEventLine(std::FILE* F, const std::string& Node, char Kind, char Quantity, double R, double S);
