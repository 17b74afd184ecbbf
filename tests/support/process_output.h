// A started program's output, read from its pipe by a thread of its own as
// it comes, so the program never blocks on a full pipe while the test looks
// elsewhere, and the test can wait for a line or for the pipe's end.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace desktop {

class ProcessOutput {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    // Takes over `read_end`; copies what it reads to `log_file` when given.
    ProcessOutput(int read_end, const std::filesystem::path& log_file);
    ProcessOutput(const ProcessOutput&) = delete;
    ProcessOutput& operator=(const ProcessOutput&) = delete;
    // Stops reading, whether or not the pipe has ended.
    ~ProcessOutput();

    // The first line from `next` on that starts with `prefix`, waited for
    // until `deadline`; `next` moves past the lines looked at. Empty when
    // none came.
    std::string next_line(const std::string& prefix, std::size_t& next, Deadline deadline);
    std::string text() const;
    // True once every writer has closed the pipe, waited for until `deadline`.
    bool wait_for_end(Deadline deadline);

private:
    void read_until_end();
    void append(const char* data, std::size_t size);

    int m_read_end;
    int m_stop[2] = {-1, -1};
    int m_log = -1;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_text;
    std::string m_partial_line;
    std::vector<std::string> m_lines;
    bool m_ended = false;
    std::thread m_reader;
};

}  // namespace desktop
