// Formatted I/O run time, file layer: the unit table, OPEN (both forms),
// CLOSE, the unit set-up shared with the standard units, the specifier
// setters and the inquiries.
//
// File names keep their case (a name is looked up without case when the
// exact spelling does not exist); only the test whether a unit is already
// open on a file compares names case-insensitively. Files opened without a
// name ("scr<unit>.dat") are created in the temporary directory.
#include "calc/CCALC/F77Units.h"

#include "calc/CCALC/F77Strings.h"
#include "platform/os/Dirs.h"
#include "platform/os/Files.h"

#include <cstring>

std::array<FcrtUnit, FCRT_UNIT_COUNT> FcrtUnitTable;

namespace {

bool IsUserUnit(int unit)
{
    return unit >= 0 && unit <= FCRT_MAX_USER_UNIT;
}

bool Empty(const char* text)
{
    return text == nullptr || *text == '\0';
}

// The file a name stands for: the trimmed name, or the scratch name of the
// unit in the temporary directory. An existing file is found whatever the
// case of its name on disk.
std::string FileNameFor(int unit, const char* file)
{
    std::string name = f_trimname(file);
    if (name.empty())
        return (os::TempDir() / ("scr" + std::to_string(unit) + ".dat")).string();
    return os::ResolvePathNoCase(name).string();
}

bool SameFileName(const std::string& a, const std::string& b)
{
    return f_lowercase(a) == f_lowercase(b);
}

std::FILE* OpenStream(const std::string& name, const char* mode, bool unformatted)
{
    std::string m = mode;
    if (unformatted)
        m += 'b';
    return std::fopen(name.c_str(), m.c_str());
}

// Opens the unit's stream for the status text (step 6 of OPEN). "READ" and
// "WRITE" count as "RO" and "WO" in the second OPEN form.
void OpenForStatus(FcrtUnit& u, const char* status, bool append, bool posForm)
{
    const bool unf = (u.flags & FCRT_UNFORMATTED) != 0;
    const bool ro = f_speceq(status, "RO") || (posForm && f_speceq(status, "READ"));
    const bool wo = f_speceq(status, "WO") || (posForm && f_speceq(status, "WRITE"));
    if (f_speceq(status, "OLD") || ro) {
        u.statusKind = FCRT_OLD;
        u.file = OpenStream(u.name, ro ? "r" : "r+", unf);
        if (ro)
            u.action = FCRT_READONLY;
        if (!u.file)
            u.err = 1;
        else if (append && std::fseek(u.file, 0, SEEK_END) != 0)
            u.err = 10;
    } else if (f_speceq(status, "NEW") || wo) {
        u.statusKind = FCRT_NEW;
        u.file = OpenStream(u.name, wo ? "w" : "w+", unf);
        if (wo)
            u.action = FCRT_WRITEONLY;
        if (!u.file)
            u.err = 2;
    } else if (f_speceq(status, "SCRATCH")) {
        u.statusKind = FCRT_SCRATCH;
        u.file = OpenStream(u.name, "w+", unf);
        if (!u.file)
            u.err = 3;
    } else if (f_speceq(status, "UNKNOWN")) {
        u.statusKind = FCRT_UNKNOWN;
        u.file = OpenStream(u.name, "r+", unf);
        const bool existed = u.file != nullptr;
        if (!u.file)
            u.file = OpenStream(u.name, "w+", unf);
        if (!u.file)
            u.err = 4;
        else if (append && existed && std::fseek(u.file, 0, SEEK_END) != 0)
            u.err = 10;
    } else {
        u.err = 5;
    }
}

// Steps 1 to 3 shared by both OPEN forms: the unit number, and a unit open
// on another file is closed first. Returns false when OPEN must return -1.
bool PrepareOpen(int unit)
{
    if (!IsUserUnit(unit))
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    if (u.file)
        return f_close(unit, "") == 1;
    u.err = 0;
    return true;
}

} // namespace

bool f_speceq(const char* value, const char* keyword)
{
    return f_specmp(value ? value : "", keyword ? keyword : "") == 0;
}

bool FcrtNextInternalRecord(FcrtUnit& u)
{
    if (!u.intAdvance)
        return true;
    u.intAdvance = false;
    const auto recl = static_cast<size_t>(u.recl);
    const auto next = static_cast<size_t>(u.buf - u.intBase) + recl + 1;
    if (next + recl > static_cast<size_t>(u.intLimit - u.intBase)) {
        u.cur = u.end;
        return false;
    }
    u.buf = u.intBase + next;
    u.end = u.buf + recl;
    u.cur = u.high = u.buf;
    return true;
}

void FcrtResetRecord(FcrtUnit& u)
{
    if (!u.buf)
        return;
    const bool internal = (u.flags & FCRT_INTERNAL) != 0;
    if (internal && !FcrtNextInternalRecord(u)) {
        u.err = 53;
        u.needReset = false;
        return;
    }
    std::memset(u.buf, ' ', static_cast<size_t>(u.end - u.buf));
    if (!internal || u.end < u.intLimit)
        *u.end = '\0';
    u.cur = u.buf;
    u.high = u.buf;
    u.noLineEnd = false;
    u.needReset = false;
}

int FcrtSetupUnit(int unit, const std::string& name, const char* form, const char* access,
                  int32_t recl)
{
    FcrtUnit& u = FcrtUnitTable[unit];
    if (u.err != 0)
        return u.err;
    const bool internal = unit == INTERNAL_UNIT;
    u.name = name;
    const bool formGiven = !Empty(form);
    if (f_speceq(form, "FORMATTED"))
        u.flags &= ~FCRT_UNFORMATTED;
    else if (f_speceq(form, "UNFORMATTED"))
        u.flags |= FCRT_UNFORMATTED;
    else if (formGiven)
        return u.err = 6;

    if (f_speceq(access, "DIRECT")) {
        if (recl < 1)
            return u.err = 7;
        u.access = FCRT_DIRECT;
        u.recl = recl;
        if (!formGiven)
            u.flags |= FCRT_UNFORMATTED;
    } else if (Empty(access) || f_speceq(access, "SEQUENTIAL") || f_speceq(access, "APPEND")) {
        u.access = f_speceq(access, "APPEND") ? FCRT_APPEND : FCRT_SEQUENTIAL;
        if (!formGiven)
            u.flags &= ~FCRT_UNFORMATTED;
        u.recl = internal ? 0 : (u.flags & FCRT_UNFORMATTED) ? 1 : FCRT_DEFAULT_RECL;
    } else {
        return u.err = 8;
    }

    if (!internal) {
        u.bufStore.assign(static_cast<size_t>(u.recl) + 1, ' ');
        u.buf = u.bufStore.data();
        u.end = u.buf + u.recl;
        FcrtResetRecord(u);
    }
    if (u.flags & FCRT_UNFORMATTED)
        u.fmt.reset();
    else
        u.fmt = std::make_unique<FcrtFmtState>();
    if (!internal)
        u.flags &= ~FCRT_INTERNAL;
    u.flags &= ~(FCRT_BLANK_ZERO | FCRT_CARRIAGE_CONTROL);
    u.flags |= FCRT_PAD;
    u.action = FCRT_READWRITE;
    u.eofSeen = false;
    u.hasBuffers = true;
    return 0;
}

int f_open(int unit, const char* file, const char* status, const char* form,
           const char* access, int32_t recl)
{
    const std::string name = FileNameFor(unit, file);
    if (!IsUserUnit(unit))
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    if (u.file && SameFileName(u.name, name))
        return 1;
    if (!PrepareOpen(unit))
        return -1;
    if (FcrtSetupUnit(unit, name, form, access, recl) != 0)
        return -1;
    u.action = FCRT_READWRITE;
    OpenForStatus(u, Empty(status) ? "UNKNOWN" : status, u.access == FCRT_APPEND, false);
    if (u.access == FCRT_APPEND)
        u.access = FCRT_SEQUENTIAL;
    return u.err == 0 ? 1 : -1;
}

int f_openpos(int unit, const char* file, const char* status, const char* form,
              const char* position)
{
    const std::string name = FileNameFor(unit, file);
    if (!IsUserUnit(unit))
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    if (u.file && SameFileName(u.name, name)) {
        u.err = 0;
        if (FcrtSetupUnit(unit, name, form, "", 0) != 0)
            return -1;
        if (f_speceq(status, "OLD") || f_speceq(status, "RO") || f_speceq(status, "READ"))
            u.statusKind = FCRT_OLD;
        else if (f_speceq(status, "NEW") || f_speceq(status, "WO") || f_speceq(status, "WRITE"))
            u.statusKind = FCRT_NEW;
        else if (f_speceq(status, "SCRATCH"))
            u.statusKind = FCRT_SCRATCH;
        else if (Empty(status) || f_speceq(status, "UNKNOWN"))
            u.statusKind = FCRT_UNKNOWN;
        else
            u.err = 5;
    } else {
        if (!PrepareOpen(unit))
            return -1;
        if (FcrtSetupUnit(unit, name, form, "", 0) != 0)
            return -1;
        OpenForStatus(u, Empty(status) ? "UNKNOWN" : status, false, true);
    }
    if (u.err == 0 && u.file) {
        if (f_speceq(position, "REWIND") || f_speceq(position, "START")) {
            if (std::fseek(u.file, 0, SEEK_SET) != 0)
                u.err = 71;
        } else if (f_speceq(position, "APPEND") || f_speceq(position, "END")) {
            if (std::fseek(u.file, 0, SEEK_END) != 0)
                u.err = 10;
        }
    }
    return u.err == 0 ? 1 : -1;
}

int f_close(int unit, const char* status)
{
    if (unit == -1)
        return -1;
    if (!IsUserUnit(unit) && unit != STDIN_UNIT && unit != STDOUT_UNIT)
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    if (unit == STDIN_UNIT || unit == STDOUT_UNIT || !u.file)
        return -1;
    u.err = 0;
    const bool keepStream = u.borrowedStream && (unit == IN_UNIT || unit == OUT_UNIT);
    const bool closed = keepStream || std::fclose(u.file) == 0;
    u.file = nullptr;
    u.borrowedStream = false;
    if (!closed) {
        u.err = 21;
        return -1;
    }
    if (!u.name.empty()) {
        bool remove = false;
        if (f_speceq(status, "KEEP"))
            remove = false;
        else if (f_speceq(status, "DELETE"))
            remove = true;
        else if (!Empty(status))
            u.err = 23;
        else
            remove = u.statusKind == FCRT_SCRATCH;
        if (remove && std::remove(u.name.c_str()) != 0)
            u.err = 22;
    }
    if (u.err != 0)
        return -1;
    u = FcrtUnit{};
    return 1;
}

void f_closeall()
{
    bool failed = false;
    for (int unit = 0; unit <= FCRT_MAX_USER_UNIT; ++unit)
        if (FcrtUnitTable[unit].file && f_close(unit, "") != 1)
            failed = true;
    if (failed)
        std::fputs("unable to properly close one or more units\n", stderr);
}

int f_isopen(int unit)
{
    if (unit == -1)
        return 0;
    if (!IsUserUnit(unit) && unit != STDIN_UNIT && unit != STDOUT_UNIT)
        f_badunit(unit);
    if (FcrtUnitTable[unit].file)
        return 1;
    if (unit == STDIN_UNIT || unit == STDOUT_UNIT)
        f_warn("failure to pre-open STDIN/OUT_UNIT - missing f77ini() call");
    return 0;
}

std::FILE* f_unitfile(int unit)
{
    if (unit == -1)
        return nullptr;
    if (!IsUserUnit(unit))
        f_badunit(unit);
    const FcrtUnit& u = FcrtUnitTable[unit];
    return u.action == FCRT_READONLY ? nullptr : u.file;
}

void f_setpad(int unit, const char* value)
{
    if (!IsUserUnit(unit))
        return;
    FcrtUnit& u = FcrtUnitTable[unit];
    if (f_speceq(value, "YES"))
        u.flags |= FCRT_PAD;
    else
        u.flags &= ~FCRT_PAD;
}

void f_setaction(int unit, const char* value)
{
    if (!IsUserUnit(unit))
        return;
    FcrtUnit& u = FcrtUnitTable[unit];
    if (f_speceq(value, "READ"))
        u.action = FCRT_READONLY;
    else if (f_speceq(value, "WRITE"))
        u.action = FCRT_WRITEONLY;
    else if (f_speceq(value, "READWRITE"))
        u.action = FCRT_READWRITE;
}

void f_setcc(int unit, bool on)
{
    if (!IsUserUnit(unit))
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    if (on)
        u.flags |= FCRT_CARRIAGE_CONTROL;
    else
        u.flags &= ~FCRT_CARRIAGE_CONTROL;
}

void f_setcrlf(int unit, bool on)
{
    if (!IsUserUnit(unit))
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    if (on)
        u.flags |= FCRT_CRLF;
    else
        u.flags &= ~FCRT_CRLF;
}

void f_setnoleadzero(int unit, bool on)
{
    if (!IsUserUnit(unit) && unit != STDOUT_UNIT)
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    if (on)
        u.flags |= FCRT_NO_LEAD_ZERO;
    else
        u.flags &= ~FCRT_NO_LEAD_ZERO;
}

int f_setblank(int unit, const char* value)
{
    if (!IsUserUnit(unit) || !FcrtUnitTable[unit].file || FcrtUnitTable[unit].err != 0)
        return -1;
    FcrtUnit& u = FcrtUnitTable[unit];
    if (f_speceq(value, "ZERO"))
        u.flags |= FCRT_BLANK_ZERO;
    else if (f_speceq(value, "NULL"))
        u.flags &= ~FCRT_BLANK_ZERO;
    else {
        u.err = 9;
        return -1;
    }
    return 1;
}

namespace {

const FcrtUnit* Inquired(int unit)
{
    if (unit < 0 || unit >= FCRT_UNIT_COUNT)
        return nullptr;
    return &FcrtUnitTable[unit];
}

const char* YesNo(bool yes)
{
    return yes ? "YES" : "NO";
}

} // namespace

int f_inqnamed(int unit)
{
    const FcrtUnit* u = Inquired(unit);
    return u && u->file && !u->name.empty() ? 1 : 0;
}

std::string f_inqname(int unit)
{
    const FcrtUnit* u = Inquired(unit);
    return u && u->file ? u->name : std::string();
}

std::string f_inqform(int unit)
{
    const FcrtUnit* u = Inquired(unit);
    return u && (u->flags & FCRT_UNFORMATTED) ? "UNFORMATTED" : "FORMATTED";
}

std::string f_inqformatted(int unit)
{
    const FcrtUnit* u = Inquired(unit);
    return YesNo(!u || !(u->flags & FCRT_UNFORMATTED));
}

std::string f_inqunformatted(int unit)
{
    const FcrtUnit* u = Inquired(unit);
    return YesNo(u && (u->flags & FCRT_UNFORMATTED));
}

int f_inqopened(int unit)
{
    const FcrtUnit* u = Inquired(unit);
    return u && u->file ? 1 : 0;
}

std::string f_inqdirect(int unit)
{
    const FcrtUnit* u = Inquired(unit);
    return YesNo(u && u->access == FCRT_DIRECT);
}

std::string f_inqsequential(int unit)
{
    const FcrtUnit* u = Inquired(unit);
    return YesNo(!u || u->access != FCRT_DIRECT);
}

std::string f_inqblank(int unit)
{
    const FcrtUnit* u = Inquired(unit);
    return u && (u->flags & FCRT_BLANK_ZERO) ? "ZERO" : "NULL";
}

std::string f_inqaccess(int unit)
{
    const FcrtUnit* u = Inquired(unit);
    return u && u->access == FCRT_DIRECT ? "DIRECT" : "SEQUENTIAL";
}

int f_inqfile(const char* file)
{
    const std::string name = f_trimname(file);
    for (int unit = 0; unit <= FCRT_MAX_USER_UNIT; ++unit) {
        const FcrtUnit& u = FcrtUnitTable[unit];
        if (u.file && (SameFileName(u.name, name) ||
                       SameFileName(u.name, os::ResolvePathNoCase(name).string())))
            return unit;
    }
    return -1;
}
