#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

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
    // Pre-selects workers by number ("1001,1002").
    void SetInputWorkerIDs(const QString& aWorkerIDs);
    // "添 加": the worker of the number box; false when he is no candidate.
    bool AddClick();
    void MoveAll(bool aToChosen);

    QLineEdit* edtWorkerID = nullptr;
    TDataSetGrid* gridCandidates = nullptr;
    TDataSetGrid* gridChosen = nullptr;

private:
    void move(TClientDataSet& aFrom, TClientDataSet& aTo, bool aAll);
    void refresh();
    TClientDataSet m_candidates, m_chosen;
    QStringList m_chosenIDs;
};
