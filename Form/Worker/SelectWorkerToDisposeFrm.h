#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QComboBox;
class QLineEdit;
class TDataSetGrid;

// "选择职员": picks the further workers the template window plans the same way. The chosen
// list is the caller's; cancelling gives it back as it was.
class TSelectWorkerToDisposeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TSelectWorkerToDisposeForm(QWidget* parent = nullptr);

    // The candidates: the shop's attendance workers (F_ID, F_NAME, F_SEX, F_STATE,
    // F_HEADSHIPID, F_ARCHIVESID); the placeholders and those who left are left out.
    void SetCandidates(const OleVariant& aWorkers);
    QStringList Chosen() const { return m_chosenIDs; }
    // The previous month's roster rows (aDays its length): each worker's shift of its last
    // day becomes his "最后班次".
    void SetLastMonth(const OleVariant& aRows, int aDays);
    // The same read from the server for the month before today's.
    void LoadLastMonth(const QString& aShopID);
    // "过滤最后班次": the candidates whose last shift is aShiftID; empty shows them all.
    void FilterLastShift(const QString& aShiftID);
    // Pre-selects workers by number ("1001,1002").
    void SetInputWorkerIDs(const QString& aWorkerIDs);
    // "添 加": the worker of the number box; false when he is no candidate.
    bool AddClick();
    void MoveAll(bool aToChosen);

    QLineEdit* edtWorkerID = nullptr;
    QComboBox* cbbLastShift = nullptr;
    TDataSetGrid* gridCandidates = nullptr;
    TDataSetGrid* gridChosen = nullptr;

private:
    void move(TClientDataSet& aFrom, TClientDataSet& aTo, bool aAll);
    void refresh();
    TClientDataSet m_candidates, m_chosen;
    QStringList m_chosenIDs;
};
