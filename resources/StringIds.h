#pragma once
// Ids of the string table (Strings.cpp).

// The program's title is AFX_IDS_APP_TITLE, which the windowing layer declares and reads.
// The distribution dialog's type list.
inline constexpr unsigned IDS_UNIFORM = 61446;
inline constexpr unsigned IDS_EXPONENTIAL = 61447;
inline constexpr unsigned IDS_SINGLE = 61448;
inline constexpr unsigned IDS_LOG_UNIFORM = 61449;
inline constexpr unsigned IDS_TRIANGULAR = 61450;
inline constexpr unsigned IDS_LOG_TRIANGULAR = 61451;
inline constexpr unsigned IDS_NORMAL = 61452;
inline constexpr unsigned IDS_LOG_NORMAL = 61453;
inline constexpr unsigned IDS_POISSON = 61454;
inline constexpr unsigned IDS_BINOMIAL = 61455;
