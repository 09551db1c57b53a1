/*
 * Connects the shared technician entry form to the cashier's own datasets. The constructor hands
 * the base form the bill from iwfBill and the shared cdsReceive; FillFirstWorker drives the same
 * logic from code and then refreshes the grids.
 */
#include "InputWorkerFrm.h"
#include "SharedLookups.h"

#include "CashPro/InputWorkerProLogic.h"
#include "FormRegistry.h"
#include "MessageBox.h"
#include "datamodules/CdsDSSMUnt.h"

using namespace Qt::StringLiterals;

namespace {

// The receive of the focused line: the technician rows carry their line's bill.
QString iwfLineReceive(TClientDataSet& aLines)
{
    return aLines.Active() && !aLines.IsEmpty()
               ? aLines.FieldByName(u"F_RECEIVEID"_s)->AsString()
               : QString();
}

TClientDataSet& iwfShared(TClientDataSet* TCdsDSSM::*aMember)
{
    // Stands in when the shared dataset is absent, so the returned reference stays valid after the
    // call.
    static TClientDataSet none;
    TClientDataSet* d = CdsDataSet(aMember);
    return d ? *d : none;
}

// The bill's lines and technician rows are the shared ones the engine prices.
TInputWorkerBill iwfBill()
{
    // The lambda reads the bill id when it is called, not now, so it follows the line that is
    // current at that moment.
    TClientDataSet& lines = iwfShared(&TCdsDSSM::cdsConsume);
    static int noCounter = -10000;
    return TInputWorkerBill{lines, iwfShared(&TCdsDSSM::cdsConsumeWorker),
                            CdsDSSM ? CdsDSSM->ConsumeWorkerAutoID : noCounter,
                            [&lines] { return iwfLineReceive(lines); }};
}


} // namespace

TInputWorkerForm::TInputWorkerForm(QWidget* parent)
    : TInputWorkerProForm(iwfBill(), iwfShared(&TCdsDSSM::cdsReceive), TInputWorkerStyle{true},
                          parent)
{
}

void TInputWorkerForm::FillFirstWorker(const QString& aFirstWorkerID,
                                       const QString& aFirstWorkerHeadShipID,
                                       bool aFirstWorkerNamed)
{
    // Without slots nothing is changed; the message appears only if a worker was really given, so
    // an empty id passes silently.
    if (Logic().SlotIDs().isEmpty()) {
        if (!aFirstWorkerID.isEmpty())
            MsgBox(u"当前项目没有设置提成，无法自动填入员工！请检查！"_s);
        return;
    }
    Logic().FillFirstWorker(aFirstWorkerID, aFirstWorkerHeadShipID, aFirstWorkerNamed, true);
    refreshGrids();
}

void RegisterInputWorkerForm()
{
    TFormRegistry::RegisterOnce<TInputWorkerForm>();
}
