// The field level of the dBASE engine: field set-up and print formats,
// checks of field numbers and types, and moving single values between the
// record buffer and the program as text or typed values.
#include "SOURCE/tables/Dbf.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/tables/DbfDialogs.h"
#include "SOURCE/tables/DbfNumber.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Fail(dfile* d, DbfError code)
{
    d->last_error = code;
    return dbfer(code, d);
}

void BuildFormat(fld_des& f)
{
    switch (f.fld_type) {
    case DELFLD:
    case LOGICFLD: std::snprintf(f.val_fmt, sizeof f.val_fmt, "%%1s"); break;
    case CHARFLD: std::snprintf(f.val_fmt, sizeof f.val_fmt, "%%%ds", int(f.fld_len)); break;
    case DATEFLD:
    case MEMOFLD: std::snprintf(f.val_fmt, sizeof f.val_fmt, "%%%d.0lf", int(f.fld_len)); break;
    case NUMFLD:
        std::snprintf(f.val_fmt, sizeof f.val_fmt, "%%%d.%dlf", int(f.fld_len), std::max(0, int(f.dec_pos)));
        break;
    default: break;
    }
}

// Sets the width of field i and moves the fields behind it.
void SetWidth(dfile* d, int i, const char* name, int len)
{
    fld_des& f = d->fields[size_t(i)];
    const int diff = len - f.width;
    f.fld_len = f.width = len;
    d->rec_size = uint32_t(int(d->rec_size) + diff);
    for (size_t k = size_t(i) + 1; k < d->fields.size(); ++k)
        d->fields[k].rec_pos += diff;
    if (d->record.size() < size_t(d->rec_size) + 1)
        d->record.resize(size_t(d->rec_size) + 1, '\0');
    if (len > kDbfMaxFldLen) {
        DbfShowMessage(DbfFormat("Field %d \"%s\" in \"%s\" is %d Bytes long. ZOLVEX can only handle fieldlengths up "
                                 "to %d Bytes. The fields values will be truncated!",
                                 i, name, d->file_name, len, kDbfMaxFldLen));
        f.fld_len = kDbfMaxFldLen;
    }
}

bool ValidNo(const dfile* d, int n)
{
    const int s = static_cast<int16_t>(n);
    return s >= 0 && uint32_t(s) <= d->num_flds && size_t(s) < d->fields.size();
}

// Copies the usable characters of field n up to the first NUL, without
// trailing blanks: the field's width bounds every look.
void CopyField(const dfile* d, int n, char* dst)
{
    const fld_des& f = d->fields[size_t(n)];
    const char* src = d->RecPtr(n);
    size_t len = size_t(f.fld_len);
    if (const void* nul = std::memchr(src, '\0', len))
        len = size_t(static_cast<const char*>(nul) - src);
    while (len > 0 && src[len - 1] == ' ')
        --len;
    std::memcpy(dst, src, len);
    dst[len] = '\0';
}

bool OnlyZeroChars(const char* p, int len)
{
    for (int i = 0; i < len; ++i) {
        if (p[i] != ' ' && p[i] != '.' && p[i] != '0')
            return false;
    }
    return true;
}

// The number field n for conversion: its usable characters, in place;
// false when it reads as 0 or the field is no number (the message then
// shown).
bool NumberChars(dfile* d, int n, const char*& chars, size_t& len)
{
    if (CheckFldNo(d, n, 0) != 0)
        return false;
    if (CheckFldTyp(d, n, NUMFLD, 0) != 0)
        return false;
    const fld_des& f = d->fields[size_t(n)];
    if (OnlyZeroChars(d->RecPtr(n), f.fld_len))
        return false;
    chars = d->RecPtr(n);
    len = size_t(f.fld_len);
    return true;
}

// The number field n ended at the field's end for atol and atoi; false as
// NumberChars.
bool NumberText(dfile* d, int n, char (&text)[kDbfMaxFldLen + 1])
{
    const char* chars = nullptr;
    size_t len = 0;
    if (!NumberChars(d, n, chars, len))
        return false;
    std::memcpy(text, chars, len);
    text[len] = '\0';
    return true;
}

char LogicalValue(const dfile* d, char c)
{
    switch (c) {
    case 'F': case 'f': case 'N': case 'n': return 0;
    case 'T': case 't': case 'Y': case 'y': return 1;
    default: return char(d->def_logical);
    }
}

void GetTyped(dfile* d, int n, void* dst)
{
    const fld_des& f = d->fields[size_t(n)];
    const char* p = d->RecPtr(n);
    switch (f.fld_type) {
    case DELFLD: *static_cast<char*>(dst) = (*p == '*') ? 1 : 0; break;
    case LOGICFLD: *static_cast<char*>(dst) = LogicalValue(d, *p); break;
    case MEMOFLD: {
        const std::string text(p, size_t(std::min(f.fld_len, 10)));
        unsigned long block = 0;
        if (text.find_first_not_of(' ') != std::string::npos && std::sscanf(text.c_str(), "%lu", &block) == 1)
            *static_cast<uint32_t*>(dst) = uint32_t(block);
        else
            *static_cast<uint32_t*>(dst) = 0;
        break;
    }
    case NUMFLD: {
        // A text that opens with a parenthesis reads as 0.
        const size_t len = size_t(f.fld_len);
        size_t start = 0;
        while (start < len && std::strchr(" \t\r\n\v\f", p[start]) && p[start])
            ++start;
        *static_cast<double*>(dst) = (start < len && p[start] == '(') ? 0.0 : DbfParseNumber(p, len);
        break;
    }
    default: break;
    }
}

} // namespace

int dbfldset(dfile* d, int i, const char* name, char type, int len, int dec)
{
    if (i < 1 || uint32_t(i) > d->num_flds || size_t(i) >= d->fields.size())
        return Fail(d, DBFE_FLDSET_RANGE);
    fld_des& f = d->fields[size_t(i)];
    name = name ? name : "";
    if (*name) {
        std::memset(f.name, 0, sizeof f.name);
        std::strncpy(f.name, name, 11);
    }
    if (type != 0)
        f.fld_type = type;
    if (dec >= 0) {
        const int newLen = len >= 0 ? len : f.fld_len;
        if (dec > 0 && dec + 1 >= newLen)
            ReportInternalError("fld_len > dec_pos + 1", dec, d->file_name, __FILE__, __LINE__);
        if (dec > 0 && f.fld_type != NUMFLD) {
            TraceMsg(0, "Dec_pos invalid for type: FldNo %d, fld_name %s, fld_type '%c', fld_len %d, dec_pos %d\n", i,
                     name, type ? type : f.fld_type, len, dec);
            dec = 0;
        }
        f.dec_pos = static_cast<int8_t>(dec);
    }
    if (len >= 0)
        SetWidth(d, i, name, len);
    BuildFormat(f);
    return 0;
}

int dbfldtake(dfile* d, int i, const char* name, char type, int len, int dec)
{
    // Decimals that do not fit the width are damage whatever the type byte
    // says; only a number field keeps them.
    const bool fits = dec <= 0 || dec + 1 < len;
    if (const int rc = dbfldset(d, i, name, type, len, fits ? dec : 0); rc != 0 || fits)
        return rc;
    TraceMsg(0, "*** The table \"%s\" is damaged: field %d \"%s\" has %d decimals in a width of %d; its values are "
                "read as they stand\n",
             d->file_name, i, name ? name : "", dec, len);
    fld_des& f = d->fields[size_t(i)];
    if (f.fld_type != NUMFLD)
        return 0;
    f.dec_pos = static_cast<int8_t>(dec);
    BuildFormat(f);
    return 0;
}

int CheckFldNo(dfile* d, int n, int quiet)
{
    if (!d) {
        AssertFailed("Dbf", __FILE__, __LINE__);
        return -1;
    }
    if (ValidNo(d, n))
        return 0;
    const std::string text = DbfFormat(GetStr1(1564), int(static_cast<int16_t>(n)), d->file_name, int(d->num_flds));
    if (!quiet)
        DbfShowMessage(text);
    TraceMsg(1, "CheckFldNo:%s\n", text.c_str());
    return -1;
}

int CheckFldTyp(dfile* d, int n, char expected, int quiet)
{
    const fld_des& f = d->fields[size_t(n)];
    if (f.fld_type == expected)
        return 0;
    const std::string text = DbfFormat(GetStr1(1565), f.name, d->file_name, f.fld_type, expected);
    if (!quiet)
        DbfShowMessage(text);
    TraceMsg(0, "CheckFldTyp:%s\n", text.c_str());
    return -1;
}

int dbgetfld(dfile* d, int typed, int n, void* dst)
{
    if (!ValidNo(d, n))
        return Fail(d, DBFE_GETFLD_RANGE);
    const fld_des& f = d->fields[size_t(n)];
    if (!typed || f.fld_type == CHARFLD || f.fld_type == DATEFLD) {
        char* text = static_cast<char*>(dst);
        if (*d->RecPtr(n) == '\0')
            *text = '\0';
        else
            CopyField(d, n, text);
        return 0;
    }
    GetTyped(d, n, dst);
    return 0;
}

int dbputfld(dfile* d, int typed, int n, const void* value)
{
    if (!ValidNo(d, n)) {
        DbfShowMessage(DbfFormat(GetStr1(2169), int(static_cast<int16_t>(n)), d->file_name));
        return Fail(d, DBFE_PUTFLD_RANGE);
    }
    const fld_des& f = d->fields[size_t(n)];
    char* p = d->RecPtr(n);
    std::memset(p, ' ', size_t(f.width));
    if (!typed || f.fld_type == CHARFLD || f.fld_type == DATEFLD) {
        const char* text = value ? static_cast<const char*>(value) : "";
        std::memcpy(p, text, std::min(std::strlen(text), size_t(f.width)));
        return 0;
    }
    switch (f.fld_type) {
    case DELFLD: *p = *static_cast<const char*>(value) ? '*' : ' '; break;
    case LOGICFLD: *p = *static_cast<const char*>(value) ? 'T' : 'F'; break;
    case NUMFLD: PutDbfNumber(d, n, *static_cast<const double*>(value)); break;
    default: break;
    }
    return 0;
}

char* dbfgetstr(dfile* d, int n, char* buf)
{
    *buf = '\0';
    if (CheckFldNo(d, n, 0) != 0)
        return buf;
    CopyField(d, n, buf);
    return buf;
}

double dbfgetdouble(dfile* d, int n)
{
    const char* chars = nullptr;
    size_t len = 0;
    return NumberChars(d, n, chars, len) ? DbfParseNumber(chars, len) : 0.0;
}

int32_t dbfgetlong(dfile* d, int n)
{
    char text[kDbfMaxFldLen + 1];
    return NumberText(d, n, text) ? int32_t(std::atol(text)) : 0;
}

int dbfgetint(dfile* d, int n)
{
    char text[kDbfMaxFldLen + 1];
    return NumberText(d, n, text) ? std::atoi(text) : 0;
}

int dbfgetbool(dfile* d, int n)
{
    if (CheckFldNo(d, n, 0) != 0)
        return 0;
    const char c = *d->RecPtr(n);
    return (c && std::strchr("jJtTyY1", c)) ? 1 : 0;
}

int dbfisdeleted(dfile* d)
{
    return !d->record.empty() && d->record[0] == '*' ? 1 : 0;
}

int dbfcon(dfile* d, const char* const* names, int* numbers, int count)
{
    for (int k = 0; k < count; ++k) {
        numbers[k] = 0;
        for (uint32_t i = 1; i <= d->num_flds; ++i) {
            const char* a = names[k];
            const char* b = d->fields[i].name;
            int j = 0;
            while (j < 10 && a[j] && b[j] &&
                   std::toupper(static_cast<unsigned char>(a[j])) == std::toupper(static_cast<unsigned char>(b[j])))
                ++j;
            if (j == 10 || (a[j] == '\0' && b[j] == '\0')) {
                numbers[k] = int(i);
                break;
            }
        }
        if (numbers[k] == 0)
            TraceMsg(2, "dbfcon: Field  \"%s\" not found in File \"%s\"\n", names[k], d->file_name);
    }
    return 0;
}
