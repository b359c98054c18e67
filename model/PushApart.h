#pragma once
// Pushing a phase or a point off the others on the plan after a move. The first overlap found
// picks the direction: up or down when the common area is at least as wide as it is high, left
// or right otherwise, away from the other's centre; the item then steps that way until it is
// clear of each other in turn, and the others are gone over again until a pass finds none.

struct PushRules {
    double step = 0;
    // Bounds that keep an impossible push from running forever; past either the push fails.
    long maxSteps = 0;
    long maxPasses = 0;  // 0: passes are bounded by the steps alone
    // Whether every pass picks its direction afresh (points) or keeps the first one (phases).
    bool directionPerPass = false;
};

// x and y are the moving item's place. overlaps(other, width, height) is true when the item
// overlaps other (never itself), with the size of the common area; moved() follows each step.
// False when a bound was hit; the caller puts the item back.
template <class Others, class Overlaps, class Moved>
bool PushApart(double& x, double& y, const Others& others, const PushRules& rules, Overlaps overlaps, Moved moved) {
    enum class Push { None, Left, Right, Down, Up };
    Push dir = Push::None;
    long steps = 0;
    bool overlapped = true;
    for (long pass = 0; overlapped; ++pass) {
        if (pass == rules.maxPasses && rules.maxPasses > 0) return false;
        overlapped = false;
        if (rules.directionPerPass) dir = Push::None;
        for (const auto& other : others) {
            double w = 0, h = 0;
            while (overlaps(other, w, h)) {
                overlapped = true;
                if (dir == Push::None) {
                    if (w >= h)
                        dir = y < other.m_y ? Push::Down : Push::Up;
                    else
                        dir = x < other.m_x ? Push::Left : Push::Right;
                    continue;
                }
                if (++steps > rules.maxSteps) return false;
                switch (dir) {
                case Push::Left: x -= rules.step; break;
                case Push::Right: x += rules.step; break;
                case Push::Down: y -= rules.step; break;
                case Push::Up: y += rules.step; break;
                case Push::None: break;
                }
                moved();
            }
        }
    }
    return true;
}
