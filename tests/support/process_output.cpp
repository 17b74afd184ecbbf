/*
 * Collects a program's output on a background thread and serves it as whole text or as lines. The
 * thread polls the output pipe and hands each chunk to append(), which stores it under the mutex
 * and wakes the callers blocked in next_line() and wait_for_end(). A second pipe carries the
 * destructor's stop request, so the thread can leave a poll that has no time limit.
 */
#include "support/process_output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace desktop {

ProcessOutput::ProcessOutput(int read_end, const std::filesystem::path& log_file) : m_read_end(read_end) {
    if (pipe2(m_stop, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (!log_file.empty()) m_log = open(log_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // The thread starts last because it uses m_stop and m_log at once.
    m_reader = std::thread([this] { read_until_end(); });
}

ProcessOutput::~ProcessOutput() {
    // A program's descendants may hold the pipe long after the test is done
    // with it, so the reader is told to stop rather than waited for.
    char stop = 0;
    [[maybe_unused]] ssize_t ignored = write(m_stop[1], &stop, 1);
    // The join comes before the closes, since the thread still polls and writes these descriptors
    // until it returns.
    m_reader.join();
    close(m_stop[0]);
    close(m_stop[1]);
    close(m_read_end);
    if (m_log >= 0) close(m_log);
}

void ProcessOutput::read_until_end() {
    char buffer[4096];
    for (;;) {
        pollfd fds[2] = {{m_read_end, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // A stop wins over waiting data and skips the end handling below, so m_ended stays false.
        if (fds[1].revents != 0) return;
        ssize_t n = read(m_read_end, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        append(buffer, static_cast<std::size_t>(n));
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Text after the last newline counts as a line once the pipe ends: "a\nb" gives "a" and "b".
    if (!m_partial_line.empty()) m_lines.push_back(std::move(m_partial_line));
    m_partial_line.clear();
    m_ended = true;
    m_changed.notify_all();
}

void ProcessOutput::append(const char* data, std::size_t size) {
    if (m_log >= 0) {
        [[maybe_unused]] ssize_t ignored = write(m_log, data, size);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_text.append(data, size);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            m_lines.push_back(std::move(m_partial_line));
            m_partial_line.clear();
        } else {
            m_partial_line += data[i];
        }
    }
    m_changed.notify_all();
}

std::string ProcessOutput::next_line(const std::string& prefix, std::size_t& next, Deadline deadline) {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        while (next < m_lines.size()) {
            const std::string& line = m_lines[next++];
            if (line.rfind(prefix, 0) == 0) return line;
        }
        if (m_ended) return {};
        // A line that arrived just as the time ran out is still looked at; the next wait then
        // times out at once.
        if (m_changed.wait_until(lock, deadline) == std::cv_status::timeout && next >= m_lines.size()) return {};
    }
}

std::string ProcessOutput::text() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text;
}

bool ProcessOutput::wait_for_end(Deadline deadline) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_until(lock, deadline, [this] { return m_ended; });
}

}  // namespace desktop
