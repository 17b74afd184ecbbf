/*
 * Makes a segment of shared memory, maps it here and has the server attach it, then undoes both
 * when the owner goes. The making fills a SharedSegment step by step, so that an early return
 * leaves its destructor to undo just what was done. Moves empty their source, which keeps a
 * mapping and its attachment with one owner.
 */
#include "platform/x11/shared_segment.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <utility>

#include "platform/x11/display.h"

namespace pelandra::x11 {

namespace {

// Marks a segment for removal when it leaves scope, on every way out of the
// making: by then the server has attached the segment, or failed to.
class RemovalMark {
public:
    explicit RemovalMark(int id) : m_id(id) {}
    RemovalMark(const RemovalMark&) = delete;
    RemovalMark& operator=(const RemovalMark&) = delete;
    ~RemovalMark() { shmctl(m_id, IPC_RMID, nullptr); }

private:
    int m_id;
};

}  // namespace

std::optional<SharedSegment> SharedSegment::attach(::Display* connection, std::size_t bytes, ServerAccess access) {
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return std::nullopt;
    // Stands right after the id is known, so that a failed mapping removes the segment too; System
    // V memory would otherwise outlive the program.
    const RemovalMark removal(id);
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) return std::nullopt;
    SharedSegment segment;
    segment.m_info.shmid = id;
    segment.m_info.shmaddr = static_cast<char*>(address);
    segment.m_info.readOnly = access == ServerAccess::Writes ? False : True;
    segment.m_bytes = bytes;
    ErrorTrap trap;
    XShmAttach(connection, &segment.m_info);
    if (trap.failed()) return std::nullopt;
    // Set only now, so that after a refused attach the destructor unmaps the memory but sends the
    // server no detach.
    segment.m_connection = connection;
    return segment;
}

SharedSegment::SharedSegment(SharedSegment&& other) noexcept
    : m_connection(std::exchange(other.m_connection, nullptr)),
      m_info(std::exchange(other.m_info, XShmSegmentInfo{})),
      m_bytes(std::exchange(other.m_bytes, 0)) {}

SharedSegment& SharedSegment::operator=(SharedSegment&& other) noexcept {
    if (this != &other) {
        detach();
        m_connection = std::exchange(other.m_connection, nullptr);
        m_info = std::exchange(other.m_info, XShmSegmentInfo{});
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

SharedSegment::~SharedSegment() { detach(); }

void SharedSegment::detach() {
    if (m_connection != nullptr) XShmDetach(m_connection, &m_info);
    if (m_info.shmaddr != nullptr) shmdt(m_info.shmaddr);
    m_connection = nullptr;
    // With the fields cleared, a second call does nothing, as for a moved-from segment.
    m_info = XShmSegmentInfo{};
    m_bytes = 0;
}

}  // namespace pelandra::x11
