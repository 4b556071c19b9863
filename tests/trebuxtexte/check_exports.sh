#!/bin/sh
# The library exports exactly the five lookups (binutils' view of its
# dynamic symbol table, nm -D and objdump -T), and the client that loads it
# at run time prints both counts and the texts, which iconv reads as
# Windows-1252.
set -eu
LIB=$1
CLIENT=$2
defined=$(nm -D --defined-only "$LIB" | awk '{print $3}' | sort | tr '\n' ' ')
expected="TBGetErrorCount TBGetErrorType TBGetInvocation TBGetInvocationCount TBGetString "
if [ "$defined" != "$expected" ]; then
    echo "nm -D lists: $defined" >&2
    exit 1
fi
functions=$(objdump -T "$LIB" | awk '$4 == ".text" {print $NF}' | sort | tr '\n' ' ')
if [ "$functions" != "$expected" ]; then
    echo "objdump -T lists: $functions" >&2
    exit 1
fi
out=$("$CLIENT" "$LIB" | iconv -f CP1252 -t UTF-8)
printf '%s\n' "$out" | grep -qx 'TBGetErrorCount: 13'
printf '%s\n' "$out" | grep -qx 'TBGetInvocationCount: 4'
printf '%s\n' "$out" | grep -qx 'TBGetString 32: Das Verzeichnis ist schreibgeschützt. Bitte wählen Sie ein anderes.'
printf '%s\n' "$out" | grep -qx 'TBGetInvocation 3: weiß nicht'
[ "$(printf '%s\n' "$out" | grep -c '^TBGetString ')" -eq 33 ]
echo "exports and client output as expected"
