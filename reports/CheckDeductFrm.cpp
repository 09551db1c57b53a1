/*
 * A dialog that shows a worker and a performance figure and, on the button, sends one check record
 * to the server. The setters must have run before Check, which reads the stored texts; it appends
 * to a local dataset and sends that dataset's change log.
 */
#include "CheckDeductFrm.h"

#include "WageCheckLogic.h"

#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "SharedLookups.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TCheckDeductForm::TCheckDeductForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"CheckDeductForm"_s);
    setWindowTitle(u"员工工资核对登记"_s);
    cdsCheckDeduct.SetName(u"cdsCheckDeduct"_s);
    WageCheck::BuildCheckDeduct(cdsCheckDeduct);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lblWorker = new QLabel(this);
    lblWorker->setObjectName(u"lblWorker"_s);
    lblDeduct = new QLabel(this);
    lblDeduct->setObjectName(u"lblDeduct"_s);
    form->addRow(u"员工"_s, lblWorker);
    form->addRow(u"业绩"_s, lblDeduct);
    root->addLayout(form);
    btnCheck = new QPushButton(u"审核"_s, this);
    btnCheck->setObjectName(u"btnCheck"_s);
    root->addWidget(btnCheck, 0, Qt::AlignRight);
    guardedConnect(btnCheck, &QPushButton::clicked, this, [this] {
        // The dialog stays open after a failure, so the user can press again.
        if (Check())
            accept();
    });
    resize(320, 140);
    btnCheck->setFocus();
}

void TCheckDeductForm::SetWorkerID(const QString& aWorkerID)
{
    m_workerId = aWorkerID;
    lblWorker->setText(aWorkerID);
}

void TCheckDeductForm::SetWorkerDeduct(const QString& aDeduct)
{
    m_deduct = aDeduct;
    lblDeduct->setText(aDeduct);
}

bool TCheckDeductForm::Check()
{
    // The id first: a failure later leaves it unused, never used twice.
    const QString id = WageCheck::NewId(WageCheck::kCheckDeductTable, m_shopId);
    WageCheck::AppendCheck(cdsCheckDeduct, id, GetArchivesIDByWorkerID(m_workerId), m_deduct,
                           m_dateTime, m_shopId, Clock::currentDateTime());
    int errors = 0;
    QString message;
    WageCheck::SaveChecks(cdsCheckDeduct.Delta(), errors, message);
    // Both a positive count and -1 mean that the save failed; either way the change log is kept.
    if (errors > 0 || errors == -1) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
        return false;
    }
    // Only after a successful save: merging empties the change log, so the next press does not
    // send this record a second time.
    cdsCheckDeduct.MergeChangeLog();
    return true;
}
