// What a failed calculation leaves in the element tables. The solver works
// in place on the column caches of the node and link tables, and the
// preparation writes inputs such as fixed pressures into them, so the
// driver keeps a copy of those caches before the run and gives it back when
// the run failed: no value of a failed run reaches a table. Results of an
// earlier run that are still there then no longer belong to the current
// state of the network; they stay only where the record can say so
// (CALCBAD set), and are emptied where the table has no such column.
// Results too large for their column are treated the same way.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class CalcTableSnapshot {
public:
    // Copies the cached columns of every table of the calc-object table.
    CalcTableSnapshot();
    // Writes the copies back into the caches (which may have been grown
    // and shrunk meanwhile).
    void Restore() const;

private:
    struct Column {
        uint16_t Mngr;
        int16_t No;
        std::vector<char> Bytes;
    };
    std::vector<Column> mColumns;
};

// The number columns of the deleted records of every table of the
// calc-object table, kept before a run and put back once its results are
// in the caches: a deleted record takes no part in a calculation, and the
// solver's values for its slot (it computes over every slot) never reach
// it.
class DeletedRecordsKeep {
public:
    DeletedRecordsKeep();
    void Restore() const;

private:
    struct Column {
        uint16_t Mngr;
        int16_t No;
        int64_t Size;
        std::vector<char> Bytes;  // one value per record of mRecs of the manager
    };
    std::vector<Column> mColumns;
    std::vector<std::pair<uint16_t, std::vector<int64_t>>> mRecs;
    const std::vector<int64_t>* RecsOf(uint16_t Mngr) const;
};

// After a failed run: every node or link record that holds a result of an
// earlier run gets CALCBAD 1 where its table has the column; otherwise its
// result columns are emptied. Gives the number of records changed.
int32_t MarkResultsNotCurrent();

// After a run: a result too large for its column is not stored cut to the
// column's limit; it goes into the run's report (which object, which
// field), the column is emptied and the record gets CALCBAD 1 where its
// table has the column. Gives the number of values cleared.
int32_t ClearUnfitResults();
