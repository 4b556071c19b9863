#!/bin/sh
# Runs the C++ compiler on OptionVarMismatch.cpp: as it stands it must
# compile; with each MISMATCH_* switch it must be refused by the option
# table's compile-time check (or, for a long member, by the missing
# binding), so that an entry whose size or format does not fit its member
# can never be built.
#   check_entry_mismatch.sh <c++ compiler> <source root> <OptionVarMismatch.cpp>
cxx=$1
root=$2
src=$3
compile() {
    "$cxx" -std=c++20 -fsyntax-only -I"$root" "$@" "$src" 2>&1
}
if ! out=$(compile); then
    echo "the fitting entry does not compile:"
    echo "$out"
    exit 1
fi
status=0
for case in SIZE FORMAT TEXT FONT LONG; do
    if out=$(compile -DMISMATCH_$case); then
        echo "MISMATCH_$case compiled although the entry does not fit its member"
        status=1
    elif ! echo "$out" | grep -q -e EntryDoesNotFitItsVariable -e "no matching function for call to .Bind"; then
        echo "MISMATCH_$case failed for another reason:"
        echo "$out"
        status=1
    else
        echo "MISMATCH_$case refused"
    fi
done
exit $status
