// The classic cashier's print button: the bill saved first when it has unsaved lines (the
// window stays open for that save), then the receipt previewed as it stands.
#include "CashCheckout.h"
#include "CashFrm.h"

#include "Kiv.CashBehavior.Calc.h"
#include "Kiv.CashBehavior.Print.h"
#include "Kiv.CashBehavior.h"
#include "Log4Kiv.h"
#include "MessageBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

void TCashForm::printBill()
{
    FIsPrintToSave = true;
    const auto done = qScopeGuard([this] { FIsPrintToSave = false; });
    // The hand-tag minimum and the overnight rows as they stand now.
    TCashCalcBehavior::CalHandBrandLeast(QString());
    TCashCalcBehavior::CalOverNight();
    if (m_logic.HasUnsavedLines()) {
        if (MsgBox(u"有数据未保存,不允许打印,现在保存吗？"_s, MB::YESNO | MB::ICONQUESTION) !=
            IDYES)
            return;
        // The save of a print never closes the window, whatever the option says; the option
        // itself is not rewritten.
        const bool closeAfterSave = cbCloseAfterSave->isChecked();
        {
            const QSignalBlocker quiet(cbCloseAfterSave);
            cbCloseAfterSave->setChecked(false);
        }
        const auto restore = qScopeGuard([this, closeAfterSave] {
            const QSignalBlocker quiet(cbCloseAfterSave);
            cbCloseAfterSave->setChecked(closeAfterSave);
        });
        bbtnSaveClick();
        if (m_logic.HasUnsavedLines())
            return;
    }
    LogInfo(u"开单收银打印账单: "_s + ReceiveID());
    TCashPrintBehavior::PrintCheckOut(true, QString(), QString(), u"其他"_s,
                                      TCashCheckout::PrintCopies(edtPrintPages->text()),
                                      m_logic.FSplitReceiveID, false);
    FocusGoodsInput(true);
    const QString bill = ReceiveID();
    if (!bill.isEmpty() && bill != u"新增"_s)
        OpenReceive(bill);
    RefreshButtonState();
}

void TCashForm::afterBillSaved(const QStringList& aReceiveIDs)
{
    // A save the print button started keeps the bill to print it; any other starts a new one.
    if (FIsPrintToSave && !aReceiveIDs.isEmpty())
        OpenReceive(aReceiveIDs.first());
    else
        startNewBill();
    FocusGoodsInput(true);
}
