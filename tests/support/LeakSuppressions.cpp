// Leaks the LeakSanitizer must not report in any test program, whoever runs
// it (scripts/test, ctest or the program itself): fontconfig, under Pango,
// keeps its configuration and font cache for the life of the process and
// never frees them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
