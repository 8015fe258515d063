#pragma once

// One thing the hint store offers. There is one kind: a number of free hints, given for
// watching one rewarded video. A value; any thread.
struct StoreOffer {
    enum class Kind {
        freeHints,
    };

    // --- creation
    static constexpr StoreOffer freeHints(int amount) { return { Kind::freeHints, amount }; }

    Kind kind = Kind::freeHints;
    // The hints the offer gives.
    int amount = 0;

    friend constexpr bool operator==(const StoreOffer&, const StoreOffer&) = default;
};
