// A web page starts no programs. The C library the browser build links has no posix_spawnp; the
// engine's desktop opener (never the page's own, which opens tabs) gets a plain "not supported".
#include <errno.h>
#include <spawn.h>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
