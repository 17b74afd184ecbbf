// The number of hearts that the command line gives for one run. It stands in
// for the settings file's number during that run; the file itself is read as
// ever, and nothing is written to it.
#pragma once

#include <cstdint>
#include <string>

void SetRunHeartAmount(std::int32_t lAmount);

// Replaces the text just read from the settings file with the run's number,
// when the command line gave one; otherwise leaves it as read.
void ApplyRunHeartAmount(std::string& sHeartAmount);
