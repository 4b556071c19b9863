// The program's own dBASE engine: the state of one open DBF table (dfile),
// its field descriptors (fld_des), the record-level operations (open,
// create, seek, read, write, close, pack), the field-level operations
// (field set-up, getting and putting values, numbers, dates, memo texts)
// and the error report. Every operation returns 0 on success and an error
// code otherwise; record numbers count from 0, field numbers from 1 with
// field 0 the deletion flag.
#pragma once

#include "platform/os/RawFile.h"

#include <cstdint>
#include <string>
#include <vector>

// Limits of the engine.
inline constexpr int kDbfMaxFlds = 4095;      // fields of one table
inline constexpr int kDbfMaxFldLen = 254;     // usable characters of a field
inline constexpr uint8_t kDbfEofByte = 0x1A;  // behind the last record
inline constexpr uint8_t kDbfHdrEndByte = 0x0D; // behind the last descriptor

// Type letters.
inline constexpr char CHARFLD = 'C';
inline constexpr char NUMFLD = 'N';
inline constexpr char DATEFLD = 'D';
inline constexpr char LOGICFLD = 'L';
inline constexpr char MEMOFLD = 'M';
inline constexpr char DELFLD = '*';

// One field of a table.
struct fld_des {
    char name[12] = {};          // at most 11 characters and a NUL
    char fld_type = ' ';         // type letter, '*' for field 0
    uint8_t data_addr[4] = {};   // kept for rewriting the descriptor
    int8_t dec_pos = 0;          // decimal count
    uint8_t reserved[14] = {};   // kept for rewriting the descriptor
    int32_t fld_len = 0;         // usable length: the width, at most 254
    int32_t width = 0;           // width in the record (may exceed 254)
    int32_t rec_pos = 0;         // offset of the field in the record
    char val_fmt[12] = {};       // printf format of the field's values
};

// The state of one open table. `file` stands for the Windows handle.
struct dfile {
    os::RawFile file;
    int32_t win_dbt_handle = 0;  // never opened by the engine; dumps only
    char mode = 0;               // 'r' read-only, 'w' update or create
    uint8_t version = 0;         // version byte as read, 0x03 for a new table
    int32_t last_error = 0;
    uint32_t num_recs = 0;       // record count as known from the header
    uint32_t f_maxpos = 0;       // byte offset behind the last record
    uint32_t f_offset = 0;       // the engine's copy of the file position
    uint32_t hdr_size = 0;
    uint32_t rec_size = 0;       // deletion flag included
    uint32_t num_flds = 0;       // without field 0
    std::vector<char> record;    // the record buffer, rec_size + 1 bytes or more
    uint8_t reserved_flag = 0;
    uint8_t def_logical = 0;     // value of a logical field holding an unknown letter
    uint8_t header[32] = {};     // the 32 file-header bytes as last read
    std::vector<uint8_t> hdr_tail; // header bytes behind the 0x0D, kept as read
    std::vector<fld_des> fields; // num_flds + 1 descriptors, 0 = deletion flag
    char file_name[260] = {};
    uint32_t overflows = 0;      // numbers written as nines since the last report
    // Records the header counts that the file does not hold whole (a cut
    // copy, a full disk): the table is damaged when this is not 0, and
    // num_recs counts only the records the file holds.
    uint32_t missing_recs = 0;

    bool HasFields() const { return !fields.empty() && !record.empty(); }
    char* RecPtr(int fld) { return record.data() + fields[fld].rec_pos; }
    const char* RecPtr(int fld) const { return record.data() + fields[fld].rec_pos; }
};

// --- files, headers and records ---------------------------------------------

// Opens a table. `out` empty: read-only; `in` empty: creates `out` from a
// structure prepared with dbfalloc and dbfldset; both equal (case
// ignored): update in place. Gives d, or null after the error report.
dfile* dbfopen(dfile* d, const char* in, const char* out);
// Reads and checks the header and builds the field table.
int dbfrhdr(dfile* d);
// Writes the header from the dfile.
[[nodiscard]] int dbfwhdr(dfile* d);
// A new field table of n fields and a record buffer of bufSize + 1 bytes.
int dbfalloc(dfile* d, int n, int bufSize);
// Positions at record n (the append position num_recs only when writing).
int dbfseek(dfile* d, uint32_t n);
// Reads the record at the position into the buffer and advances.
int dbfnextr(dfile* d);
// Writes the buffer at the position and advances.
[[nodiscard]] int dbfwrec(dfile* d);
// Writes the buffer over the record just read.
[[nodiscard]] int dbfrewrite(dfile* d);
// Seek and read, seek and write.
int dbfreadrec(dfile* d, int32_t n);
[[nodiscard]] int dbfwriterec(dfile* d, int32_t n);
// Reads the `count` records from record n on into `buffer` in one piece,
// without a report: true when the file held them all (the position then
// stands behind them), false otherwise.
bool dbfreadrecs(dfile* d, uint32_t n, char* buffer, uint32_t count);
// Writes `count` records from `buffer` over the records from n on in one
// piece, checked as dbfwrec checks one: 0, or the engine's error.
[[nodiscard]] int dbfwriterecs(dfile* d, uint32_t n, const char* buffer, uint32_t count);
// Marks the table damaged when the file holds only `held` whole records of
// the num_recs it counts: num_recs and f_maxpos then cover the held
// records and the missing ones are counted. Logs the first finding of an
// open table; gives 1 when this call found the damage, else 0.
int DbfMarkMissingRecs(dfile* d, uint32_t held);
// Fixes the record count in the header when it changed, closes, frees.
[[nodiscard]] int dbfclose(dfile* d);
// Frees the field table and the record buffer.
int dbffree(dfile* d);
// Removes the deleted records of a table opened for update. The records
// are copied into a new file beside the table, which then replaces it, so
// a failure leaves the table as it was (open, unchanged) and gives -1.
[[nodiscard]] int PackDbf(dfile* d);
// 1 when the file is a table the engine accepts, else 0.
int IsDBFFile(const char* path);
// 1 when the version byte is one the engine reads.
int DbfVersionAccepted(uint8_t version);

// The engine's error codes; dbfermsg gives the text of each. Codes without
// a raising operation are kept so that the numbers and texts stay as the
// tables' users know them.
enum DbfError : int {
    DBFE_OK = 0,
    DBFE_ALLOC_FILE = 1,           // "DBFALLOC: allocation error dbf_file"
    DBFE_ALLOC_FLD_TABLE = 2,      // "DBFALLOC: allocation error: fld_des*[]"
    DBFE_ALLOC_FLD_ZERO = 3,       // "DBFALLOC: allocation error: fld_des[0]"
    DBFE_ALLOC_FLD = 4,            // "DBFALLOC: allocation error: fld_des[i]"
    DBFE_ALLOC_RECORD = 5,         // "DBFALLOC: allocation error: record buffer"
    DBFE_CLOSE_SEEK = 6,           // "DBFCLOSE: seek error, end of file"
    DBFE_CLOSE_WRITE = 7,          // "DBFCLOSE: write error"
    DBFE_FLDSET_RANGE = 8,         // "DBFLDSET: fld_num out of range"
    DBFE_FLDSET_DEC = 9,           // "DBFLDSET: dec_pos not valid for field, ignored"
    DBFE_NEXT_READ = 10,           // "DBFNEXTR: read error"
    DBFE_OPEN_NO_NAMES = 11,       // "DBFOPEN: both datafile names are empty"
    DBFE_OPEN_COPY = 12,           // "DBFOPEN: error in copy"
    DBFE_OPEN_FILE = 13,           // "DBFOPEN: Error opening file"
    DBFE_OPEN_CLOSE = 14,          // "DBFOPEN: Error closing file"
    DBFE_OPEN_SEEK = 15,           // "DBFOPEN: lseek error"
    DBFE_HDR_READ = 16,            // "DBFRHDR: read error"
    DBFE_HDR_NOT_DBASE3 = 17,      // "DBFRHDR: Not dBase III format"
    DBFE_HDR_ALLOC = 18,           // "DBFRHDR: allocation error"
    DBFE_HDR_REC_SIZE = 19,        // "DBFRHDR: record size check error"
    DBFE_HDR_NO_CR = 20,           // "DBFRHDR: no <CR> after header"
    DBFE_HDR_SEEK_END = 21,        // "DBFRHDR seek error, end of header"
    DBFE_SEEK_LOW = 22,            // "DBFSEEK: Low level seek error"
    DBFE_WHDR_SEEK = 23,           // "DBFWHDR seek error, beginning of file"
    DBFE_WHDR_WRITE = 24,          // "DBFWHDR: write error"
    DBFE_WREC_WRITE = 25,          // "DBFWREC: write error"
    DBFE_PRINTF_FORM = 26,         // "DBPRINTF: error forming record"
    DBFE_PRINTF_WRITE = 27,        // "DBPRINTF: error writing record"
    DBFE_GETFLD_RANGE = 28,        // "DBGETFLD: field number too high"
    DBFE_PUTFLD_RANGE = 29,        // "DBPUTFLD: field number too high"
    DBFE_PUTFLD_TOO_LONG = 30,     // "DBPUTFLD: float number too long for dbase field"
    DBFE_SEEK_PAST_EOF = 31,       // "DBFSEOF: Seek past EOF on Input file"
    DBFE_APPEND_FAR = 32,          // "DBFAPFAR: Append far past EOF"
    DBFE_WRITE_PAST_EOF = 33,      // "DBFWREOF: Attempt to write past EOF"
    DBFE_FLD_NOT_FOUND = 34,       // "DBCONFNO: Field not in dBase file"
    DBFE_FREE_NULL = 35,           // "DBFFREE : Null-pointer, freeing not possible"
    DBFE_SEEK_NEGATIVE = 36,       // "DBFSEEK: Seek negative record number"
    DBFE_CLOSE_FILE = 37,          // "DBFCLOSE: Error Closing File"
    DBFE_COUNT                     // one past the last code
};

// Reports a failure (log, message, question) and gives the code.
int dbfer(int code, dfile* d);
// The text of an error code.
const char* dbfermsg(int code);
// 1 when dbfer tells code's condition as what it is (a foreign format, a
// refused write) rather than as a program fault.
int dbferTold(int code);

// --- fields, values and dates -------------------------------------------------

// Sets up field i; an empty name, a type 0 or a negative length or decimal
// count leave that part unchanged. 0 or code 8.
int dbfldset(dfile* d, int i, const char* name, char type, int len, int dec);
// Sets up field i as a table's header describes it: decimals that do not fit
// the width are a damaged header, logged, and kept as stored by a number
// field (other types drop them), not a fault of the program. 0 or code 8.
int dbfldtake(dfile* d, int i, const char* name, char type, int len, int dec);
// 0 when 0 <= n <= num_flds (n taken as a signed 16-bit value), else -1.
int CheckFldNo(dfile* d, int n, int quiet);
// 0 when field n has the expected type, else -1.
int CheckFldTyp(dfile* d, int n, char expected, int quiet);
// Gets field n. Text mode (typed 0) and C or D fields: dst is a char
// buffer of at least fld_len + 1 bytes. Typed: '*' and 'L' give a char,
// 'M' a uint32_t block number, 'N' a double. 0 or code 28.
int dbgetfld(dfile* d, int typed, int n, void* dst);
// Puts field n. Text mode and C or D fields: value is a zero-terminated
// text. Typed: '*' and 'L' take a char, 'N' a double. 0 or code 29.
int dbputfld(dfile* d, int typed, int n, const void* value);
// The field as text without trailing blanks (fld_len + 1 bytes).
char* dbfgetstr(dfile* d, int n, char* buf);
double dbfgetdouble(dfile* d, int n);
int32_t dbfgetlong(dfile* d, int n);
int dbfgetint(dfile* d, int n);
int dbfgetbool(dfile* d, int n);
int dbfisdeleted(dfile* d);
// Field numbers of several names at once (first 10 characters, case
// ignored); 0 for a missing name.
int dbfcon(dfile* d, const char* const* names, int* numbers, int count);

// Day numbers: day 0 is 30 December 1899 (no date), 1 January 1900 is 2.
int32_t dbfdayno(const char* text);
// YYYYMMDD of a day number into a buffer of at least 9 bytes; day 0 empty.
char* dbfdatestr(int32_t day, char* buf);
int32_t dbftoday();

// Reads memo block `block` of the table's .DBT file into a buffer of
// `size` bytes (at most size - 1 characters; carriage returns removed,
// line feeds become blanks). 1 after reading, 0 when the memo file cannot
// be opened (the buffer is then left as it was).
int dbfreadmemo(dfile* d, uint32_t block, char* buffer, int size);
// The same into a new text of any length below 1 MB; 0 also for a longer
// text (with the assertion).
int dbfreadmemo(dfile* d, uint32_t block, std::string& text);

// Number of numbers that did not fit their field and were written as
// nines since the last call, for this table; the count is reset. The
// caller reports it after its operation (ReportDbfOverflows).
uint32_t TakeDbfOverflows(dfile* d);
// Logs and shows "n values did not fit" for the table when n > 0.
void ReportDbfOverflows(uint32_t count, const char* fileName);
