// Leaks the LeakSanitizer of a sanitizer build must not report for the
// program: fontconfig, under Pango's text drawing, keeps its configuration
// and font cache for the life of the process and never frees them. Without
// the sanitizer nothing reads this.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
