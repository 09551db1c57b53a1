#pragma once

// Registers the item side windows the menu opens by name.
void RegisterGoodsSideForms();
