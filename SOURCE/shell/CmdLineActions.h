// The actions of a command line after the start, or of a command line
// another program sent: open a network (or run an import), show an object,
// run menu commands, calculate in the kind the line asks for, work through
// the jobs of a control file, export, and then end the program or stay
// open. While BatchJobRunning is 1 nothing asks the user.
#pragma once

class CCmdLineInfo;

// The whole sequence for one record. 0.
int RunPostStartCommands(CCmdLineInfo* cmd);
// The opening part: import or network, object to show, fire-flow pressure,
// menu commands. 0, or -1 after a reported failure.
int RunCommandLineActions(CCmdLineInfo& cmd);
// The exit status of the automatic tests that the command line ran (option
// AutoTest): 0 when they finished without an error, 1 when errors were
// counted, 2 when they did not run or an option was not valid; -1 when the
// line asked for no automatic tests.
int CommandLineAutoTestStatus();
// The calculation part. 0, or -1 after a reported failure or when the
// calculation did not run.
int RunBatchCalc(CCmdLineInfo& cmd);
// 1 when the record had control-file jobs (they have then been run), else 0.
int RunControlFileJobs(CCmdLineInfo& cmd);
// The export of option Y, when given.
void RunExportAfterCalc(CCmdLineInfo& cmd);
// Reopens the network of option N four times, then times three rounds of
// ten zoom steps and three zooms to the border and appends the seconds to
// the read log ("%7.3lf Secs VIEW").
void RunLoadTest(CCmdLineInfo& cmd);
// Exports, then either stays open with a calculation (NoClose without
// Close and with a network) or ends the program.
void FinishBatchRun(CCmdLineInfo& cmd);
// True once a batch run ended the program: nothing of the run goes on.
bool BatchRunEnded();
// True when the last command line asked for a calculation (or a batch run
// on a network) that did not run, so that the program can end with a
// status that tells a calling script.
bool BatchCalcMissed();
// True when a calculation of the last command line failed (CalcFailed), in
// the program or in an outside program: its results must not be taken for
// good ones.
bool BatchCalcFailed();
// The export of option Y of the last command line when it failed, else
// null.
const char* FailedBatchExport();
// True while a calculation that the batch run started in an outside
// program runs (the run then stays open for it): its end goes on with the
// batch run (FinishBatchRun).
bool OutsideCalcOfBatchRun();
// True while a control-file job waits for the calculation it started in an
// outside program: the end of that calculation reads its results and the
// jobs go on, instead of finishing the batch run.
bool BatchJobWaitsForCalc();
// The ticks of the calculation timer while an outside program calculates:
// each round sleeps the timer's period, moves the kit clock on by it (where
// no window loop runs) and processes pending events, so that the end of
// the calculation comes as in a run with windows and its wait limit counts
// real time. The wait ends when the program removes Calc.Mem, ends without
// removing it, or passes the limit; false when the calculation was given
// up then, which fails the batch run.
bool WaitForOutsideCalc();
// Notes the failure of a batch calculation in an outside program, with the
// reason the wait for it was given up (null when the program ended).
void NoteBatchCalcFailed(const char* Why);
// The reason noted with the failure, or null.
const char* BatchCalcFailedReason();
