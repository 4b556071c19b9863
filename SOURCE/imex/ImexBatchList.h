// The batch jobs of imports and exports: a list of named jobs (38-byte
// records), each owning the list of its steps (644-byte records) that its
// dialog 202 edits. The project's jobs are gImExBatchList, kept in the
// configuration files.
#pragma once

#include "SOURCE/dialogs/StructListAndEditDlg.h"

#include <memory>

inline constexpr int IMEXBATCH_REC_SIZE = 38;
inline constexpr int IMEXBATCHSTEP_REC_SIZE = 644;

class CImExBatchList : public CStructArrDlg {
public:
    CImExBatchList();
    // The steps of a job of this name.
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp) override;
    // Text 3254, taken when asked for: the project's list exists before
    // the language library is loaded.
    const char* GetListName() const override;
    // The index of the job of this name after Skip (-1: from the first), or
    // -1.
    int Find(const char* Name, int Skip) { return FindName(Name, Skip); }
    // Lets the user choose a job in the list dialog, the job named Current
    // preselected: its index, or -1 when cancelled.
    int Choose(const char* Current);
    // The list dialog with the run command (20): it closes the dialog and
    // runs the selected job with its messages.
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override;
};

// The steps of one job.
class CImExBatchEntries : public CStructListAndEditDlg {
public:
    explicit CImExBatchEntries(const char* Name);
    // The step's list line (BatchStepLineText).
    char* LineText(char* Buffer, int No) override;
    // Dialog 202: the job's name (101), the direction (150 to 152), the
    // configuration (1111, chosen with 111 from the configuration list),
    // the file (12, chosen with 112) and the deletion after an export
    // (160). Texts are shown in the Windows code page and kept in the OEM
    // one. OK takes the name and keeps the dialog open while a step's
    // directory is missing.
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    int EntryToDlog(WINDOW Win, int No) override;
    int DlogToEntry(WINDOW Win, int No, char* Message) override;

private:
    // The shown step stored and every step's directory there.
    bool AcceptOk(WINDOW Win);
};

// Switches to the neutral mode and opens the list dialog of the batch
// jobs (modal: queued answers reach it while it waits); the dialog's
// result.
int OpenImExBatchList();

// The project's batch jobs.
extern CImExBatchList gImExBatchList;
