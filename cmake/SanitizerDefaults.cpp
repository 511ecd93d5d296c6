// The sanitizer runtimes' defaults for every program of a sanitizer build, the tests among them; options given in
// the environment still come first.

extern "C" {

// Qt and the libraries under it are not built with the thread sanitizer, which therefore cannot see how they
// synchronise their own threads: it reports the races met in the code built with it, ours, and not those it would
// imagine inside them.
const char* __tsan_default_options() {
    return "ignore_noninstrumented_modules=1";
}

// An undefined behaviour stops the program with its stack, as an address fault does, rather than printing a line that
// a passing test hides.
const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
}
