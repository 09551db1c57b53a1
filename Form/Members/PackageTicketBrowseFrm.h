/*
 * Declares the window that lists packages and, below them, the coupon rows of the current one.
 */
#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QCheckBox;
class QLineEdit;
class TDataSetGrid;

// "套票管理": a shop's packages with their coupon rows.
class TPackageTicketBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TPackageTicketBrowseForm(QWidget* parent = nullptr);
    ~TPackageTicketBrowseForm() override;

    // Reloads both sets and makes the first package current, so an earlier selection is lost.
    void Refresh();
    // Edit and delete take an empty result as no package selected.
    QString CurrentID() const;
    // "删除(&D)"; aAsk false skips the question (tests).
    bool DeleteCurrent(bool aAsk = true);

    TClientDataSet cdsPackage{QStringLiteral("cdsPackageTicket")};
    // Keeps the rows from the last load; showTickets filters them.
    TClientDataSet cdsTickets{QStringLiteral("cdsVPackageTicketType")};
    QLineEdit* edtShop = nullptr;
    QCheckBox* chkShowStopped = nullptr;
    TDataSetGrid* grdPackages = nullptr;
    TDataSetGrid* grdTickets = nullptr;

private:
    void showTickets();
    void openEdit(bool aNew);
};
