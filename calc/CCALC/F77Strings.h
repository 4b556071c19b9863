// Internal files and fixed-length texts of the formatted I/O run time.
//
// An internal file is a caller's text used as the record of unit 100 for one
// WRITE or READ statement. The unit is bound to the real capacity of the
// caller's buffer: further records (after "/" or format reversion) follow
// at length + 1 intervals only as far as that capacity reaches; beyond it
// the transfer stops with status 53.
//
// A fixed-length text is a character array of declared length n holding n
// characters padded with blanks and a zero byte; assignment pads with
// blanks and comparison treats the shorter text as blank-padded.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Internal WRITE and READ on text[0 .. length-1]. `capacity` is the number of
// bytes the caller's buffer really holds; 0 means length + 1 (one record and
// its zero byte).
void f_intwrite(char* text, int32_t length, const char* format, size_t capacity = 0);
void f_intread(char* text, int32_t length, const char* format, size_t capacity = 0);
// The same on the substring text[from .. to] (both included).
void f_intwritesub(char* text, int32_t from, int32_t to, const char* format);
void f_intreadsub(char* text, int32_t from, int32_t to, const char* format);

// Assigns source to target[from .. to] of a target of declared length n.
void f_substrset(char* target, int32_t from, int32_t to, int32_t n, const char* source);
// Whole-variable assignment: n characters, blank-padded, and a zero byte.
void f_strassign(char* target, const char* source, int32_t n);
// Compares as if the shorter text were padded with blanks.
int f_strcmp(const char* a, const char* b);
// The same with letters compared in lower case (specifier values).
int f_specmp(const char* a, const char* b);
// Cuts or pads text to exactly n characters with `fill`, then a zero byte.
void f_strpad(char* text, char fill, int32_t n);
// A zero-terminated copy of the n bytes of a raw field, zero bytes as blanks.
std::string ntstr(const char* field, int32_t n);

// Character temporary: the result of a substring or a concatenation.
struct CHRTMP {
    int32_t length = 0;
    std::unique_ptr<char[]> buffer;
    int32_t capacity = 0;
};
void f_subs(CHRTMP* temp, const char* source, int32_t from, int32_t to);
void f_concat(CHRTMP* temp, std::initializer_list<const char*> texts);

// Name helpers of OPEN: copy at most n characters; trim blanks, tabs and
// newlines at both ends (in place, or into a new text); lower case.
void f_strncopy(char* target, const char* source, int32_t n);
void f_trim(char* text);
std::string f_trimname(const char* name);
std::string f_lowercase(std::string text);

// Array helpers: end each of `count` fixed-length texts stored every
// `stride` bytes with a zero byte (at its last position); release the texts
// of {identifier, text} records; reset {identifier, value} records; free
// the texts of an array.
struct FcrtIdText {
    int32_t id = -1;
    std::unique_ptr<char[]> text;
};
struct FcrtIdValue {
    int32_t id = -1;
    int32_t value = 0;
};
void f_strarrend(char* texts, int32_t count, int32_t stride);
void f_releaseidtexts(std::vector<FcrtIdText>& records);
void f_resetidvalues(std::vector<FcrtIdValue>& records);
void f_freetexts(std::vector<std::unique_ptr<char[]>>& texts);
