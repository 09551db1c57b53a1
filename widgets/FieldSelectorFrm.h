#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QLabel;
class TDataSetGrid;

// The two-list chooser: rows move between "not chosen" (cdsSource) and "chosen" (cdsDest);
// the result is the chosen names joined by ",".
class TFieldSelectorForm : public TBaseForm
{
    Q_OBJECT
public:
    // aSet's rows (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE) with the names of aSelected chosen.
    TFieldSelectorForm(const TClientDataSet& aSet, const QString& aSelected,
                       QWidget* parent = nullptr);

    TClientDataSet cdsSource;
    TClientDataSet cdsDest;

    // The chosen names, joined by ","; empty when none is chosen.
    QString resultText() const { return m_result; }
    // What the dialog answers: the result after "确　定", "null" otherwise.
    QString answer() const { return m_answer; }

    void moveRight(); // "-->": the current source row
    void moveAllRight(); // "==>"
    void moveLeft(); // "<--": the current chosen row
    void moveAllLeft(); // "<=="
    void btnOKClick();

    TDataSetGrid* sourceGrid() const { return m_sourceGrid; }
    TDataSetGrid* destGrid() const { return m_destGrid; }

private:
    void moveCurrent(TClientDataSet& aFrom, TClientDataSet& aTo);
    // The row focused in aGrid (over aFrom), or every row, to the other list.
    void moveFocused(const TDataSetGrid* aGrid, TClientDataSet& aFrom, TClientDataSet& aTo);
    void moveAll(TClientDataSet& aFrom, TClientDataSet& aTo);
    void listsChanged();

    QString m_result;
    QString m_answer = QStringLiteral("null");
    QLabel* m_lblResult;
    TDataSetGrid* m_sourceGrid;
    TDataSetGrid* m_destGrid;
};

// Opens the chooser modally; aResult is "null" when it was not confirmed.
void ShowFieldSelector(const TClientDataSet& aSet, const QString& aSelected, QString& aResult);
