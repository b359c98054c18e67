#pragma once
// The value of pi the program has always used: ten decimals, not std::numbers::pi. Slope angles and
// wetted defect areas are computed with it, so the stored and compared results depend on its bits.
inline constexpr double kProgramPi = 3.1415926535;
