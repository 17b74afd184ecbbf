// The saver's command line: any bytes as the arguments the system starts the
// saver with (ended by zero bytes), through the command-line record and the
// saver's own readers (pelandra_saver_command_line): the mode, as the entry
// reads it (ReadMode: the Linux host's options when the first word begins
// with a dash, and otherwise the first two characters after blanks, in any
// letter case), and the window number after "/p", "/p:" or "/a"
// (TryReadWindowHandle).
//
// The properties: the command line is the arguments joined by single spaces;
// every command line gives exactly one mode; the window number is a 32-bit
// number or "no window", never an error of another kind; and a number written
// after the switch, as the system writes it, reads back as that number.
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/property.h"
#include "platform/forms/app.h"
#include "platform/runtime.h"
#include "saver/hack_options.h"
#include "saver/mCommandLine.h"

using pelandra::fuzz::FuzzInput;
using pelandra::fuzz::require;

namespace {

constexpr std::size_t kMostArguments = 16;

// The mode, read by the entry's own reading, as on Linux, where a host may
// lend the saver a window.
CommandMode mode_of(const std::vector<std::string>& arguments, const std::string& command) {
    return ReadMode(arguments, command, true);
}

// The window number after the switch's `skip` characters of the raw command
// line: false when the number does not fit 32 bits (no window).
bool read_window_number(const std::string& command, std::size_t skip, std::int32_t& number) {
    const std::string text = command.size() > skip ? command.substr(skip) : "";
    const bool fits = TryReadWindowHandle(text, number);
    require(fits || number == 0, "a window number that does not fit names no window");
    require(ReadWindowHandle(text) == number, "both readings of a window number agree");
    return fits;
}

// The host's options: a run, a help, a version or a usage error, each with
// what it promises.
void check_host_options(const std::vector<std::string>& arguments) {
    const HackOptions options = ParseHackOptions(arguments);
    require((options.action == HackOptions::Action::Fail) == !options.error.empty(),
            "a usage error, and only a usage error, says what was wrong");
    if (options.hearts)
        require(*options.hearts >= kFewestHearts && *options.hearts <= kMostHearts, "the hearts are within 1 to 20");
    if (options.window_id) require(*options.window_id != 0, "window 0 names no window");
}

// A window id written as the daemon writes it reads back as that id.
void check_written_window_id(std::uint32_t id) {
    if (id == 0) return;
    char hexadecimal[16];
    std::snprintf(hexadecimal, sizeof hexadecimal, "0x%x", static_cast<unsigned>(id));
    require(ParseWindowId(hexadecimal) == id, "a hexadecimal window id reads back");
    require(ParseWindowId(std::to_string(id)) == id, "a decimal window id reads back");
    const HackOptions options = ParseHackOptions({"-root", "-window-id", hexadecimal});
    require(options.action == HackOptions::Action::Run && options.window_id == id,
            "-window-id with a written id runs in that window");
}

void set_arguments(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = "pelandra";
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    SetCommandLine(static_cast<int>(argv.size() - 1), argv.data());
}

std::string joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) text += ' ';
        text += arguments[i];
    }
    return text;
}

// A switch and a window number as the system writes them, in both of the
// preview's forms and for the password change: the number reads back.
void check_written_number(std::int32_t number) {
    const std::string digits = std::to_string(number);
    struct Written {
        std::vector<std::string> arguments;
        CommandMode mode;
        std::size_t skip;  // where the entry starts reading the number
    };
    const Written forms[] = {
        {{"/p", digits}, CommandMode::Preview, 3},
        {{"/P:" + digits}, CommandMode::Preview, 3},
        {{"/a", digits}, CommandMode::PasswordChange, 2},
    };
    for (const Written& form : forms) {
        set_arguments(form.arguments);
        const std::string command = Command();
        require(mode_of(form.arguments, command) == form.mode, "a written switch gives its mode");
        std::int32_t read = 0;
        require(read_window_number(command, form.skip, read), "a written 32-bit window number fits");
        require(read == number, "a written window number reads back as that number");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    std::vector<std::string> arguments;
    while (!input.empty() && arguments.size() < kMostArguments) arguments.push_back(input.text());

    set_arguments(arguments);
    const std::string command = Command();
    require(command == joined(arguments), "the command line is the arguments joined by single spaces");

    // The Linux host's options (-root, -window-id ID, -hearts N and the common
    // options of the host's programs) are read before the switches.
    const CommandMode mode = mode_of(arguments, command);
    require((mode == CommandMode::HostOptions) == IsHackCommandLine(arguments),
            "a first word with a dash, and only that, is the host's form");
    std::int32_t number = 0;
    if (mode == CommandMode::Preview) read_window_number(command, 3, number);
    if (mode == CommandMode::PasswordChange) read_window_number(command, 2, number);
    if (mode == CommandMode::HostOptions) check_host_options(arguments);

    FuzzInput numbers(data, size);
    const std::uint32_t written = numbers.u32();
    check_written_number(static_cast<std::int32_t>(written));
    check_written_window_id(written);
    return 0;
}
