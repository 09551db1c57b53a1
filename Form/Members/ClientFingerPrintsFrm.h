#pragma once

#include "dataset/ClientDataSet.h"

#include <QDialog>
#include <QMap>
#include <QString>

#include <memory>

class IFingerComparer;
class IFingerPrintEnroller;
class IFingerPrintIdentifier;
class IFingerPrintPressEnroller;
class IFingerPrintReader;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TDataSetGrid;

// "会员指纹浏览": enrols, lists, tests and deletes one member's fingerprints with the
// station's engine ("System.ini" [FingerPrints] Device: 0 the reader with its enrolment
// dialog, 1 the identifying engine that enrols by three presses). One finger belongs to one
// member: the server refuses a template another member holds. Closing with "关闭时更新指纹库"
// rebuilds the counter's template cache after the window is gone.
class TClientFingerPrintsForm : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString ClientID READ ClientID WRITE SetClientID)
public:
    explicit TClientFingerPrintsForm(QWidget* parent = nullptr);
    ~TClientFingerPrintsForm() override;

    QString ClientID() const { return FClientID; }
    // Loads the member and his fingerprints.
    void SetClientID(const QString& aID);
    int UseFingerDevice() const { return m_device; }
    bool DeviceAvailable() const { return m_deviceAvailable; }

    // The handlers, public so that tests drive them as the controls and devices do.
    void NewFingerClick();
    void btnDelFingerClick();
    void btnRefreshClick();
    // The reader's enrolment dialog ended (engine 0).
    void DPEnrollAfterExecute(const QMap<int, QString>& aFingerPrints, const QList<int>& aEnrolled,
                              bool aResult);
    // The engine's enrolment ended (engine 1).
    void ZKEnrolled(bool aSucceeded, const QString& aTemplate);
    void ZKFeatureInfo(int aPressesLeft, int aQualityCode, int aQuality);
    // A capture to test: compared with the member's templates (engine 0), or the row
    // position the engine identified, -1 for none (engine 1).
    void DPCaptured(const IFingerComparer& aComparer);
    void ZKIdentified(int aPosition);

    TClientDataSet cdsClient{QStringLiteral("cdsClient")};
    TClientDataSet cdsFingerPrints{QStringLiteral("cdsFingerPrints")};

    QLabel* lblCardID;
    QLabel* lblName;
    QLabel* lblSex;
    QLabel* lblShop;
    QLabel* lblCardType;
    QLabel* lblMoney;
    TDataSetGrid* grdFingerPrints;
    QLabel* lblStatus;
    QLabel* imgStatus;
    QPlainTextEdit* mmoLog;
    QProgressBar* pbMain;
    QComboBox* cbFinger;
    QCheckBox* cbUpdate;
    QPushButton* NewFinger;
    QPushButton* btnDelFinger;
    QPushButton* btnRefresh;
    QPushButton* btnClose;

protected:
    void done(int aResult) override;

private:
    void openDevice();
    void log(const QString& aLine);
    void setPicture(const QString& aState);
    bool hasFinger(const QString& aFinger);
    void appendFinger(const QString& aFinger, const QString& aTemplate);
    bool save(const QString& aFailurePrefix);
    bool heldByAnotherMember(const QString& aTemplate) const;
    void rebuildCache();
    void shutDevices();

    QString FClientID;
    int m_device = 0;
    bool m_deviceAvailable = false;
    bool m_shut = false;
    std::unique_ptr<IFingerPrintEnroller> m_enroller;
    std::unique_ptr<IFingerPrintIdentifier> m_identifier;
    std::unique_ptr<IFingerPrintPressEnroller> m_pressEnroller;
    IFingerPrintReader* m_reader = nullptr;
};
