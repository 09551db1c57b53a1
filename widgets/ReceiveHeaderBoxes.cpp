/*
 * Moves a bill's reception data between dataset fields, dialog boxes and the journal. Show fills
 * the boxes from field texts, Input gathers them into a plain struct, and WriteReceiveHeader puts
 * that struct into the current row. The journal functions are separate calls, so a caller writes
 * the row first and journals once that has not thrown. The combo and check-state helpers serve the
 * same dialogs.
 */
#include "ReceiveHeaderBoxes.h"

#include "IniFile.h"
#include "SharedLookups.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

void TReceiveHeaderBoxes::KeepGuestCounts(QObject* aContext) const
{
    QSpinBox* persons = Amount;
    QSpinBox* men = MaleAmount;
    QLineEdit* women = FemaleAmount;
    // The box pointers are captured, not this struct, so the struct may go away while the
    // connections last as long as aContext. Raising men from 2 to 3 with 2 persons lifts persons
    // to 3 first, and women then become 0.
    QObject::connect(men, &QSpinBox::valueChanged, aContext, [persons, women](int aMen) {
        if (aMen > persons->value())
            persons->setValue(aMen);
        women->setText(QString::number(persons->value() - aMen));
    });
    QObject::connect(persons, &QSpinBox::valueChanged, aContext, [men, women](int aPersons) {
        women->setText(QString::number(aPersons - men->value()));
    });
}

void TReceiveHeaderBoxes::Show(const std::function<QString(const QString&)>& aText,
                               const QString& aPersonField) const
{
    ID->setText(aText(u"F_ID"_s));
    const QString tag = aText(u"F_HANDBRANDID"_s);
    SelectByID(HandBrand, tag, GetShopHandBrandShowIDByID(tag));
    const QString room = aText(u"F_ROOMID"_s);
    SelectByID(Room, room, room.isEmpty() ? QString() : GetRoomShowIDByID(room));
    JoinID->setText(aText(u"F_JOINID"_s));
    Amount->setValue(aText(aPersonField).toInt());
    MaleAmount->setValue(aText(u"F_MALEAMOUNT"_s).toInt());
    // Set directly because valueChanged stays silent when a spin box already holds the value, and
    // the KeepGuestCounts connections may not have been made.
    FemaleAmount->setText(QString::number(Amount->value() - MaleAmount->value()));
    Memorandum->setPlainText(aText(u"F_MEMORANDUM"_s));
    SingelHandID->setText(aText(u"F_SINGELHANDID"_s));
}

TReceiveHeaderInput TReceiveHeaderBoxes::Input() const
{
    TReceiveHeaderInput in;
    // The bill number and group are trimmed, while the memorandum and the hand-written number stay
    // as typed. Women are not carried, being only a difference.
    in.ID = ID->text().trimmed();
    in.HandBrandID = HandBrand->currentData().toString();
    in.RoomID = Room->currentData().toString();
    in.JoinID = JoinID->text().trimmed();
    in.Amount = Amount->value();
    in.MaleAmount = MaleAmount->value();
    in.Memorandum = Memorandum->toPlainText();
    in.SingelHandID = SingelHandID->text();
    return in;
}

void FillByShowID(QComboBox* aCombo, TClientDataSet* aRows)
{
    aCombo->addItem(QString(), QString());
    if (!aRows || !aRows->Active())
        return;
    TClientDataSet walk;
    // The clone has its own cursor, so filling the combo does not move the current row of aRows.
    walk.CloneCursor(aRows, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        aCombo->addItem(walk.FieldByName(u"F_SHOWID"_s)->AsString(),
                        walk.FieldByName(u"F_ID"_s)->AsString());
}

void SelectByID(QComboBox* aCombo, const QString& aID, const QString& aShow)
{
    int i = aCombo->findData(aID);
    if (i < 0 && !aID.isEmpty()) {
        aCombo->addItem(aShow.isEmpty() ? aID : aShow, aID);
        i = aCombo->count() - 1;
    }
    // Without a match i is -1 and becomes 0, the empty item that FillByShowID puts first.
    aCombo->setCurrentIndex(qMax(0, i));
}

void LoadCheckStates(const QString& aFile, const QString& aSection,
                     const QList<QAbstractButton*>& aButtons)
{
    const TIniFile ini(aFile);
    for (QAbstractButton* b : aButtons)
        b->setChecked(ini.ReadBool(aSection, b->objectName(), b->isChecked()));
}

void SaveCheckStates(const QString& aFile, const QString& aSection,
                     const QList<QAbstractButton*>& aButtons)
{
    const TIniFile ini(aFile);
    for (QAbstractButton* b : aButtons)
        ini.WriteBool(aSection, b->objectName(), b->isChecked());
}

void WriteReceiveHeader(TClientDataSet& aReceive, const TReceiveHeaderInput& aInput,
                        const QString& aRemark, const QString& aPersonField, bool aWithPersons)
{
    // A field the row lacks is skipped, and an empty text is stored as null instead of an empty
    // string.
    auto set = [&aReceive](const QString& field, const QString& value) {
        if (TField* f = aReceive.FindField(field)) {
            if (value.isEmpty())
                f->Clear();
            else
                f->SetAsString(value);
        }
    };
    aReceive.Edit();
    try {
        set(u"F_ID"_s, aInput.ID);
        set(u"F_HANDBRANDID"_s, aInput.HandBrandID);
        set(u"F_ROOMID"_s, aInput.RoomID);
        set(u"F_JOINID"_s, aInput.JoinID);
        set(u"F_REMARK"_s, aRemark.left(250));
        set(u"F_MEMORANDUM"_s, aInput.Memorandum);
        set(u"F_SINGELHANDID"_s, aInput.SingelHandID);
        // The counts bypass the set helper, so a count of 0 is written as 0 and not as null.
        if (aWithPersons) {
            if (TField* f = aReceive.FindField(aPersonField))
                f->SetAsInteger(aInput.Amount);
            if (TField* f = aReceive.FindField(u"F_MALEAMOUNT"_s))
                f->SetAsInteger(aInput.MaleAmount);
        }
        aReceive.Post();
    } catch (...) {
        // Cancelling takes the row out of edit mode with its former values, and the rethrow lets
        // the caller skip the journal.
        aReceive.Cancel();
        throw;
    }
}

void JournalReceiveHeader(const QString& aBill, const QString& aOperation, const QString& aRemark)
{
    TKivLog::Start();
    TKivLog::CreateDataUploadLog(u"T_RECEIVE"_s, aBill, aOperation, aRemark);
    TKivLog::Commit();
}

void JournalJoinChange(const QString& aBill, const QString& aOldJoin, const QString& aNewJoin)
{
    // An unchanged group leaves no journal row. A change from A to B records [A]->[B], and leaving
    // A records [A]->[] under the cancelling operation.
    if (aOldJoin == aNewJoin)
        return;
    if (!aNewJoin.isEmpty())
        JournalReceiveHeader(aBill, u"组团"_s, u" 组团["_s + aOldJoin + u"]->["_s + aNewJoin + u"]"_s);
    else
        JournalReceiveHeader(aBill, u"取消组团"_s,
                             u" 取消组团["_s + aOldJoin + u"]->["_s + aNewJoin + u"]"_s);
}
