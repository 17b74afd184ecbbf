// The program folders the tests take the real programs from, and whole files
// read and written at once.
#pragma once

#include <filesystem>
#include <string>

namespace desktop {

// The build's program folder for the tests: the programs with the test seam.
std::filesystem::path build_program_folder();
// The program folder of the shipped programs, which carry no test seam.
std::filesystem::path release_program_folder();

std::string read_file(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, const std::string& content);

}  // namespace desktop
