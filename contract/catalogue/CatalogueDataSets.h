#pragma once

#include "Catalogue.h"
#include "dataset/ClientDataSet.h"

#include <memory>

// The station's shared datasets set up from the catalogue: persistent fields
// with their types, sizes, required flags, defaults, JSON names, look-up,
// calculated, internal-calc and aggregate fields; indexes; aggregates on.
TFieldDef catalogueFieldDef(const CatalogueField& field, const CatalogueDataSet& layout);
// Sets up a closed dataset; look-up fields are bound to their datasets by the
// module that holds them.
void setUpCatalogueDataSet(TClientDataSet& dataSet, const CatalogueDataSet& layout);
// A new closed dataset of that module and name; throws EDatabaseError when
// the catalogue has none.
std::unique_ptr<TClientDataSet> createDataSet(const QString& module, const QString& name);
