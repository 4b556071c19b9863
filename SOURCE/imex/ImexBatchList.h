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
    // Lets the user choose a job by name: the index, or -1 (no chooser of
    // this list yet: always -1, logged).
    int Choose(const char* Title) const;
};

// The steps of one job.
class CImExBatchEntries : public CStructListAndEditDlg {
public:
    explicit CImExBatchEntries(const char* Name);
};

// The project's batch jobs.
extern CImExBatchList gImExBatchList;
