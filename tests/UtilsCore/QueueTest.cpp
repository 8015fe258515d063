#include "UtilsCore/Sources/Types/Queue.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

template <class T>
std::vector<T> drain(Queue<T>& queue)
{
    std::vector<T> out;
    while (auto item = queue.dequeue())
        out.push_back(*item);
    return out;
}

} // namespace

TEST(Queue, Ordering)
{
    Queue<int> fifo;
    fifo.enqueue(5);
    fifo.enqueue(std::vector<int> { 1, 3 });
    EXPECT_EQ(fifo.first(), 5);
    EXPECT_EQ(drain(fifo), (std::vector<int> { 5, 1, 3 }));
    EXPECT_EQ(fifo.dequeue(), std::nullopt);
    EXPECT_TRUE(fifo.isEmpty());

    Queue<int> sorted({ 5, 1, 3 }, std::less<int> {});
    EXPECT_EQ(sorted.count(), 3u);
    EXPECT_EQ(drain(sorted), (std::vector<int> { 1, 3, 5 }));

    Queue<int> later({ 5, 1, 3 });
    later.setComparator(std::less<int> {});
    EXPECT_EQ(later.items(), (std::vector<int> { 1, 3, 5 }));
    later.setComparator(nullptr); // removing the comparator keeps the order
    later.enqueue(2);
    EXPECT_EQ(later.items(), (std::vector<int> { 1, 3, 5, 2 }));
    later.removeAll();
    EXPECT_EQ(later.first(), std::nullopt);
}

TEST(Queue, EqualItemsKeepInsertionOrder)
{
    using Item = std::pair<int, std::string>;
    Queue<Item> queue({}, [](const Item& a, const Item& b) { return a.first < b.first; });
    queue.enqueue({ 2, "a" });
    queue.enqueue({ 1, "b" });
    queue.enqueue({ 2, "c" });
    queue.enqueue({ 1, "d" });
    EXPECT_EQ(drain(queue), (std::vector<Item> { { 1, "b" }, { 1, "d" }, { 2, "a" }, { 2, "c" } }));
}
