#pragma once

// Registers the cash desk's back-office windows (payment types, income and expense entries,
// the float, checkout anomalies, the day lock, invoices) with the form registry.
void RegisterCheckoutForms();
