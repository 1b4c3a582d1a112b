#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

// Start-up to ready of several programs, each run as a whole process, in
// turn, for a number of rounds: wall time, CPU time and peak memory, as
// medians with their spread, and the first program's against each other's.
namespace {

struct Run {
    double wall = 0.0; // milliseconds
    double cpu = 0.0; // milliseconds, user and system
    double peak = 0.0; // mebibytes resident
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
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    run.wall = std::chrono::duration<double, std::milli>(end - start).count();
    run.cpu = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.peak = static_cast<double>(usage.ru_maxrss) / 1024.0; // kibibytes on Linux
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The value at a fraction of the way through the sorted values, between
// neighbours where it falls between two.
double quantile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const double at = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

std::string spread(const std::vector<double>& values, const char* unit, int decimals)
{
    char text[160];
    std::snprintf(text, sizeof text, "median %.*f%s%s, quartiles %.*f-%.*f, min-max %.*f-%.*f", decimals,
                  quantile(values, 0.5), *unit ? " " : "", unit, decimals, quantile(values, 0.25), decimals,
                  quantile(values, 0.75), decimals, quantile(values, 0.0), decimals, quantile(values, 1.0));
    return text;
}

struct Figures {
    std::vector<double> wall, cpu, peak;
};

std::vector<double> ratios(const std::vector<double>& numerators, const std::vector<double>& denominators)
{
    std::vector<double> result;
    for (std::size_t i = 0; i < numerators.size(); ++i)
        result.push_back(numerators[i] / denominators[i]);
    return result;
}

const char* baseName(const char* path)
{
    const char* const slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ROUNDS PROGRAM OTHER_PROGRAM...\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const std::vector<const char*> programs(argv + 2, argv + argc);
    // One run of each first, so that all start with warm file caches.
    for (const char* program : programs) {
        Run warm;
        if (!runOnce(program, warm)) {
            std::fprintf(stderr, "%s did not start or did not end cleanly\n", program);
            return 1;
        }
    }
    std::vector<Figures> figures(programs.size());
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with the next program, so none always runs first.
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            const std::size_t which = (turn + static_cast<std::size_t>(round)) % programs.size();
            Run run;
            if (!runOnce(programs[which], run)) {
                std::fprintf(stderr, "round %d: %s did not end cleanly\n", round, programs[which]);
                return 1;
            }
            figures[which].wall.push_back(run.wall);
            figures[which].cpu.push_back(run.cpu);
            figures[which].peak.push_back(run.peak);
        }
    }
    std::printf("start-up to ready, %d rounds\n", rounds);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        std::printf("  %s\n", baseName(programs[i]));
        std::printf("    wall time %s\n", spread(figures[i].wall, "ms", 1).c_str());
        std::printf("    CPU time  %s\n", spread(figures[i].cpu, "ms", 1).c_str());
        std::printf("    peak resident memory %s\n", spread(figures[i].peak, "MiB", 2).c_str());
    }
    // Paired by round, which cancels most of the machine's drifting load.
    for (std::size_t i = 1; i < programs.size(); ++i) {
        std::printf("  %s / %s, per round\n", baseName(programs[0]), baseName(programs[i]));
        std::printf("    wall time %s\n", spread(ratios(figures[0].wall, figures[i].wall), "", 3).c_str());
        std::printf("    CPU time  %s\n", spread(ratios(figures[0].cpu, figures[i].cpu), "", 3).c_str());
        std::printf("    peak resident memory %s\n", spread(ratios(figures[0].peak, figures[i].peak), "", 3).c_str());
    }
    return 0;
}
