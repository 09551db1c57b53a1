#pragma once

#include "OleVariant.h"

#include <QString>
#include <QStringList>

#include <memory>

class DataPacket;
class TClientDataSet;

// Turns the pending changes of a bill save into readable rows of the
// data-change journal (TKivLog): a bill opened, an item added, a technician
// changed, a bill paid. One analyser serves one save: give it the
// before-images of the rows about to be saved, call AnalyseLog with the
// delta or change set, and drop it. For the thread that made it.
class TKivLogAnalysis
{
public:
    TKivLogAnalysis();
    ~TKivLogAnalysis();
    TKivLogAnalysis(const TKivLogAnalysis&) = delete;
    TKivLogAnalysis& operator=(const TKivLogAnalysis&) = delete;

    // A non-null Value becomes the before-image's data; else a non-empty
    // aKeyId loads the stored row from the server (proxy errors reach the
    // caller); else the before-image stays as it was.
    void SetcdsReceive(const OleVariant& Value, const QString& aKeyId = QString());
    void SetcdsConsume(const OleVariant& Value, const QString& aKeyId = QString());
    void SetcdsConsumeWorker(const OleVariant& Value, const QString& aKeyId = QString());
    void SetcdsCheckout(const OleVariant& Value, const QString& aKeyId = QString());

    // Appended to every operation word but "修改PAYID" ("【拆单操作】").
    QString Operating() const { return m_operating; }
    void SetOperating(const QString& aValue) { m_operating = aValue; }
    // Written as the rows' user; empty: the logged-in user.
    QString UserName() const { return m_userName; }
    void SetUserName(const QString& aValue) { m_userName = aValue; }
    // Put in front of every remark.
    QString SmartType() const { return m_smartType; }
    void SetSmartType(const QString& aValue) { m_smartType = aValue; }

    // With one name aDeltas is that table's delta; with more it is a change
    // set (F_Table, F_Delta) and the names pick its tables, in their order.
    // "T_RECEIVE", "T_CONSUME", "T_CONSUMEWORKER" and "T_CHECKOUT" are
    // analysed; other names give nothing. The journal is started here and
    // committed at the end, also when the analysis fails (the failure then
    // reaches the caller). Null aDeltas or no names: nothing happens.
    void AnalyseLog(const OleVariant& aDeltas, const QStringList& aTableNames);

private:
    class Row;
    void analyseTable(const QString& aTable, const DataPacket& aDelta);
    void receiveRow(const Row& row);
    void consumeRow(const Row& row);
    void consumeWorkerRow(const Row& row);
    void checkoutRow(const Row& row);
    void write(const QString& aTable, const QString& aKeyID, const QString& aWord,
               const QString& aRemark, const QStringList& aIds,
               const QStringList& aOldIds = QStringList(), bool aWithOperating = true);

    // The receive row of a bill from the before-image, its room and hand-tag
    // numbers; empty texts when the bill is not there.
    struct Bill
    {
        QString checkoutID;
        QString priorCheckoutID;
        QString room;
        QString handBrand;
    };
    Bill billOf(const QString& aReceiveID) const;
    QString itemText(const QString& aGoodsID) const;

    std::unique_ptr<TClientDataSet> m_receive;
    std::unique_ptr<TClientDataSet> m_consume;
    std::unique_ptr<TClientDataSet> m_consumeWorker;
    std::unique_ptr<TClientDataSet> m_checkout;
    QString m_operating;
    QString m_userName;
    QString m_smartType;
};
