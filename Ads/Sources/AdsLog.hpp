#pragma once

#include "Ads/Sources/AdsConfig.hpp"

#include <iostream>
#include <string_view>

// A log line of the ads module: the text alone on standard output, only while the
// configuration's logging flag is on (read at each line).
inline void adsLog(const AdsConfig& config, std::string_view line)
{
    if (config.isLoggingEnabled())
        std::cout << line << std::endl;
}
