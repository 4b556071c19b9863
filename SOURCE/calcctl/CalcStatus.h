// The small files through which a calculation talks to its surroundings in
// the temporary directory: the solver input files MGPAR.TXT and
// TARECH.TXT, the marker Calc.Mem of an outside calculation program, the
// error files Calc.Err and Fatal.Err, and the summaries that follow a
// calculation in BER.TXT, the trace and the status messages; and the
// memory check that frees the background pictures before a large run.
#pragma once

#include <cstdio>
#include <filesystem>

class CDbObj;
class CFldRef;

// The completion and exchange files; each is found whatever the case of
// its name on disk (the solver writes CALC.ERR and CALC.MEM).
inline constexpr const char* kCalcMemFile = "Calc.Mem";
inline constexpr const char* kCalcErrFile = "Calc.Err";
inline constexpr const char* kFatalErrFile = "Fatal.Err";
inline constexpr const char* kTarechFile = "TARECH.TXT";
inline constexpr const char* kMgparFile = "MGPAR.TXT";
inline constexpr const char* kUpdateTxtFile = "Update.Txt";
inline constexpr const char* kMgzauFile = "MGZAU.TXT";
inline constexpr const char* kStzauFile = "STZAU.DBF";

// The program's temporary directory (the system's before the program set
// it).
std::filesystem::path CalcTempDir();
// The file `name` in it: the existing one whatever its case, else the name
// as given.
std::filesystem::path CalcTempFile(const char* name);
// True when the file exists in the temporary directory, whatever its case.
bool CalcTempFileExists(const char* name);

// Writes the marker of an outside run (text 1227): 0, or -1 after the
// message (open: text 1341 with the path; write: the file name).
[[nodiscard]] int WriteCalcMem(const char* path);
// 0 no error file; 1 failure (Fatal.Err, or a Calc.Err that is not a
// warnings-only file or cannot be read); 2 Calc.Err beginning with '0' and
// no Fatal.Err.
int GetCalcErrFileState();
// Deletes Calc.Err and Fatal.Err (a trace line per file present) and,
// outside the Calculate command, BER.TXT.
void RemoveCalcErrFiles();
// TARECH.TXT with the start hour ("%2fF"); MGPAR.TXT with the field bytes
// of the network parameter record. 0, or -1 after the message.
[[nodiscard]] int WriteTarech();
[[nodiscard]] int WriteMgpar();
// After a calculation: the balancing report and the volume summary
// appended to BER.TXT, the summary in the trace, and the status messages
// of the withdrawal at isolated nodes and of the relative volume error.
void WriteCalcSummaries();
// The volume summary of the network parameter record into `file`.
void WriteVolumeSummary(std::FILE* file, int unused);
// One line "label: value unit" of a numeric field of the table's current
// record ("%14.2lf" grouped; 0 when the table lacks the field); label and
// unit default to the field's own; indent aligns the labels.
void WriteFieldLine(std::FILE* file, CDbObj* table, CFldRef& ref, int indent, const char* unit,
                    const char* label);
// Shows BER.TXT in the result-text viewer.
void ShowCalcResultText();
// Frees the loaded background pictures when the field caches of the
// calculation may not fit into the free address space: 1 when freed.
int FreePicturesIfNeeded();
