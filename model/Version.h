/*
 * Compares three-part versions as numbers, major first, then minor, then build, so 2.9.0 comes
 * before 2.10.0. A default version is 0.0.0.
 */
#pragma once
#include <tuple>

class CVersion {
public:
    int m_major = 0;
    int m_minor = 0;
    int m_build = 0;

    CVersion() = default;
    CVersion(int major, int minor, int build) : m_major(major), m_minor(minor), m_build(build) {}

    bool operator<(const CVersion& o) const {
        return std::tie(m_major, m_minor, m_build) < std::tie(o.m_major, o.m_minor, o.m_build);
    }
    bool operator>(const CVersion& o) const { return o < *this; }
    bool operator==(const CVersion& o) const {
        return m_major == o.m_major && m_minor == o.m_minor && m_build == o.m_build;
    }
};
