#include "ReceiveVoucher.h"

#include "MessageBox.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"

#include <QDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

bool PrintReceiveVoucher(QWidget* aParent, const QString& aReportName, const QString& aTemplate,
                         const QString& aDataSetName, TClientDataSet* aDataSet, bool aPreview,
                         const TReportPrintOptions& aOptions,
                         const std::function<void()>& aPrepare)
{
    try {
        if (aPrepare)
            aPrepare();
        TReport report(aReportName);
        report.LoadFromFile(stationFolder() + u"/Report/"_s + aTemplate);
        report.BindDataSet(aDataSetName, aDataSet);
        report.PrepareReport();
        if (aPreview) {
            TReportPreviewForm preview(&report, aParent);
            preview.exec();
        } else if (!PrintPreparedReport(report.Prepared(), aOptions, aParent)) {
            throw std::runtime_error("not printed");
        }
        QDir::setCurrent(stationFolder());
        return true;
    } catch (...) {
        QDir::setCurrent(stationFolder());
        MsgBox(u"打印转单票据出错，请检查打印机是否正确！"_s, MB::ICONINFORMATION);
        return false;
    }
}

void SetMoveLinesColumns(TDataSetGrid& aGrid)
{
    aGrid.model()->setColumns({{u"F_FLAG"_s, u"选择"_s, {}, true, true},
                               {u"F_RECEIVEID"_s, u"接待单"_s},
                               {u"F_GOODSNAME"_s, u"项目"_s},
                               {u"F_PRICE"_s, u"单价"_s},
                               {u"F_AMOUNT"_s, u"数量"_s},
                               {u"F_GATHERINGSUM"_s, u"金额"_s},
                               {u"F_ISPRESENT"_s, u"赠送"_s},
                               {u"F_WORKERDEDUCT"_s, u"技师"_s},
                               {u"F_HandBrandID"_s, u"手牌"_s},
                               {u"F_RoomID"_s, u"房间"_s},
                               {u"F_STARTDATETIME"_s, u"开始"_s},
                               {u"F_ENDDATETIME"_s, u"结束"_s},
                               {u"F_REMARK"_s, u"备注"_s}});
    aGrid.model()->setFooters({{u"F_RECEIVEID"_s, TGridFooter::Count, u"合计:0"_s},
                               {u"F_AMOUNT"_s, TGridFooter::Sum, u"0.0"_s},
                               {u"F_GATHERINGSUM"_s, TGridFooter::Sum, u"0.00"_s}});
}
