/*
 * Looks up a board's line edit by object name at run time.
 */
#include "CashierFrm.h"
#include "OrderEntryGateway.h"

void find(QWidget* aBoard)
{
    aBoard->findChild<QLineEdit*>(u"edtRoom"_s);
}
