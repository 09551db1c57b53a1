#pragma once

#include <QString>

// The customer pole display on a serial port of this system ([KeXian] Com and Baud of
// "System.ini"), behind the station's pole-display interface (KivDeskRoutines.h). Port 0 is
// "not configured": nothing is opened and nothing is sent.

// The device name of serial port aPort ("/dev/ttyS0" for 1), empty for 0 and below.
QString poleDisplayPortName(int aPort);
// Puts the serial display in place of the station's pole display, once; a display already
// installed (a test's) stays.
void InstallSerialPoleDisplay();
