// Emscripten's C library declares posix_spawnp but has none: neither a browser page nor node's
// sandbox starts processes. The game starts one only to open a web address with the desktop's
// opener ("xdg-open ADDRESS"); in a browser the page opens it in a new tab instead, elsewhere the
// start fails as it would on a desktop without an opener.
#include <emscripten/emscripten.h>
#include <errno.h>
#include <spawn.h>

EM_JS(int, slipstream_open_in_browser, (const char* address), {
    if (typeof window === 'undefined' || typeof window.open !== 'function') return 0;
    window.open(UTF8ToString(address), '_blank', 'noopener');
    return 1;
});

int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attributes, char* const argv[], char* const environment[]) {
    (void)file;
    (void)actions;
    (void)attributes;
    (void)environment;
    if (argv[0] == NULL || argv[1] == NULL || !slipstream_open_in_browser(argv[1])) return ENOSYS;
    *pid = 0;  // no child to wait for: waitpid finds none
    return 0;
}
