#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "methods/ConsumeRuleMethods.h"
#include "proxies/ConsumeRuleClient.h"
#include "report/Report.h"

#include <QCheckBox>
#include <QVariantMap>

#include <functional>

// How a sample window is made.
struct TSampleReportOptions
{
    bool Background = true;
    bool Preview = false;
    bool LoadsAtCreation = true;
    // Stands in for the server (on the worker thread in a background load).
    std::function<OleVariant(const QVariantMap& aParams)> Fetch = {};
};

// A report window built on the frame as the report windows are: the consumption lines of the
// period and shops (TConsumeRule.GetVByDate) in one grid with its footer, loaded in the
// background or directly, printed through the templates of "Report/样例".
class TSampleReportForm : public TReportFrameForm
{
    Q_OBJECT
public:
    using TOptions = TSampleReportOptions;

    explicit TSampleReportForm(TSampleReportOptions aOptions = {}, QWidget* parent = nullptr)
        : TReportFrameForm(parent), m_options(std::move(aOptions))
    {
        using namespace Qt::StringLiterals;
        setObjectName(u"SampleReportForm"_s);
        setWindowTitle(u"消费明细样例"_s);
        SetOriginCaption(windowTitle());
        cdsConsume.SetName(u"cdsConsume"_s);
        cxgrdConsume = AddGrid(&cdsConsume, u"cxgrdConsume"_s, u"SampleReportForm"_s);
        cxgrdConsume->model()->setColumns({{u"F_CHECKOUTID"_s, u"结帐单号"_s},
                                           {u"F_DATETIME"_s, u"结帐时间"_s},
                                           {u"F_SHOPID"_s, u"店号"_s},
                                           {u"F_ROOMSHOWID"_s, u"房间"_s},
                                           {u"F_GOODSNAME"_s, u"项目"_s},
                                           {u"F_PRICE"_s, u"单价"_s},
                                           {u"F_AMOUNT"_s, u"数量"_s},
                                           {u"F_GATHERINGSUM"_s, u"实收"_s}});
        cxgrdConsume->model()->setFooters({{u"F_CHECKOUTID"_s, TGridFooter::Count, u"合计:0"_s},
                                           {u"F_GATHERINGSUM"_s, TGridFooter::Sum, u"0.00"_s}});
        cxgrdConsume->updateStrips();
        // A choice of the window's own in the top panel, kept between openings.
        chkShowPresent = new QCheckBox(u"显示赠送"_s);
        chkShowPresent->setObjectName(u"chkShowPresent"_s);
        AddTopControl(chkShowPresent);
        KeepSettings(u"SampleReportFormSettings"_s, {chkShowPresent});
        UseTemplates(u"Report/样例"_s);
        if (m_options.Preview)
            UsePreviewPanel();
        SetLoadsAtCreation(m_options.LoadsAtCreation);
        InitFrame();
    }

    TClientDataSet cdsConsume;
    TDataSetGrid* cxgrdConsume = nullptr;
    QCheckBox* chkShowPresent = nullptr;
    // What the last load sent, and how many loads have come back.
    QVariantMap Sent;
    int Loaded = 0;

    using TReportFrameForm::SetLayoutName;

protected:
    void LoadData() override
    {
        using namespace Qt::StringLiterals;
        Sent = PeriodParams();
        auto fetch = m_options.Fetch ? m_options.Fetch : [](const QVariantMap& p) {
            return TConsumeRuleClient().GetVByDate(p.value(u"StartDate"_s).toString(),
                                                   p.value(u"EndDate"_s).toString(),
                                                   p.value(u"ShopID"_s).toString());
        };
        const QVariantMap sent = Sent;
        if (m_options.Background) {
            TReportLoad load;
            load.Method = &TConsumeRule::GetVByDate;
            load.Params = sent;
            load.Fetch = [fetch, sent](const TTaskContext&) { return fetch(sent); };
            load.Target = &cdsConsume;
            LoadInBackground(std::move(load));
        } else {
            LoadDirect(cdsConsume, [&fetch, &sent] { return fetch(sent); });
        }
    }
    void AfterLoad(TClientDataSet&) override { ++Loaded; }
    void PrepareTemplate(TReport& aReport) override
    {
        aReport.BindDataSet(QStringLiteral("cdsConsume"), &cdsConsume);
    }

private:
    TOptions m_options;
};
