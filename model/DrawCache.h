#pragma once
// The draws of the realisation being calculated, by parameter: a flat table with open
// addressing, since a realisation reads its parameters many times and draws each once.
#include <cstddef>
#include <cstdint>
#include <vector>

class CDrawCache {
public:
    struct Entry {
        uint64_t m_key = 0;  // 0: free
        int m_stamp = 0;     // sampling stamp the value was drawn or set at
        double m_value = 0;
    };

    CDrawCache() : m_slots(kFirstSize), m_mask(kFirstSize - 1) {}

    // The entry of key, or null; its value stands for the stamp it holds, which may be an older one.
    Entry* Find(uint64_t key) {
        for (size_t i = Home(key);; i = (i + 1) & m_mask) {
            Entry& e = m_slots[i];
            if (e.m_key == key) return &e;
            if (e.m_key == 0) return nullptr;
        }
    }
    const Entry* Find(uint64_t key) const { return const_cast<CDrawCache*>(this)->Find(key); }
    // Makes value the draw of key at stamp.
    void Put(uint64_t key, int stamp, double value);
    void Clear();
    size_t Size() const { return m_used; }

private:
    static constexpr size_t kFirstSize = 64;
    // Keys are handed out in sequence: the multiplier spreads neighbours over the table, from
    // its well mixed high bits.
    size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & m_mask; }
    void Grow();

    // Never empty, so that a look-up needs no test for it.
    std::vector<Entry> m_slots;
    size_t m_mask;
    size_t m_used = 0;
};
