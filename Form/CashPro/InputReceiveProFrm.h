#pragma once

#include "ReceiveHeaderBoxes.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TClientDataSet;

// What the reception dialog's boxes hold when it is confirmed.
using TReceiveInput = TReceiveHeaderInput;

// The reception data of the current bill ("修改接待信息" in mode 3, "换房/团体/人数" in
// mode 4): bill number, hand tag, room, group, guests, memorandum and hand-written number.
// The changes are written into the bill's receive row only when they pass every check;
// nothing is saved here, the bill's save does that later.
class TInputReceiveProForm : public QDialog
{
    Q_OBJECT
public:
    // aReceive's current row is the bill; it outlives the dialog.
    explicit TInputReceiveProForm(TClientDataSet& aReceive, QWidget* parent = nullptr);
    ~TInputReceiveProForm() override;

    int InputType() const { return m_inputType; }
    void SetInputType(int aType);

    // The checks of a confirmation in their order, then the row is written: false (after
    // telling the user and focusing the box named) when one refuses. The stored values are
    // those the bill had on the server; a new bill has none.
    bool Confirm(const TReceiveInput& aInput);
    // What the boxes hold now.
    TReceiveInput Input() const;
    // The swipe box's text (hand-tag id, card number or display number) to a hand tag of
    // the shop, fetched from the server when the shop list lacks it; empty when unknown.
    QString ReadCard(const QString& aText);
    // "生成": a new group number when the bill has none.
    void btnNewJoinIDClick();
    // "不显示": order entry's option "开单显示接待信息" takes the opposite.
    bool NotShowMe() const;
    void SetNotShowMe(bool aNotShowMe);
    // Where Enter stops (object names of the check boxes, in order).
    static QStringList StopNames();
    // Enter in a box: the next box whose stop is ticked gets the focus.
    void FocusNextStop(QWidget* aFrom);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QString stored(const QString& aField) const;
    bool isNew() const;
    bool refuse(const QString& aText, QWidget* aFocus);
    void loadStops();
    void saveStops() const;
    QString iniFile() const;
    void loadBoxes();
    void selectHandBrand(const QString& aID);
    TReceiveHeaderBoxes headerBoxes() const;
    QString personField() const;

    TClientDataSet& m_receive;
    int m_inputType = 3;

    QLineEdit* dbeID;
    QComboBox* dbeHandBrand;
    QLineEdit* edtReadCard;
    QComboBox* dbeRoomID;
    QLineEdit* dbeJoinID;
    QPushButton* btnNewJoinID;
    QSpinBox* dbeAmount;
    QSpinBox* dbeMaleAmount;
    QLineEdit* dbeFemaleAmount;
    QPlainTextEdit* dbmMemorandum;
    QLineEdit* dbeF_SINGELHANDID;
    QList<QCheckBox*> m_stops;
    QList<QWidget*> m_boxes;
    QCheckBox* cbNotShowMe;
    QPushButton* bbtnChange;
    QPushButton* bbtnCancel;
    QWidget* pnlBoxes;
    QLabel* lblAmount;
    QLabel* lblMale;
    QLabel* lblFemale;
};
