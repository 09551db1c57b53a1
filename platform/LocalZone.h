#pragma once

// Called first in main, before any thread starts: the C library is told the zone file once
// (TZ) instead of looking it up again, a stat of the file, on every local-time conversion, of
// which a board refresh or a list of a month makes thousands. A TZ already set stays.
void readyLocalZone();
