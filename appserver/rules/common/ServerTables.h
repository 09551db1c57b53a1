#pragma once

#include "catalogue/Catalogue.h"
#include "store/LayoutQuery.h"

// The columns of a server table that no station layout follows, as the
// catalogue lists them; throws EDatabaseError when it lists none.
QList<const CatalogueField*> serverTableFields(const QString& table);
