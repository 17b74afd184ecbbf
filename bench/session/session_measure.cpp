// pelandra-session-measure: runs one saver program with the frame probe
// preloaded, lets it warm up, then measures a window of wall time: the frames
// it sent (from the probe's log), and the processor time that it and the X
// server used (the run time of all their threads, from /proc). It prints the figures for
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
//
// Beside the frames and the processor time it measures:
// - the frame wait's processor time, from the probe's readings of the
//   program thread's processor clock (see frame_stats.h for the span it
//   counts), less the cost of those readings themselves; and as a bound,
//   that plus the wall time from each frame's last image to the span's start;
// - the System V shared memory that the program holds: the segments mapped
//   into it (the /SYSV entries of /proc/PID/maps, each segment once), read
//   every 100 ms from its start to the measurement's end, and the peak.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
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

// The command line in parsed form. An attach_pid of 0 means that the program is to be launched
// from command.
struct Options {
    std::string name;
    std::string probe;
    std::string log;
    std::string intervals;
    pid_t server_pid = 0;
    pid_t attach_pid = 0;
    double warm_up = 1.0;
    double seconds = 10.0;
    // Points into main's argv and ends with a null pointer, as execv requires, so with no program
    // given it still has one entry.
    std::vector<char*> command;
};

// Ends the process with status 2, so callers need no path for going on after a failure.
[[noreturn]] void fail(const std::string& text) {
    std::fprintf(stderr, "pelandra-session-measure: %s\n", text.c_str());
    std::exit(2);
}

// Reads pairs of option and value up to "--" and takes the rest as the program with its arguments.
// A repeated option keeps its last value.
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
    // The last test compares two absences: no program and no attach PID. They are equal when both
    // or neither were given, and either case is refused. The probe and log are required with
    // --attach too.
    if (o.name.empty() || o.probe.empty() || o.log.empty() || o.server_pid <= 0 ||
        (o.command.size() < 2) == (o.attach_pid <= 0))
        fail(
            "usage: --name NAME --probe LIBRARY --log FILE --server-pid PID [--warm-up S] [--seconds S] "
            "(-- PROGRAM... | --attach PID)");
    return o;
}

// Uses the same clock as the probe's records, so that these times can be compared directly with
// time_ns in the log.
std::uint64_t now_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(now.tv_nsec);
}

// Sleeps to an absolute time, so a sleep that a signal interrupts can simply be repeated without
// growing longer. A deadline already past returns at once. 2500000000 splits into 2 s and
// 500000000 ns.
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
    // Searches from the end, because the command name may contain a closing parenthesis of its
    // own.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return false;
    // Skips the parenthesis and the space after it, so that the first field read is the state.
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
    // False when the line ran out before field 15. By then ticks has been written all the same, so
    // the caller must go by the result.
    return static_cast<bool>(fields);
}

// The processor time of a whole process in nanoseconds: the run time of each
// of its threads from /proc/PID/task/TID/schedstat, which the scheduler keeps
// to the nanosecond, where the clock ticks of /proc/PID/stat come in 10 ms
// steps (a tenth of a percent over 10 s). Without schedstat, the ticks.
bool process_cpu_ns(pid_t pid, std::uint64_t& cpu_ns) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* folder = opendir(tasks.c_str())) {
        std::uint64_t sum = 0;
        bool any = false;
        while (const dirent* entry = readdir(folder)) {
            if (entry->d_name[0] == '.') continue;
            std::ifstream file(tasks + "/" + entry->d_name + "/schedstat");
            std::uint64_t run_ns = 0;
            if (file >> run_ns) {
                sum += run_ns;
                any = true;
            }
        }
        closedir(folder);
        if (any) {
            cpu_ns = sum;
            return true;
        }
    }
    std::uint64_t ticks = 0;
    if (!process_ticks(pid, ticks)) return false;
    cpu_ns = ticks * 1000000000ull / static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
    return true;
}

struct Sample {
    std::uint64_t time_ns = 0;
    std::uint64_t program_cpu_ns = 0;
    std::uint64_t server_cpu_ns = 0;
};

Sample sample(pid_t program, pid_t server) {
    Sample s;
    s.time_ns = now_ns();
    if (!process_cpu_ns(program, s.program_cpu_ns)) fail("the program ended before the measurement did");
    if (!process_cpu_ns(server, s.server_cpu_ns)) fail("the X server is gone");
    return s;
}

pid_t launch(const Options& o) {
    const pid_t child = fork();
    if (child < 0) fail("fork failed");
    if (child == 0) {
        setenv("LD_PRELOAD", o.probe.c_str(), 1);
        setenv("PELANDRA_PROBE_LOG", o.log.c_str(), 1);
        setenv("PELANDRA_PROBE_CPU", "1", 1);
        execv(o.command[0], o.command.data());
        std::perror("exec");
        _exit(127);
    }
    return child;
}

// Waits for the child to be gone as well as signalling it, so its log has stopped growing when
// main maps it. For a launched child only, since an attached program has another parent.
void stop(pid_t child) {
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

// Pointers into the mapped file. Nothing unmaps it, so they hold until this process ends.
struct Log {
    const ProbeHeader* header = nullptr;
    const ProbeRecord* records = nullptr;
    std::uint64_t count = 0;
};

Log map_log(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("no probe log at " + path + ": was the probe preloaded?");
    struct stat info {};
    // The size is checked before mapping, because touching a mapped page beyond the end of the
    // file would raise SIGBUS.
    if (fstat(fd, &info) != 0 || static_cast<std::uint64_t>(info.st_size) < kProbeFileSize)
        fail("the probe log is short");
    void* base = mmap(nullptr, kProbeFileSize, PROT_READ, MAP_SHARED, fd, 0);
    // The mapping stays valid after its descriptor is closed.
    close(fd);
    if (base == MAP_FAILED) fail("cannot map the probe log");
    Log log;
    log.header = static_cast<const ProbeHeader*>(base);
    if (log.header->magic != kProbeMagic) fail("the probe log has no probe's mark");
    log.records = reinterpret_cast<const ProbeRecord*>(static_cast<const char*>(base) + sizeof(ProbeHeader));
    // Read once, so that the records an attached program goes on appending don't change the range
    // being measured.
    log.count = log.header->count.load();
    // The count can run past the records that the file has room for, and reading that far would
    // leave the mapping. A log that is exactly full is still accepted.
    if (log.count > kProbeCapacity) fail("the probe log overflowed");
    return log;
}

// The System V shared memory segments mapped into the process: their total
// size in bytes, each segment (by its id, the inode field) counted once.
struct SharedMemory {
    std::uint64_t bytes = 0;
    std::uint32_t segments = 0;
};

SharedMemory shared_memory_of(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/maps");
    SharedMemory held;
    std::vector<std::string> seen;
    for (std::string line; std::getline(file, line);) {
        if (line.find(" /SYSV") == std::string::npos) continue;
        std::istringstream fields(line);
        std::string range;
        std::string permissions;
        std::string offset;
        std::string device;
        std::string inode;
        if (!(fields >> range >> permissions >> offset >> device >> inode)) continue;
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos) continue;
        if (std::find(seen.begin(), seen.end(), inode) != seen.end()) continue;
        seen.push_back(inode);
        held.bytes +=
            std::stoull(range.substr(dash + 1), nullptr, 16) - std::stoull(range.substr(0, dash), nullptr, 16);
        ++held.segments;
    }
    return held;
}

// Sleeps until the deadline, reading the shared memory the program holds
// every 100 ms on the way and keeping the most seen.
void watch_until(std::uint64_t deadline_ns, pid_t pid, SharedMemory& peak) {
    constexpr std::uint64_t kEvery = 100000000ull;
    for (;;) {
        const SharedMemory held = shared_memory_of(pid);
        if (held.bytes > peak.bytes) peak = held;
        const std::uint64_t now = now_ns();
        if (now >= deadline_ns) return;
        sleep_until(std::min(deadline_ns, now + kEvery));
    }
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

    const std::uint64_t launched = now_ns();
    const pid_t child = o.attach_pid > 0 ? o.attach_pid : launch(o);
    SharedMemory shared_peak;
    watch_until(launched + static_cast<std::uint64_t>(o.warm_up * 1e9), child, shared_peak);
    const Sample begin = sample(child, o.server_pid);
    watch_until(begin.time_ns + static_cast<std::uint64_t>(o.seconds * 1e9), child, shared_peak);
    const Sample end = sample(child, o.server_pid);
    const long peak_kb = peak_resident_kb(child);
    if (o.attach_pid <= 0) stop(child);

    const Log log = map_log(o.log);
    std::vector<Frame> frames = frames_between(log.records, log.count, begin.time_ns, end.time_ns);
    if (frames.size() < 2) fail("fewer than two frames in the measured window");

    const double wall = static_cast<double>(end.time_ns - begin.time_ns) / 1e9;
    const double program_cpu = static_cast<double>(end.program_cpu_ns - begin.program_cpu_ns) / 1e9 / wall * 100.0;
    const double server_cpu = static_cast<double>(end.server_cpu_ns - begin.server_cpu_ns) / 1e9 / wall * 100.0;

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
    std::uint64_t waits = 0;
    std::uint64_t waits_marked = 0;
    std::uint64_t wait_cpu_ns = 0;
    std::uint64_t wait_stamps = 0;
    std::uint64_t wait_head_ns = 0;
    std::uint64_t wait_syncs = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].wait_measured) {
            ++waits;
            waits_marked += frames[i].wait_clock_marked ? 1 : 0;
            wait_cpu_ns += frames[i].wait_cpu_ns;
            wait_stamps += frames[i].wait_stamps;
            wait_head_ns += frames[i].wait_head_ns;
            wait_syncs += frames[i].wait_syncs;
        }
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
    // The probe's own readings inside the spans, each costing what it
    // measured at its start.
    const std::uint64_t stamp_cost_ns = log.header->cpu_stamp_cost_ns;
    const std::uint64_t probe_ns = std::min(wait_cpu_ns, wait_stamps * stamp_cost_ns);
    const double wall_ns = static_cast<double>(end.time_ns - begin.time_ns);
    const double wait_cpu = static_cast<double>(wait_cpu_ns - probe_ns) / wall_ns * 100.0;
    const double wait_bound = static_cast<double>(wait_cpu_ns - probe_ns + wait_head_ns) / wall_ns * 100.0;
    const double probe_cpu = static_cast<double>(probe_ns) / wall_ns * 100.0;
    const double shared_mb = static_cast<double>(shared_peak.bytes) / (1024.0 * 1024.0);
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
        "  frame wait          %.3f %% of one core (at most %.3f %%) over %llu waits, %llu of them ended by a clock "
        "read; %llu waits for the server inside; the probe's %llu clock readings there (%llu ns each, %.3f %%) "
        "taken out\n",
        wait_cpu, wait_bound, static_cast<unsigned long long>(waits), static_cast<unsigned long long>(waits_marked),
        static_cast<unsigned long long>(wait_syncs), static_cast<unsigned long long>(wait_stamps),
        static_cast<unsigned long long>(stamp_cost_ns), probe_cpu);
    std::printf("  shared memory held  peak %.1f MB in %u segments\n", shared_mb, shared_peak.segments);
    std::printf(
        "RESULT %s fps=%.3f median_ms=%.3f p99_ms=%.3f program_cpu=%.3f server_cpu=%.3f total_cpu=%.3f "
        "frames=%zu work_allocations=%llu library_allocations=%llu cycle_allocations=%llu peak_rss_kb=%ld "
        "wait_cpu=%.4f wait_cpu_bound=%.4f wait_marked=%.3f shm_peak_kb=%llu shm_segments=%u\n",
        o.name.c_str(), fps, interval_spread.median, interval_spread.p99, program_cpu, server_cpu,
        program_cpu + server_cpu, frames.size(), static_cast<unsigned long long>(work_allocations),
        static_cast<unsigned long long>(work_library_allocations), static_cast<unsigned long long>(cycle_allocations),
        peak_kb, wait_cpu, wait_bound, waits > 0 ? static_cast<double>(waits_marked) / static_cast<double>(waits) : 0.0,
        static_cast<unsigned long long>(shared_peak.bytes / 1024), shared_peak.segments);
    return 0;
}
