// Mesa's drivers leak at exit and are unloaded before LeakSanitizer reports,
// so no suppression can name them: leak checks are off in this test binary
// only (every other test binary keeps them).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
