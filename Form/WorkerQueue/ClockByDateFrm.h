#pragma once

// "钟数统计" lives beside the clock detail it shares its period and shops with.
#include "WorkerQueueDetailFrm.h"
