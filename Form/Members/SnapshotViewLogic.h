#pragma once

#include "OleVariant.h"

#include <QString>

// What the snapshot viewer asks the server: the business record a snapshot belongs to.
namespace SnapshotView {

// The record of bill aKey of operation kind aSourceKind (its first row), as the server keeps
// it with its snapshots; raises the server's error.
OleVariant RecordOf(const QString& aKey, int aSourceKind);

} // namespace SnapshotView
