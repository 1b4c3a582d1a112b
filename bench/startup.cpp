#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

// Start-up to ready and peak memory of two programs, each run as a whole
// process, alternating, for a number of rounds; prints the medians.
namespace {

struct Run {
    double milliseconds = 0.0;
    double peakMebibytes = 0.0;
};

bool runOnce(const char* program, Run& run)
{
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, arguments, environ) != 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return false;
    const auto end = std::chrono::steady_clock::now();
    run.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    run.peakMebibytes = static_cast<double>(usage.ru_maxrss) / 1024.0; // kibibytes on Linux
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PROGRAM BARE_DIALOG ROUNDS\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[3]));
    std::vector<double> programTime, bareTime, programPeak, barePeak;
    // One run of each first, so that both start with warm file caches.
    Run warm;
    if (!runOnce(argv[1], warm) || !runOnce(argv[2], warm)) {
        std::fprintf(stderr, "a program did not start or did not end cleanly\n");
        return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        Run program, bare;
        const bool programFirst = round % 2 == 0;
        const bool ok = programFirst ? runOnce(argv[1], program) && runOnce(argv[2], bare)
                                     : runOnce(argv[2], bare) && runOnce(argv[1], program);
        if (!ok) {
            std::fprintf(stderr, "round %d: a program did not end cleanly\n", round);
            return 1;
        }
        programTime.push_back(program.milliseconds);
        bareTime.push_back(bare.milliseconds);
        programPeak.push_back(program.peakMebibytes);
        barePeak.push_back(bare.peakMebibytes);
    }
    const double t1 = median(programTime), t0 = median(bareTime);
    const double m1 = median(programPeak), m0 = median(barePeak);
    std::printf(
        "start-up to ready, median of %d rounds: calculator %.1f ms, bare dialog %.1f ms, ratio %.3f (target 1.10)\n",
        rounds, t1, t0, t1 / t0);
    std::printf("  calculator min %.1f max %.1f ms; bare dialog min %.1f max %.1f ms\n",
                *std::min_element(programTime.begin(), programTime.end()),
                *std::max_element(programTime.begin(), programTime.end()),
                *std::min_element(bareTime.begin(), bareTime.end()),
                *std::max_element(bareTime.begin(), bareTime.end()));
    std::printf("peak resident memory, median: calculator %.1f MiB, bare dialog %.1f MiB, ratio %.3f (target 1.10)\n",
                m1, m0, m1 / m0);
    return 0;
}
