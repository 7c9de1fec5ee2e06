/* A library that tells which of its builds was loaded, for the tests that
   load libraries by name. */
__attribute__((visibility("default"))) const char* ProbeOrigin(void) { return PROBE_ORIGIN; }
