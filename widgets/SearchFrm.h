#pragma once

#include "dataset/ClientDataSet.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// What the query bar decides: the filter text of one step.
class TSearchFrameLogic
{
public:
    // The value quoted as a string literal of the filter language (inner quotes doubled);
    // " like " gets "%" appended first.
    static QString operand(const QString& aValue, const QString& aOperator);
    // The dataset's new filter, or nullopt when the step is refused (a date with " like ").
    // aJoiner is " or  " for "查询" and " and " for "在结果中查".
    static std::optional<QString> filterText(const QString& aField, const QString& aType,
                                             const QString& aOperator, const QString& aValue,
                                             const QString& aJoiner, bool aKeepResults,
                                             const QString& aCurrentFilter);
};

// The query bar of browse and report windows: a search field, an operator and a value filter
// the window's client dataset, step by step.
class TSearchFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TSearchFrame(QWidget* parent = nullptr);

    // Operators, the conditions of aTable (copied from aConditions), and the dataset to filter
    // (not owned).
    void SetTable(const QString& aTable, TClientDataSet* aDataSet,
                  const TClientDataSet& aConditions);

    TClientDataSet cdsSearchCondition;
    QComboBox* dblcSearchCondition;
    QComboBox* cbCondition;
    QLineEdit* edtContent;
    QComboBox* cbContent;
    QDateEdit* dtpContent;
    QCheckBox* cbIsOrCondition;

    void dblcSearchConditionClick();
    void bbtnFilterClick();  // "查询"
    void bbtnFilter1Click(); // "在结果中查"

private:
    void filterStep(const QString& aJoiner);
    QString chosenField() const;
    QString chosenType() const;

    TClientDataSet* SearchDataSet = nullptr; // not owned
};
