#pragma once
// The Qt application of a test program, made once, with the C locale for numbers.
void EnsureTestApplication();
