// pelandra-session-measure: runs one saver program with the frame probe
// preloaded, lets it warm up, then measures a window of wall time: the frames
// it sent (from the probe's log), and the processor time that it and the X
// server used (user plus system, from /proc). It prints the figures for
// people and one RESULT line for the script that compares two runs.
//
//   pelandra-session-measure --name NAME --probe LIBRARY --log FILE
//       --server-pid PID [--warm-up SECONDS] [--seconds SECONDS]
//       [--intervals FILE] -- PROGRAM [ARGS...]
//   pelandra-session-measure ... --attach PID
//
// With --attach it measures a program that another program started with
// the probe preloaded (the XScreenSaver daemon starting its display mode),
// and leaves it running: its starter ends it.
//
// With --intervals it also writes every frame interval, in milliseconds, one
// a line, for a closer look at the pacing.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/session/frame_stats.h"
#include "bench/session/probe_log.h"

namespace {

using namespace pelandra::bench;

struct Options {
    std::string name;
    std::string probe;
    std::string log;
    std::string intervals;
    pid_t server_pid = 0;
    pid_t attach_pid = 0;
    double warm_up = 1.0;
    double seconds = 10.0;
    std::vector<char*> command;
};

[[noreturn]] void fail(const std::string& text) {
    std::fprintf(stderr, "pelandra-session-measure: %s\n", text.c_str());
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) fail("missing value after " + arg);
        const std::string value = argv[++i];
        if (arg == "--name")
            o.name = value;
        else if (arg == "--probe")
            o.probe = value;
        else if (arg == "--log")
            o.log = value;
        else if (arg == "--intervals")
            o.intervals = value;
        else if (arg == "--server-pid")
            o.server_pid = static_cast<pid_t>(std::stol(value));
        else if (arg == "--attach")
            o.attach_pid = static_cast<pid_t>(std::stol(value));
        else if (arg == "--warm-up")
            o.warm_up = std::stod(value);
        else if (arg == "--seconds")
            o.seconds = std::stod(value);
        else
            fail("unknown option " + arg);
    }
    for (; i < argc; ++i) o.command.push_back(argv[i]);
    o.command.push_back(nullptr);
    if (o.name.empty() || o.probe.empty() || o.log.empty() || o.server_pid <= 0 ||
        (o.command.size() < 2) == (o.attach_pid <= 0))
        fail(
            "usage: --name NAME --probe LIBRARY --log FILE --server-pid PID [--warm-up S] [--seconds S] "
            "(-- PROGRAM... | --attach PID)");
    return o;
}

std::uint64_t now_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(now.tv_nsec);
}

void sleep_until(std::uint64_t deadline_ns) {
    timespec at{static_cast<time_t>(deadline_ns / 1000000000ull), static_cast<long>(deadline_ns % 1000000000ull)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {}
}

// User plus system time of a whole process, all its threads, in clock ticks.
// Fields 14 and 15 of /proc/PID/stat, counted after the command name, which
// is in parentheses and may itself hold spaces.
bool process_ticks(pid_t pid, std::uint64_t& ticks) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(file, text)) return false;
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    std::uint64_t utime = 0;
    std::uint64_t stime = 0;
    // After the name: state is field 3, so utime (14) is the 12th from here.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14) utime = std::stoull(field);
        if (n == 15) stime = std::stoull(field);
    }
    ticks = utime + stime;
    return static_cast<bool>(fields);
}

struct Sample {
    std::uint64_t time_ns = 0;
    std::uint64_t program_ticks = 0;
    std::uint64_t server_ticks = 0;
};

Sample sample(pid_t program, pid_t server) {
    Sample s;
    s.time_ns = now_ns();
    if (!process_ticks(program, s.program_ticks)) fail("the program ended before the measurement did");
    if (!process_ticks(server, s.server_ticks)) fail("the X server is gone");
    return s;
}

pid_t launch(const Options& o) {
    const pid_t child = fork();
    if (child < 0) fail("fork failed");
    if (child == 0) {
        setenv("LD_PRELOAD", o.probe.c_str(), 1);
        setenv("PELANDRA_PROBE_LOG", o.log.c_str(), 1);
        execv(o.command[0], o.command.data());
        std::perror("exec");
        _exit(127);
    }
    return child;
}

void stop(pid_t child) {
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

struct Log {
    const ProbeHeader* header = nullptr;
    const ProbeRecord* records = nullptr;
    std::uint64_t count = 0;
};

Log map_log(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("no probe log at " + path + ": was the probe preloaded?");
    struct stat info {};
    if (fstat(fd, &info) != 0 || static_cast<std::uint64_t>(info.st_size) < kProbeFileSize)
        fail("the probe log is short");
    void* base = mmap(nullptr, kProbeFileSize, PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    if (base == MAP_FAILED) fail("cannot map the probe log");
    Log log;
    log.header = static_cast<const ProbeHeader*>(base);
    if (log.header->magic != kProbeMagic) fail("the probe log has no probe's mark");
    log.records = reinterpret_cast<const ProbeRecord*>(static_cast<const char*>(base) + sizeof(ProbeHeader));
    log.count = log.header->count.load();
    if (log.count > kProbeCapacity) fail("the probe log overflowed");
    return log;
}

// The most memory the process has held resident so far, in kilobytes
// (VmHWM of /proc/PID/status); 0 when it cannot be read.
long peak_resident_kb(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));

    const std::uint64_t launched = now_ns();
    const pid_t child = o.attach_pid > 0 ? o.attach_pid : launch(o);
    sleep_until(launched + static_cast<std::uint64_t>(o.warm_up * 1e9));
    const Sample begin = sample(child, o.server_pid);
    sleep_until(begin.time_ns + static_cast<std::uint64_t>(o.seconds * 1e9));
    const Sample end = sample(child, o.server_pid);
    const long peak_kb = peak_resident_kb(child);
    if (o.attach_pid <= 0) stop(child);

    const Log log = map_log(o.log);
    std::vector<Frame> frames = frames_between(log.records, log.count, begin.time_ns, end.time_ns);
    if (frames.size() < 2) fail("fewer than two frames in the measured window");

    const double wall = static_cast<double>(end.time_ns - begin.time_ns) / 1e9;
    const double program_cpu = static_cast<double>(end.program_ticks - begin.program_ticks) / tick / wall * 100.0;
    const double server_cpu = static_cast<double>(end.server_ticks - begin.server_ticks) / tick / wall * 100.0;

    std::vector<double> intervals;
    std::vector<double> work;
    std::uint64_t puts = 0;
    std::uint64_t shared_puts = 0;
    std::uint64_t pixels = 0;
    std::uint64_t work_allocations = 0;
    std::uint64_t work_library_allocations = 0;
    std::uint64_t syncs = 0;
    std::uint64_t cycle_allocations = 0;
    std::uint64_t cycles = 0;
    std::uint64_t frames_allocating = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i > 0) intervals.push_back(static_cast<double>(frames[i].first_put_ns - frames[i - 1].first_put_ns) / 1e6);
        work.push_back(static_cast<double>(frames[i].work_ns) / 1e6);
        puts += frames[i].puts;
        shared_puts += frames[i].shared_puts;
        pixels += frames[i].pixels;
        work_allocations += frames[i].work_allocations;
        work_library_allocations += frames[i].work_library_allocations;
        syncs += frames[i].syncs;
        if (frames[i].cycle_complete) {
            ++cycles;
            cycle_allocations += frames[i].cycle_allocations;
            if (frames[i].cycle_allocations != 0) ++frames_allocating;
        }
    }
    const double span = static_cast<double>(frames.back().first_put_ns - frames.front().first_put_ns) / 1e9;
    const double fps = static_cast<double>(frames.size() - 1) / span;
    std::size_t late = 0;
    for (double interval : intervals) late += interval >= 25.0 ? 1 : 0;
    if (!o.intervals.empty()) {
        std::ofstream out(o.intervals);
        for (double interval : intervals) out << interval << '\n';
    }
    const Spread interval_spread = spread_of(intervals);
    const Spread work_spread = spread_of(work);
    const auto n = static_cast<double>(frames.size());

    std::printf("%s: %zu frames in %.2f s of wall time\n", o.name.c_str(), frames.size(), wall);
    std::printf("  frame rate          %.2f frames/s\n", fps);
    std::printf(
        "  frame interval      median %.2f ms, p99 %.2f ms, min %.2f ms, max %.2f ms; %zu of %zu at 25 ms or more\n",
        interval_spread.median, interval_spread.p99, interval_spread.min, interval_spread.max, late, intervals.size());
    std::printf("  time making a frame median %.2f ms, p99 %.2f ms\n", work_spread.median, work_spread.p99);
    std::printf("  images per frame    %.1f (%.1f through shared memory), %.0f pixels\n", static_cast<double>(puts) / n,
                static_cast<double>(shared_puts) / n, static_cast<double>(pixels) / n);
    std::printf("  waits for the server %llu in %zu frames\n", static_cast<unsigned long long>(syncs), frames.size());
    std::printf(
        "  allocations         %llu while making frames (%llu of them inside the X library), %llu over %llu "
        "whole frame cycles (%llu cycles allocated)\n",
        static_cast<unsigned long long>(work_allocations), static_cast<unsigned long long>(work_library_allocations),
        static_cast<unsigned long long>(cycle_allocations), static_cast<unsigned long long>(cycles),
        static_cast<unsigned long long>(frames_allocating));
    std::printf("  CPU of one core     program %.2f %%, X server %.2f %%, together %.2f %%\n", program_cpu, server_cpu,
                program_cpu + server_cpu);
    std::printf("  peak resident       %.1f MB\n", static_cast<double>(peak_kb) / 1024.0);
    std::printf(
        "RESULT %s fps=%.3f median_ms=%.3f p99_ms=%.3f program_cpu=%.3f server_cpu=%.3f total_cpu=%.3f "
        "frames=%zu work_allocations=%llu library_allocations=%llu cycle_allocations=%llu peak_rss_kb=%ld\n",
        o.name.c_str(), fps, interval_spread.median, interval_spread.p99, program_cpu, server_cpu,
        program_cpu + server_cpu, frames.size(), static_cast<unsigned long long>(work_allocations),
        static_cast<unsigned long long>(work_library_allocations), static_cast<unsigned long long>(cycle_allocations),
        peak_kb);
    return 0;
}
