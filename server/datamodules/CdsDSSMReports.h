#pragma once

#include "report/Report.h"

#include <QString>

#include <vector>

class TClientDataSet;
class TCdsDSSM;

// A report dataset: the name templates address a dataset by, and the
// dataset it stands for (not owned; null until the print code sets one).
struct TReportDataSource
{
    explicit TReportDataSource(const QString& aName, const QString& aUserName = QString())
        : Name(aName), UserName(aUserName)
    {
    }
    QString Name;
    QString UserName; // the second name some templates use; empty when none
    TClientDataSet* DataSet = nullptr;
};

// The printing components of TCdsDSSM: the reports that the receipt, print and
// report code load templates from the "Report" folder into, the report
// datasets over the module's datasets, and the built-in shoe-care receipt.
class TCdsDSSMReports
{
public:
    TCdsDSSMReports();
    virtual ~TCdsDSSMReports();
    TCdsDSSMReports(const TCdsDSSMReports&) = delete;
    TCdsDSSMReports& operator=(const TCdsDSSMReports&) = delete;

    // Classic generation (".frf").
    TReport frReportCheckOut{QStringLiteral("frReportCheckOut")};
    TReport frReportDesign{QStringLiteral("frReportDesign")};
    TReport frReportExpenseCard{QStringLiteral("frReportExpenseCard")};
    TReportDataSource frDBDataSetECCheckout{QStringLiteral("frDBDataSetECCheckout")};
    TReportDataSource frDBDataSetECClientInfo{QStringLiteral("frDBDataSetECClientInfo")};
    TReportDataSource frDBDataSetECConsume{QStringLiteral("frDBDataSetECConsume")};
    TReportDataSource frDBDataSetConsume{QStringLiteral("frDBDataSetConsume")};
    TReportDataSource frDBDataSetGoodsType1Sum{QStringLiteral("frDBDataSetGoodsType1Sum")};
    TReportDataSource frDBDataSetMemberByTime{QStringLiteral("frDBDataSetMemberByTime")};
    TReportDataSource frDBDataSetConsumeWorker{QStringLiteral("frDBDataSetConsumeWorker")};
    TReportDataSource frCheckoutPayMent{QStringLiteral("frCheckoutPayMent")};
    TReportDataSource frTicket{QStringLiteral("frTicket")};
    TReportDataSource frDBDataSetClientTicket{QStringLiteral("frDBDataSetClientTicket")};

    // Newer generation (".fr3"): an empty report, and the built-in receipt
    // "结帐信息单" over frxCheckoutShoesPrint (user name "frxDBDataset").
    TReport frxReport1{QStringLiteral("frxReport1")};
    TReport frxrCheckoutShoesPrint{QStringLiteral("frxrCheckoutShoesPrint")};
    TReportDataSource frxCheckoutShoesPrint{QStringLiteral("frxCheckoutShoesPrint"),
                                            QStringLiteral("frxDBDataset")};

    // Every report dataset of the module, in the order above.
    std::vector<const TReportDataSource*> ReportDataSources() const;
    // Binds every report dataset that has a dataset into aReport, under its
    // name and its user name. The module's reports are bound when it is
    // created; code that sets the consumption-card datasets binds again.
    void BindReportDataSets(TReport& aReport) const;

    // The built-in receipt's template as the module holds it.
    static QByteArray CheckoutShoesPrintTemplate();

protected:
    // Points the report datasets at the module's datasets and binds the reports.
    void InitReportComponents(const TCdsDSSM& aModule);
};

// The shop's address, phone and title into the report's memos "MemoAddress",
// "MemoPhone" and "MemoTitle" (first lines), from the station's shop in
// CdsDSSM.cdsShop; a memo the template lacks, or an empty value, stays as
// designed. Reads the shop without moving the dataset's cursor.
void FillReportShopInfo(TReport& aReport);
