#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QDateEdit;
class QPushButton;
class TDataSetGrid;

// "会员到期提醒": the members whose card ends in the coming days; their mobiles go to the
// SMS tool. Opened after right 167; the daily expiry job sets the dates, searches and reads
// cdsVClient without showing it.
class TClientMatureForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TClientMatureForm(QWidget* parent = nullptr);
    ~TClientMatureForm() override;

    // "查询(&S)"; a failed read leaves the list closed.
    void btnSearchClick();
    // The same read, raising when the server fails.
    void Search();
    // "短信(&P)": the listed mobiles to the SMS tool, opened for the user.
    void btnPrintClick();

    TClientDataSet cdsVClient{QStringLiteral("cdsVClient")};
    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnReturn = nullptr;
    TDataSetGrid* cxgrdClient = nullptr;

protected:
    void closeEvent(QCloseEvent* aEvent) override;
};
