#pragma once

#include "dataset/DataPacket.h"

namespace DeltaSave {

// Calls f(status, record, original) for each change of a delta, in its order, pairing a
// modification with its original as the delta's apply pairs them: the row the
// modification names, else the Original row just before it. original is -1 for an insert,
// and for a modification that has none (the apply refuses that row); a deletion is its own
// original.
template <class F> void forEachChange(const DataPacket& d, F&& f)
{
    using dataset::RecordStatus;
    int pendingOriginal = -1;
    for (int r = 0; r < d.recordCount(); ++r) {
        switch (d.status(r)) {
        case RecordStatus::Inserted:
            f(RecordStatus::Inserted, r, -1);
            break;
        case RecordStatus::Original:
            pendingOriginal = r;
            break;
        case RecordStatus::Modified: {
            const int original = d.originalOf(r) >= 0 ? d.originalOf(r) : pendingOriginal;
            pendingOriginal = -1;
            f(RecordStatus::Modified, r, original);
            break;
        }
        case RecordStatus::Deleted:
            f(RecordStatus::Deleted, r, r);
            break;
        case RecordStatus::Unmodified:
        case RecordStatus::Dropped:
            break;
        }
    }
}

} // namespace DeltaSave
