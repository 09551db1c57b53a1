#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QLineEdit;
class TDataSetGrid;
class TSearchFrame;

// The room, cleaning, room-service and tea report windows and the two log windows: each
// asks the server through RoomReportLogic and shows its rows in one grid with its footer.

// "房间使用率统计": each room's uses, guests, guests per day and occupancy.
class TRoomUsageReporTForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TRoomUsageReporTForm(QWidget* parent = nullptr);
    TClientDataSet cdsRoomUsage;
    TDataSetGrid* cxgrdRoomUsage = nullptr;
    QString StartDate, EndDate, ShopIDs; // what the last load sent

protected:
    void LoadData() override;
    void AfterLoad(TClientDataSet& aTarget) override;
};

// "清扫记录查询": the cleaning records with their minutes and the guests served before.
class TDepurateReporTForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TDepurateReporTForm(QWidget* parent = nullptr);
    TClientDataSet cdsDepurate;
    TDataSetGrid* cxgrdDepurate = nullptr;
    TSearchFrame* SearchFrame = nullptr;

protected:
    void LoadData() override;
    void AfterLoad(TClientDataSet& aTarget) override;
};

// A report window with the worker box "工号" in its top panel.
class TWorkerBoxReportForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TWorkerBoxReportForm(QWidget* parent = nullptr);
    QLineEdit* edtWorkerID = nullptr;
};

// "清扫效率统计": per cleaner the cleanings, their minutes and minutes per cleaning.
class TDepurateEfficiencyReporTForm : public TWorkerBoxReportForm
{
    Q_OBJECT
public:
    explicit TDepurateEfficiencyReporTForm(QWidget* parent = nullptr);
    TClientDataSet cdsDepurateEfficiency;
    TDataSetGrid* cxgrdDepurateEfficiency = nullptr;
    QVariantMap Sent;

protected:
    void LoadData() override;
    void AfterLoad(TClientDataSet& aTarget) override;
    void PrepareTemplate(TReport& aReport) override;
};

// "房间服务查询": the room calls with their response minutes.
class TRoomCallReporTForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TRoomCallReporTForm(QWidget* parent = nullptr);
    TClientDataSet cdsRoomCall;
    TClientDataSet cdsWorker;
    TDataSetGrid* cxgrdRoomCall = nullptr;
    TSearchFrame* SearchFrame = nullptr;

protected:
    void LoadData() override;
    void AfterLoad(TClientDataSet& aTarget) override;
};

// "房间服务效率统计": per shop and worker the calls answered and the minutes per call.
class TRoomcallEfficiencyReporTForm : public TWorkerBoxReportForm
{
    Q_OBJECT
public:
    explicit TRoomcallEfficiencyReporTForm(QWidget* parent = nullptr);
    TClientDataSet cdsRoomcallEfficiency;
    TClientDataSet cdsWorker;
    TDataSetGrid* cxgrdRoomcallEfficiency = nullptr;
    QString SentWorker;

protected:
    void LoadData() override;
    void AfterLoad(TClientDataSet& aTarget) override;
};

// "茶水记录明细": the tea lines with their delivery minutes.
class TTeabillDetailReporTForm : public TWorkerBoxReportForm
{
    Q_OBJECT
public:
    explicit TTeabillDetailReporTForm(QWidget* parent = nullptr);
    TClientDataSet cdsVGratistConsume;
    TDataSetGrid* cxgrdTeabill = nullptr;
    TSearchFrame* SearchFrame = nullptr;
    QString SentArchivesID;

protected:
    void LoadData() override;
    void AfterLoad(TClientDataSet& aTarget) override;
};

// "茶水效率统计": per carrier the deliveries and the minutes per delivery.
class TTeabillEfficiencyReporTForm : public TWorkerBoxReportForm
{
    Q_OBJECT
public:
    explicit TTeabillEfficiencyReporTForm(QWidget* parent = nullptr);
    TClientDataSet cdsTeabill;
    TDataSetGrid* cxgrdTeabill = nullptr;
    QString SentArchivesID;

protected:
    void LoadData() override;
    void AfterLoad(TClientDataSet& aTarget) override;
    void PrepareTemplate(TReport& aReport) override;
};

// "临时授权日志": the temporary authorisations, purged for the period with right 193.
class TTempLoginReporTForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TTempLoginReporTForm(QWidget* parent = nullptr);
    TClientDataSet cdsTempAccredit;
    TDataSetGrid* cxgrdTempLogin = nullptr;
    QPushButton* bbtnDel = nullptr;
    int Loads = 0;
    void bbtnDelClick();

protected:
    void LoadData() override;
};

// "房间记录日志": the room follow-up visits.
class TRoomCheckTypeReportForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TRoomCheckTypeReportForm(QWidget* parent = nullptr);
    TClientDataSet cdsRoomCheckTypeLog;
    TDataSetGrid* cxgrdRoomCheckLog = nullptr;

protected:
    void LoadData() override;
};
