/*
 * Defines the one shared amount that the header declares extern.
 */
#include "CurImprest.h"

Currency CurImprestMoney;
