#pragma once

#include <functional>

// Whether the machine can reach the network (any kind of connection counts).
enum class ReachabilityStatus { reachable, unreachable };
