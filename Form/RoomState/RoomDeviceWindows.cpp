/*
 * Fills small list windows from the shared lookup datasets and the RFID proxy. A room's switch
 * states arrive as a string with one character per switch, "1" for on, which the console and the
 * special-switch list index from 1. The console exists once, behind a global guarded pointer, and
 * is refilled by LoadRoom for another room or mode; in mode 1 its ticks go out as switch commands.
 * The other two windows stay empty until their LoadData is called.
 */
#include "RoomDeviceWindows.h"

#include "GuardedConnect.h"
#include "HandBrandSwitchRoutines.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/RFIDRuleClient.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Becomes null by itself when the window is deleted, on closing or together with its owner, so the
// next ShowConsoleCenter builds a new one instead of using a dead pointer.
QPointer<TConsoleCenterForm> gConsoleCenterForm;

} // namespace

TConsoleCenterForm::TConsoleCenterForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ConsoleCenterForm"_s);
    setWindowTitle(u"房间中控"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    lblRoom = new QLabel(this);
    lblRoom->setObjectName(u"lblRoom"_s);
    lstSwitch = new QListWidget(this);
    lstSwitch->setObjectName(u"lstSwitch"_s);
    layout->addWidget(lblRoom);
    layout->addWidget(lstSwitch);
    resize(300, 360);
    // itemChanged fires for changes made by code as well as for the user's ticks; m_loading tells
    // them apart.
    connect(lstSwitch, &QListWidget::itemChanged, this, &TConsoleCenterForm::itemChanged);
}

void TConsoleCenterForm::LoadRoom(const QString& aRoomID, int aMode)
{
    m_roomID = aRoomID;
    m_mode = aMode;
    // Set before the list is touched: filling it raises itemChanged for the rows, and in mode 1
    // each of those would otherwise be sent as a switch command.
    m_loading = true;
    lblRoom->setText(u"房间:"_s + GetRoomShowIDByID(aRoomID));
    setWindowTitle(aMode == 1 ? u"中控开关控制"_s : u"房间中控设置"_s);
    lstSwitch->clear();
    const QString state = GetRoomSwitchState(aRoomID);
    TClientDataSet* switches = CdsDataSet(&TCdsDSSM::cdsSwitch);
    if (switches && switches->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(switches, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const int index = walk.FieldByName(u"F_SwitchIndex"_s)->AsInteger();
            auto* item = new QListWidgetItem(walk.FieldByName(u"F_NAME"_s)->AsString(), lstSwitch);
            // Switch n is character n-1. With the state "0100", switch 2 reads "1" and is on,
            // while switch 5 lies past the end and shows as off, as does an index below 1.
            const bool on = index >= 1 && index <= state.size() && state.at(index - 1) == u'1';
            // Without ItemIsUserCheckable the box is still drawn but can't be ticked, which makes
            // mode 0 a plain display.
            item->setFlags(aMode == 1 ? (Qt::ItemIsEnabled | Qt::ItemIsUserCheckable)
                                      : Qt::ItemIsEnabled);
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_loading = false;
}

void TConsoleCenterForm::itemChanged(QListWidgetItem* aItem)
{
    if (m_loading || m_mode != 1)
        return;
    runGuarded(u"TConsoleCenterForm.itemChanged"_s, [&] {
        // The switch is addressed by the row's text, its F_NAME, so that text must stay the bare
        // name.
        SendRoomSwitchCommand(m_roomID, aItem->text(), aItem->checkState() == Qt::Checked);
    });
}

// aOwner counts only when the window is created; while it is open, later calls keep the first
// owner and just reload.
TConsoleCenterForm* ShowConsoleCenter(const QString& aRoomID, int aMode, QWidget* aOwner)
{
    if (!gConsoleCenterForm) {
        gConsoleCenterForm = new TConsoleCenterForm(aOwner);
        gConsoleCenterForm->setWindowFlag(Qt::Window);
        gConsoleCenterForm->setModal(false);
    }
    gConsoleCenterForm->LoadRoom(aRoomID, aMode);
    gConsoleCenterForm->show();
    gConsoleCenterForm->raise();
    return gConsoleCenterForm;
}

TSpecialSwitchStateForm::TSpecialSwitchStateForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"SpecialSwitchStateForm"_s);
    setWindowTitle(u"特殊开关状态"_s);
    auto* layout = new QVBoxLayout(this);
    lstState = new QListWidget(this);
    lstState->setObjectName(u"lstState"_s);
    layout->addWidget(lstState);
    resize(300, 400);
}

// Lists nothing when the parameter is no number or is below 1, or when the shop's rooms aren't
// loaded.
void TSpecialSwitchStateForm::LoadData()
{
    lstState->clear();
    bool ok = false;
    const int index = gShopWorkerQueueParameter.SpecialSwitchId.toInt(&ok);
    TClientDataSet* rooms = CdsDataSet(&TCdsDSSM::cdsRoomByShop);
    if (!ok || index < 1 || !rooms || !rooms->Active())
        return;
    TClientDataSet walk;
    walk.CloneCursor(rooms, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString state = GetRoomSwitchState(walk.FieldByName(u"F_ID"_s)->AsString());
        // The lower bound was checked above, so only the length is tested here; a room whose state
        // string is too short is listed as "关".
        const bool on = index <= state.size() && state.at(index - 1) == u'1';
        lstState->addItem(walk.FieldByName(u"F_SHOWID"_s)->AsString() + u"  "_s +
                          (on ? u"开"_s : u"关"_s));
    }
}

TRFIDLogForm::TRFIDLogForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"RFIDLogForm"_s);
    setWindowTitle(u"客人位置浏览"_s);
    auto* layout = new QVBoxLayout(this);
    edtShopID = new QLineEdit(this);
    edtShopID->setObjectName(u"edtShopID"_s);
    edtShopID->setReadOnly(true);
    lblHandBrand = new QLabel(this);
    lblHandBrand->setObjectName(u"lblHandBrand"_s);
    lstPoint = new QListWidget(this);
    lstPoint->setObjectName(u"lstPoint"_s);
    layout->addWidget(edtShopID);
    layout->addWidget(lblHandBrand);
    layout->addWidget(lstPoint);
    resize(320, 300);
}

// Only stores and shows the number; the list changes at the next LoadData.
void TRFIDLogForm::SetHandbrandShowID(const QString& aShowID)
{
    m_showID = aShowID;
    lblHandBrand->setText(u"手牌:"_s + aShowID);
}

void TRFIDLogForm::LoadData()
{
    lstPoint->clear();
    const QString tagID = GetShopHandBrandIDByShowID(m_showID);
    TRFIDRuleClient proxy;
    TClientDataSet rows;
    // The proxy returns the last points for the whole shop, and the loop below picks out the rows
    // of this tag.
    rows.SetData(proxy.GetAllNotCheckoutHandbrandLastPoint(edtShopID->text()));
    if (!rows.Active() || !rows.FindField(u"F_HANDBRANDID") || !rows.FindField(u"F_SEAT"))
        return;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString tag = rows.FieldByName(u"F_HANDBRANDID"_s)->AsString();
        // Rows are matched by the tag's ID. Only when the number has no known ID is it compared
        // with F_HANDBRANDID directly.
        if (tag == tagID || (tagID.isEmpty() && tag == m_showID))
            lstPoint->addItem(rows.FieldByName(u"F_SEAT"_s)->AsString());
    }
}
