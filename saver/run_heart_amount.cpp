/*
 * Keeps the run's number as an optional, so a given 0 still replaces the text.
 */
#include "saver/run_heart_amount.h"

#include <optional>

namespace {
std::optional<std::int32_t> g_lRunHeartAmount;
}

void SetRunHeartAmount(std::int32_t lAmount) { g_lRunHeartAmount = lAmount; }

void ApplyRunHeartAmount(std::string& sHeartAmount) {
    if (g_lRunHeartAmount) sHeartAmount = std::to_string(*g_lRunHeartAmount);
}
