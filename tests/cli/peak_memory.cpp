// peak_memory PROGRAM ARGS…: runs PROGRAM, then writes on standard error
// "peak_memory: CHILD OWN": the peak resident set of the program and of
// this launcher, in KiB, and exits with the program's status.
//
// A program's peak as wait4 reports it is at least that of the process that
// started it (exec keeps the old address space's peak), so the test that
// measures the program starts it through this small process, built without
// sanitizers. OWN is this process's own peak since its exec (VmHWM): CHILD
// is the program's own only when it is larger.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// VmHWM of /proc/self/status, in KiB; -1 if it cannot be read.
long own_peak_kib() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) std::sscanf(line + 6, "%ld", &kib);
    }
    std::fclose(f);
    return kib;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: peak_memory PROGRAM [ARGS…]\n");
        return 125;
    }
    const pid_t pid = fork();
    if (pid < 0) return 125;
    if (pid == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage child{};
    while (wait4(pid, &status, 0, &child) < 0) {
        if (errno != EINTR) return 125;
    }
    std::fprintf(stderr, "peak_memory: %ld %ld\n", child.ru_maxrss, own_peak_kib());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 126;
}
