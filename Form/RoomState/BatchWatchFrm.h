#pragma once

#include "BaseFrm.h"
#include "DispatchFrm.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class QPushButton;
class TClientDataSet;
class TRadioGroup;

// What "批量值班" decides: the checks of its three counts and the technicians it puts on
// watch, the first waiting women, men and technicians of any sex of one headship.
class TBatchWatchLogic
{
public:
    TBatchWatchLogic() = delete;

    // The check of one count text: empty when it is a whole number from 0 to 10; else the
    // refusal, or (oAsk) the question for a number above 10.
    static QString CheckCount(const QString& aText, bool& oAsk);
    // The technicians to put on watch: for each count above 0 (women "女", men "男", any),
    // the first ones of the headship in states 1 and 5 of aQueue in its dynamic order. A
    // technician is listed once (quoted archive numbers, and quoted job numbers, joined by
    // ","); a shorter queue gives fewer.
    static void PickWatchWorkers(TClientDataSet& aQueue, const QString& aHeadShipId,
                                 const QList<std::pair<QString, int>>& aCounts,
                                 QString& oArchivesIds, QString& oNumbers,
                                 const std::function<QString(const QString&)>& aNumberOf = {});
};

// "批量值班": puts the first waiting women, men and technicians of any sex of one headship on
// watch at once. One instance, kept by the board.
class TBatchWatchForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TBatchWatchForm(QWidget* parent = nullptr);

    // The board the dialog reads; the filter board when empty.
    std::function<TDispatchBoardLink()> Board;

    // The board's headship names, in list order.
    void SetHeadShips(const QStringList& aNames);
    // "确认(&O)": closes only when the checks and the update succeed.
    void bbtnOKClick();
    // Leaving a count: an empty one is "0" again; a negative one is refused unless the focus
    // goes to "取消(&Q)". False when the focus is sent back.
    bool CountExit(QLineEdit* aCount, QWidget* aTo);

    TRadioGroup* rgHeadShipByTheWatch = nullptr;
    QLineEdit* edtWoMannumber = nullptr;
    QLineEdit* edtMannumber = nullptr;
    QLineEdit* edtRandomnumber = nullptr;
    QPushButton* bbtnOK = nullptr;
    QPushButton* bbtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TDispatchBoardLink board() const;
};
