#pragma once

// Registers the stock area's windows that the menu table opens with the form registry.
void RegisterStockForms();
