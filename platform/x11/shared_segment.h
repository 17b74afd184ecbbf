// A segment of System V shared memory that this process has mapped and the
// X server has attached, so that images in it cost no copy on the way. The
// segment is marked for removal as soon as the server has attached it: the
// kernel frees it when both this process and the server have let go of it,
// however the program ends. The owner detaches it from both.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <optional>

namespace pelandra::x11 {

class SharedSegment {
public:
    // Whether the server only reads the segment (images) or writes into it
    // as well (pixmaps that it draws into).
    enum class ServerAccess { Reads, Writes };

    // A segment of `bytes`, all 0; nullopt when the system or the server
    // refuses one.
    static std::optional<SharedSegment> attach(::Display* connection, std::size_t bytes, ServerAccess access);

    SharedSegment(SharedSegment&& other) noexcept;
    SharedSegment& operator=(SharedSegment&& other) noexcept;
    SharedSegment(const SharedSegment&) = delete;
    SharedSegment& operator=(const SharedSegment&) = delete;
    // The server lets go of its mapping when it executes the detach, after
    // every request sent before it, so images still on their way arrive.
    ~SharedSegment();

    char* address() const { return m_info.shmaddr; }
    std::size_t bytes() const { return m_bytes; }
    // The segment as the extension's requests name it.
    XShmSegmentInfo* info() { return &m_info; }

private:
    SharedSegment() = default;
    void detach();

    // Set once the server has attached the segment.
    ::Display* m_connection = nullptr;
    XShmSegmentInfo m_info{};
    std::size_t m_bytes = 0;
};

}  // namespace pelandra::x11
