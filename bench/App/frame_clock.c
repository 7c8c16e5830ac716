// Preloaded into the game by the window figures script: one line per frame of the main loop with the main
// thread's CPU time for it. A frame begins where the loop asks SDL for its input (the first SDL_PollEvent after
// one that found the queue empty), so a frame that overran its time and went on without waiting is still a
// frame of its own; the wait between frames costs next to no CPU. A frame in which the developer channel wrote
// its state file is marked: the channel serves the driver, not the player.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef union SDL_Event SDL_Event;

static int out = -1;
static double frameStart = -1;
static int queueEmptied = 1, channelWrote = 0;

static double Seconds(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

int SDL_PollEvent(SDL_Event* event) {
    static int (*poll)(SDL_Event*) = NULL;
    if (!poll) poll = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    if (queueEmptied) {
        const double cpu = Seconds(CLOCK_THREAD_CPUTIME_ID);
        if (out == -1) {
            const char* path = getenv("ZUZEZ_FRAME_CLOCK");
            out = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -2;
        }
        if (out >= 0 && frameStart >= 0) {
            char line[96];
            int n = snprintf(line, sizeof line, "%.6f %.1f %d\n", Seconds(CLOCK_MONOTONIC), (cpu - frameStart) * 1e6,
                             channelWrote);
            if (write(out, line, (size_t)n) != n) {
                close(out);
                out = -2;
            }
        }
        channelWrote = 0;
        frameStart = Seconds(CLOCK_THREAD_CPUTIME_ID); // this line's own write is not the next frame's
    }
    const int result = poll(event);
    queueEmptied = result == 0;
    return result;
}

int rename(const char* from, const char* to) {
    static int (*real)(const char*, const char*) = NULL;
    if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    const size_t n = strlen(to), k = strlen("dev-state.json");
    if (n >= k && strcmp(to + n - k, "dev-state.json") == 0) channelWrote = 1;
    return real(from, to);
}
