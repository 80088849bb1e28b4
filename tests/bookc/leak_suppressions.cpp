// Fontconfig keeps the font patterns cairo looked up for the slot numbers until the process
// ends; under the leak checker those caches are not our leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
