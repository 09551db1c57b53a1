/*
 * Records what a caller does to a window so that a test can compare it afterwards. A write to a
 * declared property, through its setter or by name through Qt's property system, ends in put(),
 * which updates the current value and appends to the log; the getters read the same map back
 * through value(). The invokable methods store only their calls or arguments and do no work on
 * data. Closing is decided by a replaceable callback, and one program-wide counter follows
 * construction and destruction.
 */
#pragma once

#include "CheckoutGateway.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QStringList>
#include <QVariantMap>

#include <functional>

// A stand-in for every window the main window's commands open: it declares what the
// commands set, writes down each value in the order set, and counts the instances alive.
class TFakeCommandForm : public QDialog, public IClassicCashierWindow
{
    Q_OBJECT
    Q_PROPERTY(QVariant ShowType READ getShowType WRITE setShowType)
    Q_PROPERTY(QVariant AutoID READ getAutoID WRITE setAutoID)
    Q_PROPERTY(QVariant TableName READ getTableName WRITE setTableName)
    Q_PROPERTY(QVariant ID READ getID WRITE setID)
    Q_PROPERTY(QVariant LadderWorkerSaleReportType READ getLadderWorkerSaleReportType WRITE setLadderWorkerSaleReportType)
    Q_PROPERTY(QVariant Mode READ getMode WRITE setMode)
    Q_PROPERTY(QVariant FormType READ getFormType WRITE setFormType)
    Q_PROPERTY(QVariant BaseInfoType READ getBaseInfoType WRITE setBaseInfoType)
    Q_PROPERTY(QVariant SupplementType READ getSupplementType WRITE setSupplementType)
    Q_PROPERTY(QVariant ReceiveID READ getReceiveID WRITE setReceiveID)
    Q_PROPERTY(QVariant PrintModal READ getPrintModal WRITE setPrintModal)
    Q_PROPERTY(QVariant GoodsID READ getGoodsID WRITE setGoodsID)
    Q_PROPERTY(QVariant CanChangeID READ getCanChangeID WRITE setCanChangeID)
    Q_PROPERTY(QVariant CheckOutID READ getCheckOutID WRITE setCheckOutID)
    Q_PROPERTY(QVariant SupplementID READ getSupplementID WRITE setSupplementID)
    Q_PROPERTY(QVariant ClientID READ getClientID WRITE setClientID)
    Q_PROPERTY(QVariant IsShowForm READ getIsShowForm WRITE setIsShowForm)
    Q_PROPERTY(QVariant FindValue READ getFindValue WRITE setFindValue)
    Q_PROPERTY(QVariant Password READ getPassword WRITE setPassword)
    Q_PROPERTY(QVariant FBackgroundSetup READ getFBackgroundSetup WRITE setFBackgroundSetup)

public:
    // The class name becomes the object name as well, so one fake type can play many windows that
    // a test tells apart by name.
    explicit TFakeCommandForm(QWidget* aOwner, QString aClassName = QString())
        : QDialog(aOwner), className(std::move(aClassName))
    {
        // Reads the member, since the parameter was already moved from in the initialiser list.
        setObjectName(className);
        // The two check boxes have no member of their own: callers reach them with findChild and
        // the object name. The dialog is their parent and deletes them.
        auto* checkOut = new QCheckBox(this);
        checkOut->setObjectName(QStringLiteral("chkCheckOutTime"));
        auto* send = new QCheckBox(this);
        send->setObjectName(QStringLiteral("chkSendTime"));
        ++alive();
    }
    // The destructor is virtual, so a form deleted by its parent or through a QWidget pointer is
    // counted down too.
    ~TFakeCommandForm() override { --alive(); }

    // A function-local static needs no definition in a .cpp file and is shared by all instances.
    // It returns a reference, so a test can also reset it.
    static int& alive()
    {
        static int count = 0;
        return count;
    }
    // Every write: "name=value", in order.
    QStringList written;
    QString className;
    // What closing does: true closes, false refuses (an unsaved bill).
    std::function<bool()> mayClose = [] { return true; };
    // Number of LoadDataSource calls, not a flag, so a double load shows.
    int loaded = 0;
    // Stays -1 until BuildDBText is called, which keeps "not called" apart from a call with 0
    // days.
    int builtDBText = -1;
    // One entry per call in call order, for example "7" for a plain add and "7:checkout" for one
    // made for the checkout.
    QStringList addedToCheckOut;

    // A name that was never written gives an invalid QVariant.
    QVariant value(const char* aName) const { return m_values.value(QString::fromLatin1(aName)); }
    // The map keeps the last value, the log keeps each write: Mode set to 1 and then 2 reads back
    // as 2 but logs "Mode=1" and "Mode=2". A value without a string form logs as "Mode=".
    void put(const char* aName, const QVariant& aValue)
    {
        m_values.insert(QString::fromLatin1(aName), aValue);
        written << QString::fromLatin1(aName) + QLatin1Char('=') + aValue.toString();
    }
    // In each pair below getter and setter must use the same key, which is also the property name;
    // otherwise a written value would read back as invalid.
    QVariant getShowType() const { return value("ShowType"); }
    void setShowType(const QVariant& v) { put("ShowType", v); }
    QVariant getAutoID() const { return value("AutoID"); }
    void setAutoID(const QVariant& v) { put("AutoID", v); }
    QVariant getTableName() const { return value("TableName"); }
    void setTableName(const QVariant& v) { put("TableName", v); }
    QVariant getID() const { return value("ID"); }
    void setID(const QVariant& v) { put("ID", v); }
    QVariant getLadderWorkerSaleReportType() const { return value("LadderWorkerSaleReportType"); }
    void setLadderWorkerSaleReportType(const QVariant& v) { put("LadderWorkerSaleReportType", v); }
    QVariant getMode() const { return value("Mode"); }
    void setMode(const QVariant& v) { put("Mode", v); }
    QVariant getFormType() const { return value("FormType"); }
    void setFormType(const QVariant& v) { put("FormType", v); }
    QVariant getBaseInfoType() const { return value("BaseInfoType"); }
    void setBaseInfoType(const QVariant& v) { put("BaseInfoType", v); }
    QVariant getSupplementType() const { return value("SupplementType"); }
    void setSupplementType(const QVariant& v) { put("SupplementType", v); }
    QVariant getReceiveID() const { return value("ReceiveID"); }
    void setReceiveID(const QVariant& v) { put("ReceiveID", v); }
    QVariant getPrintModal() const { return value("PrintModal"); }
    void setPrintModal(const QVariant& v) { put("PrintModal", v); }
    QVariant getGoodsID() const { return value("GoodsID"); }
    void setGoodsID(const QVariant& v) { put("GoodsID", v); }
    QVariant getCanChangeID() const { return value("CanChangeID"); }
    void setCanChangeID(const QVariant& v) { put("CanChangeID", v); }
    QVariant getCheckOutID() const { return value("CheckOutID"); }
    void setCheckOutID(const QVariant& v) { put("CheckOutID", v); }
    QVariant getSupplementID() const { return value("SupplementID"); }
    void setSupplementID(const QVariant& v) { put("SupplementID", v); }
    QVariant getClientID() const { return value("ClientID"); }
    void setClientID(const QVariant& v) { put("ClientID", v); }
    QVariant getIsShowForm() const { return value("IsShowForm"); }
    void setIsShowForm(const QVariant& v) { put("IsShowForm", v); }
    QVariant getFindValue() const { return value("FindValue"); }
    void setFindValue(const QVariant& v) { put("FindValue", v); }
    QVariant getPassword() const { return value("Password"); }
    void setPassword(const QVariant& v) { put("Password", v); }
    QVariant getFBackgroundSetup() const { return value("FBackgroundSetup"); }
    void setFBackgroundSetup(const QVariant& v) { put("FBackgroundSetup", v); }

    Q_INVOKABLE void LoadDataSource() { ++loaded; }
    Q_INVOKABLE void BuildDBText(int aDays) { builtDBText = aDays; }
    Q_INVOKABLE void AddToCheckOut(const QString& aReceiveID, bool aForCheckout) override
    {
        addedToCheckOut << aReceiveID + (aForCheckout ? QStringLiteral(":checkout") : QString());
    }
    // Reports false on each call and leaves no trace in the records.
    bool ModifyReceiveInfo() override { return false; }

protected:
    // The callback runs on each close attempt and must hold a function, as calling an empty
    // std::function throws. Ignoring the event keeps the window open and makes close() return
    // false.
    void closeEvent(QCloseEvent* aEvent) override
    {
        if (mayClose())
            QDialog::closeEvent(aEvent);
        else
            aEvent->ignore();
    }

private:
    QVariantMap m_values;
};
