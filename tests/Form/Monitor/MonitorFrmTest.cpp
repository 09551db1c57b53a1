#include "Monitor/MonitorFrm.h"

#include <gtest/gtest.h>

// (filled below)
