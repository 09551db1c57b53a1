#pragma once

// "员工排钟操作日志" lives beside the change log viewer it shares its log list with.
#include "WorkerQueueOnTimeLogFrm.h"
