// Under the sanitizers: libdbus, which SDL opens on a desktop session, keeps its connection
// data to the end of the process. Nothing of ours is hidden by this.

#include "support/Sanitizers.h"

#if GH_TEST_ASAN
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
