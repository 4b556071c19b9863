// The run of an import/export batch job: its steps in order, each an
// import, an export or a copy of the open network, the first failing one
// ending the job.
#pragma once

class CStructArrDlg;
class CImExBatchList;

// What a step of a job does (the step's first field).
inline constexpr int IMEXBATCH_IMPORT = 0;
inline constexpr int IMEXBATCH_EXPORT = 1;
inline constexpr int IMEXBATCH_COPYNET = 2;

// The fields of a step record.
inline constexpr int IMEXBATCH_DIRECTION_AT = 0;
inline constexpr int IMEXBATCH_DELETE_AT = 2;
inline constexpr int IMEXBATCH_CONF_AT = 4;
inline constexpr int IMEXBATCH_CONF_SIZE = 128;
inline constexpr int IMEXBATCH_FILE_AT = 132;
inline constexpr int IMEXBATCH_FILE_SIZE = 512;

// How long an export step waits for an existing file of its name to be
// taken away before it asks to overwrite it.
extern int gImExBatchFileWaitMs;

// The list line of a step (256 bytes): "<N path" for a network copy, else
// "->" (import) or "<-" (export), the configuration and the path.
char* BatchStepLineText(const unsigned char* Step, char* Buffer);
// Every step's file must lie in an existing directory; each one that does
// not is reported (text 2609 with the directory). 0, or -1.
int CheckBatchJobDirs(CStructArrDlg& Steps);
// Runs job Job of Jobs: 0 when every step ran, -1 after the first failing
// one (text 3256); without Quiet, text 3257 tells the number of exchange
// steps done (network copies are not counted).
int RunImExBatchJob(CImExBatchList& Jobs, int Job, int Quiet);
