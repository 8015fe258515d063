#include "UtilsCore/Sources/Utils/Synchronized.hpp"

#include "tests/support/VirtualMainLoop.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(Synchronized, SerialisesBodiesAndIsReentrant)
{
    struct Account {
        int balance = 0;
    } account;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
                synchronized(account, [&] {
                    // Nested on the same thread with the same object: no deadlock.
                    synchronized(account, [&] { account.balance += 1; });
                });
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(account.balance, 4000);

    EXPECT_THROW(synchronized(account, [&]() -> int { throw std::runtime_error("body failed"); }), std::runtime_error);
    EXPECT_EQ(synchronized(account, [&] { return account.balance; }), 4000);  // the monitor was left
}
