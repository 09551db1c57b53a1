#pragma once

#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QSpinBox;
class TClientDataSet;

// What the reception boxes of a bill hold when they are confirmed (the header edit of the
// cashier and the reception dialog of the newer cashier).
struct TReceiveHeaderInput
{
    QString ID;
    QString HandBrandID;
    QString RoomID;
    QString JoinID;
    int Amount = 0;
    int MaleAmount = 0;
    QString Memorandum;
    QString SingelHandID;
};

// The reception boxes of a bill, as both cashiers' dialogs lay them out: bill number, hand
// tag and room (combos of the shop's ones by number, the id as each item's data), group,
// guests and men (women follow), memorandum and hand-written number. Not owned.
struct TReceiveHeaderBoxes
{
    QLineEdit* ID = nullptr;
    QComboBox* HandBrand = nullptr;
    QComboBox* Room = nullptr;
    QLineEdit* JoinID = nullptr;
    QSpinBox* Amount = nullptr;
    QSpinBox* MaleAmount = nullptr;
    QLineEdit* FemaleAmount = nullptr;
    QPlainTextEdit* Memorandum = nullptr;
    QLineEdit* SingelHandID = nullptr;

    // Women are the guests less the men, and there are never fewer guests than men.
    void KeepGuestCounts(QObject* aContext) const;
    // The bill's values, read through aText (a field's text, empty for null); the persons
    // come from aPersonField.
    void Show(const std::function<QString(const QString& aField)>& aText,
              const QString& aPersonField) const;
    TReceiveHeaderInput Input() const;
};

// Writes aInput into the current row of aReceive in one post, with aRemark as its remark and,
// when aWithPersons, the guests in aPersonField; a value the row cannot hold cancels the edit
// and raises, so nothing is journalled for it.
void WriteReceiveHeader(TClientDataSet& aReceive, const TReceiveHeaderInput& aInput,
                        const QString& aRemark, const QString& aPersonField, bool aWithPersons);
// One journal row of a bill's header change, committed on its own.
void JournalReceiveHeader(const QString& aBill, const QString& aOperation, const QString& aRemark);
// The journal row of a changed group: "组团" into a group, "取消组团" out of one.
void JournalJoinChange(const QString& aBill, const QString& aOldJoin, const QString& aNewJoin);

// An empty first item, then one item per row of aRows: its F_SHOWID shown, its F_ID the data.
void FillByShowID(QComboBox* aCombo, TClientDataSet* aRows);
// Selects the item of aID, added (shown as aShow, else as the id) when the list lacks it; the
// empty item for none.
void SelectByID(QComboBox* aCombo, const QString& aID, const QString& aShow);

// The check states of aButtons, keyed by their names in aSection of an INI file.
void LoadCheckStates(const QString& aFile, const QString& aSection,
                     const QList<QAbstractButton*>& aButtons);
void SaveCheckStates(const QString& aFile, const QString& aSection,
                     const QList<QAbstractButton*>& aButtons);
