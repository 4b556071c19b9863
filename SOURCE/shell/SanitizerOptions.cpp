// Leaks the LeakSanitizer of a sanitizer build must not report for the
// program: fontconfig, under Pango's text drawing, keeps its configuration
// and font cache for the life of the process and never frees them; the
// JavaScript engine of the web browser keeps what it sets up when it is
// loaded, and the browser engine its process-wide state. Without the
// sanitizer nothing reads this.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libjavascriptcoregtk-4.1.so\n"
           "leak:libwebkit2gtk-4.1.so\n";
}
