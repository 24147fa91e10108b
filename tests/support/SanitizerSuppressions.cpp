// Reports the sanitizers must not make in the tests' sanitizer builds (compiled into every test
// executable of such a build); each is a library's, not ours.
//
// Leaks: fontconfig keeps the values of its font patterns behind encoded offsets, which the leak
// checker cannot follow: the fonts the toolkit's text system (kept until the process ends) and
// Pango hold would all read as lost.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// Strict string checks (./test.sh): libxkbcommon-x11 copies the keymap's names out of the server's
// reply with strndup and their lengths; the names are not zero-terminated there, which strndup
// allows but the strict check does not.
extern "C" const char* __asan_default_suppressions() {
    return "interceptor_via_lib:libxkbcommon-x11.so\n";
}
