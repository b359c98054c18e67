#pragma once
// The Qt application of the test program (offscreen), made once.
class QApplication;
QApplication& TestApp();
