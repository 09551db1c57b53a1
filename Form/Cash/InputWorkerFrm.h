#pragma once

#include "CashPro/InputWorkerProFrm.h"

// The classic cashier's technician entry for the focused line of its bill
// ("输入工号后请按回车,如果要指定请在工号后输入+"): the same slots, commands, list, gender
// buttons and drops as order entry's, on the cashier's shared lines and its technician rows.
// The cashier creates it from the form registry ("TInputWorkerForm"), shows it modally, or
// unseen calls FillFirstWorker; every way out applies the slots (there is no cancel).
class TInputWorkerForm : public TInputWorkerProForm
{
    Q_OBJECT
public:
    explicit TInputWorkerForm(QWidget* parent = nullptr);

    // The first worker of a new line, without showing the window: on the slot of that
    // headship, else on the line's first slot of a headship that is not a recommending one;
    // then the slots are applied (slots without worker go). A line without slots while a
    // worker is given is told and left alone.
    Q_INVOKABLE void FillFirstWorker(const QString& aFirstWorkerID,
                                     const QString& aFirstWorkerHeadShipID,
                                     bool aFirstWorkerNamed);
};

// Registers "TInputWorkerForm" with the form registry.
void RegisterInputWorkerForm();
