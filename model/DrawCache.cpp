/*
 * Re-inserting through Put is what moves entries to their new homes when the table doubles, as a
 * slot depends on the mask.
 */
#include "model/DrawCache.h"

#include <algorithm>

void CDrawCache::Put(uint64_t key, int stamp, double value) {
    if (Entry* e = Find(key)) {
        e->m_stamp = stamp;
        e->m_value = value;
        return;
    }
    // At most half full, so that a probe ends soon at a free slot.
    if (2 * (m_used + 1) > m_slots.size()) Grow();
    size_t i = Home(key);
    while (m_slots[i].m_key != 0) i = (i + 1) & m_mask;
    m_slots[i] = {key, stamp, value};
    ++m_used;
}

void CDrawCache::Clear() {
    std::fill(m_slots.begin(), m_slots.end(), Entry{});
    m_used = 0;
}

// With 64 slots the 33rd key leads here, as 66 > 64; doubling keeps the size a power of two, which
// m_mask needs.
void CDrawCache::Grow() {
    std::vector<Entry> old = std::move(m_slots);
    const size_t size = 2 * old.size();
    m_slots.assign(size, Entry{});
    m_mask = size - 1;
    m_used = 0;
    for (const Entry& e : old)
        if (e.m_key != 0) Put(e.m_key, e.m_stamp, e.m_value);
}
