#pragma once
// The units of time the calculation converts between. Inputs give rates per day or per year,
// the solvers work in seconds and the results in years.

// The Julian year: the mean year of the leap-year cycle, in which the years of a run are counted.
inline constexpr double kDaysPerYear = 365.25;
// The day of the rates per day (litres per day of leakage and flow).
inline constexpr double kSecondsPerDay = 86400;
// 31557600: rates per second (the solvers' and the flow's) to rates per year. The product is
// exact, so it is the very double that 31557600.0 is.
inline constexpr double kSecondsPerYear = kDaysPerYear * kSecondsPerDay;
static_assert(kSecondsPerYear == 31557600.0);
// The remaining time that the run's progress shows in hours, minutes and seconds.
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kMinutesPerHour = 60;
