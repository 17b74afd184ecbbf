/*
 * Holds the shared state; with platform id 0, the password flag alone decides.
 */
#include "saver/mShared.h"

std::int32_t g_lPlatformId = 0;
std::int16_t g_iUsePassword = 0;

bool IsPasswordMode() { return g_lPlatformId != 2 && g_iUsePassword != 0; }

std::string g_sHeartAmount;
std::string g_sAppCurrent;
std::string g_sAppAlert;
std::string g_sAppDisplay;
