#pragma once

#include "Cash/CashFrm.h"

#include "CheckoutGateway.h"
#include "FormRegistry.h"

#include <QDialog>

#include <functional>

// The classic cashier window in the program for a test's lifetime, as the station's start-up
// installs it (RegisterCashForm: its gateway entries and its registration); its modal dialogs
// (a technician entry, the reception data) are closed unanswered. Afterwards the gateway's
// stand-ins and the former dialog runner are back and the unseen window is gone.
class TScopedClassicCashier
{
public:
    TScopedClassicCashier() : m_runner(TCashForm::ModalRunner())
    {
        RegisterCashForm();
        TCashForm::ModalRunner() = [](QDialog&) { return int(QDialog::Rejected); };
    }
    ~TScopedClassicCashier()
    {
        TCashForm::ModalRunner() = m_runner;
        TClassicCashierGateway::SetReceiver({});
        TClassicCashierGateway::SetOpener({});
        TClassicCashierGateway::SetCashierFactory({});
        TClassicCashierGateway::SetBillWindowFactory({});
        delete TCashForm::Instance();
        TFormRegistry::Unregister(QStringLiteral("TCashForm"));
    }
    TScopedClassicCashier(const TScopedClassicCashier&) = delete;
    TScopedClassicCashier& operator=(const TScopedClassicCashier&) = delete;

private:
    std::function<int(QDialog&)> m_runner;
};
