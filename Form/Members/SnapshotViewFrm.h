#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

class QFormLayout;
class QLabel;
class TDataSetGrid;

// The operation snapshots "青鸾瞭望" of the rows of a list (balance log, card changes,
// recharges, bills): the rows on the left as the list showed them, and for the current row the
// business record behind it, as the server keeps it with its snapshots.
class TSnapshotViewForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TSnapshotViewForm(QWidget* parent = nullptr);

    // The rows aRows shows now (its filter included), the columns of aGrid, the kind of
    // operation (1 checkout, 2 card transfer or change, 3 recharge, 4 on-account bill, 5
    // points exchange, 6 bill change or deletion, 7 member edit) and the field holding a row's
    // bill number.
    void SetData(TClientDataSet& aRows, const TDataSetGrid& aGrid, int aSourceKind,
                 const QString& aKeyField);
    // "来源:营业流水报表" and its kin; empty for an unknown kind.
    static QString SourceCaption(int aSourceKind);
    // The fields of a business record that say nothing to the user.
    static const QStringList& HiddenFields();
    // Shows the business record of the current row.
    void ShowCurrentRecord();
    // The history's "青鸾瞭望" and the lists that share it open this window, shown as the
    // history shows its other jumps (modally).
    static void Install();

    TClientDataSet cdsRows{QStringLiteral("cdsRows")};
    TClientDataSet cdsInfo{QStringLiteral("cdsInfo")};
    TDataSetGrid* grdRows = nullptr;
    QLabel* lblSource = nullptr;
    QLabel* lblPhotos = nullptr;
    QFormLayout* flInfo = nullptr;

private:
    int m_kind = 0;
    QString m_keyField;
};
