#pragma once

#include <cstddef>
#include <functional>

// Feeds values into one hash in order, as a hasher does: equal sequences hash alike.
class Hasher {
public:
    template <class T>
    void combine(const T& value)
    {
        seed_ ^= std::hash<T> {}(value) + 0x9e3779b97f4a7c15ULL + (seed_ << 6) + (seed_ >> 2);
    }

    std::size_t finalize() const { return seed_; }

private:
    std::size_t seed_ = 0;
};
