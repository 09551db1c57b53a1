#pragma once

// The shop's tables and printers in the form registry ("基础数据", "分店管理", "店组管理"),
// and the base-data window opened for other areas through the station setup gateway.
void RegisterSetupTableForms();
