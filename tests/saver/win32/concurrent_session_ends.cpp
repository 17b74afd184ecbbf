// The session ends in copies of this test program, each started to run only
// the copy's case below, released together by a named event that the test
// sets once all of them wait at it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "saver/mTellAFriend.h"
#include "tests/saver/concurrent_session_ends.h"

namespace {

constexpr const char* kFileVariable = "PELANDRA_SESSION_ENDS_FILE";
constexpr const char* kTimesVariable = "PELANDRA_SESSION_ENDS_TIMES";
constexpr const char* kGateVariable = "PELANDRA_SESSION_ENDS_GATE";

// What a copy runs; in the test program's own run it has nothing to do.
TEST(ConcurrentSessionEndsCopy, EndsItsSessionsWhenStartedAsACopy) {
    const char* file = std::getenv(kFileVariable);
    const char* times = std::getenv(kTimesVariable);
    const char* gate_name = std::getenv(kGateVariable);
    if (file == nullptr || times == nullptr || gate_name == nullptr) GTEST_SKIP() << "run by the test as a copy";
    HANDLE gate = OpenEventA(SYNCHRONIZE, FALSE, gate_name);
    ASSERT_NE(gate, nullptr);
    HANDLE ready = OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, (std::string(gate_name) + "-ready").c_str());
    ASSERT_NE(ready, nullptr);
    ReleaseSemaphore(ready, 1, nullptr);
    CloseHandle(ready);
    ASSERT_EQ(WaitForSingleObject(gate, 60000), WAIT_OBJECT_0);
    CloseHandle(gate);
    for (int end = 0, count = std::atoi(times); end < count; ++end) IsMailerDue(file);
}

}  // namespace

bool run_concurrent_session_ends(const std::string& path, int copies, int times) {
    const std::string gate_name = "pelandra-session-ends-" + std::to_string(GetCurrentProcessId());
    HANDLE gate = CreateEventA(nullptr, TRUE, FALSE, gate_name.c_str());
    if (gate == nullptr) return false;
    // Each copy counts itself in here once it waits at the gate.
    HANDLE ready = CreateSemaphoreA(nullptr, 0, copies, (gate_name + "-ready").c_str());
    if (ready == nullptr) {
        CloseHandle(gate);
        return false;
    }
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    // The copies inherit these, and with them their work.
    SetEnvironmentVariableA(kFileVariable, path.c_str());
    SetEnvironmentVariableA(kTimesVariable, std::to_string(times).c_str());
    SetEnvironmentVariableA(kGateVariable, gate_name.c_str());
    std::vector<HANDLE> processes;
    for (int i = 0; i < copies; ++i) {
        std::string command = std::string("\"") + self + "\" --gtest_filter=ConcurrentSessionEndsCopy.*";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (CreateProcessA(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            processes.push_back(process.hProcess);
        }
    }
    SetEnvironmentVariableA(kFileVariable, nullptr);
    SetEnvironmentVariableA(kTimesVariable, nullptr);
    SetEnvironmentVariableA(kGateVariable, nullptr);
    bool all_well = static_cast<int>(processes.size()) == copies;
    // Released together only once every copy waits, so that their session
    // ends meet rather than follow one another as the copies start.
    for (std::size_t i = 0; i < processes.size() && all_well; ++i) {
        all_well = WaitForSingleObject(ready, 60000) == WAIT_OBJECT_0;
    }
    SetEvent(gate);
    for (HANDLE process : processes) {
        DWORD code = 1;
        all_well = WaitForSingleObject(process, 120000) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code) &&
                   code == 0 && all_well;
        if (code != 0) TerminateProcess(process, 1);
        CloseHandle(process);
    }
    CloseHandle(ready);
    CloseHandle(gate);
    return all_well;
}
