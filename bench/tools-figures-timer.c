// The timer of bench/tools-figures.sh: starts each of a few commands RUNS times, the commands
// taken in turn (each round starting one later), so that what the machine does meanwhile falls
// on all of them alike, and prints for each the median, first and third quartile of its wall
// time from the start to the end of its process; then, from one run more traced to its exit,
// how many shared libraries it had mapped then (from /proc/PID/maps, so that libraries opened
// at run time count, and an exec'd program's are the ones it ended with).
//
// Usage: tools-figures-timer RUNS COMMAND_FILE
// COMMAND_FILE has a line for each command: its key, then its words, separated by tabs.
// Output: a line for each command: key, median ms, first quartile ms, third quartile ms,
// libraries, separated by tabs. Standard input, output and error of the commands are
// /dev/null; a command that fails stops the timer.

#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

enum { kMaxCommands = 16, kMaxWords = 32, kMaxLine = 4096, kMaxLibraries = 512 };

struct Command {
    char line[kMaxLine];
    char* key;
    char* words[kMaxWords + 1];
    double* samples;
};

static void fail(const char* what) {
    fprintf(stderr, "tools-figures-timer: %s: %s\n", what, strerror(errno));
    exit(1);
}

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static int read_commands(const char* file, struct Command* commands) {
    FILE* in = fopen(file, "r");
    if (!in) fail(file);
    int count = 0;
    while (count < kMaxCommands && fgets(commands[count].line, kMaxLine, in)) {
        struct Command* c = &commands[count];
        c->line[strcspn(c->line, "\n")] = '\0';
        if (!c->line[0]) continue;
        c->key = strtok(c->line, "\t");
        int n = 0;
        for (char* word = strtok(NULL, "\t"); word && n < kMaxWords; word = strtok(NULL, "\t"))
            c->words[n++] = word;
        c->words[n] = NULL;
        if (n == 0) {
            fprintf(stderr, "tools-figures-timer: %s has no words\n", c->key);
            exit(1);
        }
        ++count;
    }
    fclose(in);
    return count;
}

// One run: the wall milliseconds from the spawn to the end of the process.
static double time_one(const struct Command* c, const posix_spawn_file_actions_t* quiet) {
    const double start = now_ms();
    pid_t pid;
    const int error = posix_spawn(&pid, c->words[0], quiet, NULL, c->words, environ);
    if (error) {
        errno = error;
        fail(c->words[0]);
    }
    int status;
    if (waitpid(pid, &status, 0) < 0) fail("waitpid");
    const double end = now_ms();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "tools-figures-timer: %s failed (status %d)\n", c->key, status);
        exit(1);
    }
    return end - start;
}

// The shared objects among the files mapped by `pid`, each counted once.
static int count_libraries(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/maps", (int)pid);
    FILE* maps = fopen(path, "r");
    if (!maps) fail(path);
    static char seen[kMaxLibraries][kMaxLine];
    int count = 0;
    char line[kMaxLine + 256];
    while (fgets(line, sizeof line, maps)) {
        char* file = strchr(line, '/');
        if (!file) continue;
        file[strcspn(file, "\n")] = '\0';
        const char* so = strstr(file, ".so");
        if (!so || (so[3] != '\0' && so[3] != '.')) continue;
        int known = 0;
        for (int i = 0; i < count && !known; ++i)
            known = strcmp(seen[i], file) == 0;
        if (!known && count < kMaxLibraries) {
            snprintf(seen[count], kMaxLine, "%s", file);
            ++count;
        }
    }
    fclose(maps);
    return count;
}

// Runs the command once under ptrace, stopping it at its exit to read its maps.
static int libraries_at_exit(const struct Command* c) {
    const pid_t pid = fork();
    if (pid < 0) fail("fork");
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        ptrace(PTRACE_TRACEME, 0, NULL, NULL);
        execv(c->words[0], c->words);
        _exit(127);
    }
    int status;
    int libraries = -1;
    if (waitpid(pid, &status, 0) < 0) fail("waitpid");  // stopped at its exec
    ptrace(PTRACE_SETOPTIONS, pid, NULL,
           (void*)(long)(PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL));
    ptrace(PTRACE_CONT, pid, NULL, NULL);
    while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
        int pass = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8)))
            libraries = count_libraries(pid);
        else if (status >> 8 != (SIGTRAP | (PTRACE_EVENT_EXEC << 8)))
            pass = WSTOPSIG(status);  // a signal of its own: deliver it
        ptrace(PTRACE_CONT, pid, NULL, (void*)(long)pass);
    }
    return libraries;
}

static int by_value(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static double quantile(const double* sorted, int n, double q) {
    const double at = q * (n - 1);
    const int below = (int)at;
    const double part = at - below;
    return below + 1 < n ? sorted[below] * (1 - part) + sorted[below + 1] * part : sorted[below];
}

int main(int argc, char** argv) {
    if (argc != 3 || atoi(argv[1]) < 1) {
        fprintf(stderr, "usage: tools-figures-timer RUNS COMMAND_FILE\n");
        return 2;
    }
    const int runs = atoi(argv[1]);
    static struct Command commands[kMaxCommands];
    const int count = read_commands(argv[2], commands);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);

    for (int i = 0; i < count; ++i) {
        commands[i].samples = calloc((size_t)runs, sizeof(double));
        if (!commands[i].samples) fail("calloc");
        time_one(&commands[i], &quiet);  // a first run fills the page cache
    }
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < count; ++k) {
            struct Command* c = &commands[(run + k) % count];
            c->samples[run] = time_one(c, &quiet);
        }
    }
    for (int i = 0; i < count; ++i) {
        struct Command* c = &commands[i];
        qsort(c->samples, (size_t)runs, sizeof(double), by_value);
        printf("%s\t%.3f\t%.3f\t%.3f\t%d\n", c->key, quantile(c->samples, runs, 0.5),
               quantile(c->samples, runs, 0.25), quantile(c->samples, runs, 0.75),
               libraries_at_exit(c));
        free(c->samples);
    }
    posix_spawn_file_actions_destroy(&quiet);
    return 0;
}
