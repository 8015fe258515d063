#pragma once

#include <utility>

// Runs the closure once when the flag is true (ifTrue) or false (ifFalse).
template <class Body>
void ifTrue(bool flag, Body&& body)
{
    if (flag)
        std::forward<Body>(body)();
}

template <class Body>
void ifFalse(bool flag, Body&& body)
{
    if (!flag)
        std::forward<Body>(body)();
}
