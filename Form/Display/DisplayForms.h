#pragma once

// Registers the customer displays ("TClientCashForm", "TClientCashProForm") and the request
// window ("TAwokeCheckoutForm"), lets the station's callers find the displays, and hooks the
// guest rating into the classic checkout's steps after the commit: a receipt held back for
// the rating is kept until the rating ends.
void RegisterDisplayForms();
