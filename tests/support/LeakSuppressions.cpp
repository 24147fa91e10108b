// Leaks the leak checker must not report in the tests' sanitizer builds (compiled into every test
// executable of such a build). Fontconfig keeps the values of its font patterns behind encoded
// offsets, which the checker cannot follow: the fonts the toolkit's text system (kept until the
// process ends) and Pango hold would all read as lost.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
