#include "UtilsCore/Sources/PropertyWrappers/Clamping.hpp"
#include "UtilsCore/Sources/PropertyWrappers/DebugOverridable.hpp"

#include "tests/support/VirtualMainLoop.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(Clamping, KeepsItsValueInsideTheRange)
{
    Clamping<int> volume(5, { 0, 10 });
    volume.setWrappedValue(15);
    EXPECT_EQ(volume.wrappedValue(), 10);
    volume.setWrappedValue(-3);
    EXPECT_EQ(volume.wrappedValue(), 0);
    EXPECT_EQ(Clamping<int>(5, { 0, 10 }), Clamping<int>(5, { 0, 100 }));  // by value only
    EXPECT_EQ(std::hash<Clamping<int>> {}(Clamping<int>(5, { 0, 10 })), std::hash<Clamping<int>> {}(Clamping<int>(5, { 0, 100 })));
    EXPECT_DEATH(Clamping<int>(11, { 0, 10 }), "outside its range");
    EXPECT_EQ(DebugOverridable<int> { 3 }.wrappedValue, 3);
}
