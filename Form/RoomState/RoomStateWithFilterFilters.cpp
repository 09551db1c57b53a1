/*
 * Turns the operator's choices on the room board into data filters: tabs, state switches and the
 * remark text become RoomFilter, which ApplyRoomFilter hands to m_logic, while the hand brand
 * ticks go to m_logic directly. InitFilterControls fills the tabs from the shop's master data and
 * restores the stored choices, which writeSettings saves again. The display setup, the shop
 * chooser and the switch between rooms and hand brands are handled here too and lead to a refresh
 * or a new load. m_style must be loaded before the switches are coloured, and tabs must exist
 * before their stored positions are set.
 */
#include "RoomStateWithFilterFrm.h"
#include "RoomDeviceCommands.h"

#include "RoomStateSetupFrm.h"
#include "RoomStateWithFilterIni.h"
#include "RoomTileActions.h"
#include "RoomTileDispatch.h"
#include "RoomTileDrop.h"
#include "RoomTilePainter.h"
#include "BoardReminders.h"
#include "BalloonHint.h"

#include "AppInfo.h"
#include "BackgroundTask.h"
#include "CardReaders.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.Cash.Behavior.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "QueuePanelHost.h"
#include "Rights.h"
#include "TileList.h"
#include "WindowServices.h"
#include "WorkerQueuePanel.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/cxGridMenuUnt.h"
#include "proxies/RoomRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
namespace Ini = RoomStateWithFilterIni;

namespace {

// Collects the captions of the ticked items in list order; nothing ticked gives an empty list. The
// captions themselves are the filter values, so renaming an item changes what ApplyHandBrandFilter
// passes on.
QStringList rswChecked(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked)
            out << l->item(i)->text();
    return out;
}

} // namespace

// Gives each state switch the background its tiles have, so the row of switches doubles as a
// colour legend. It reads m_style, so it has to run again whenever the style is reloaded.
void TRoomStateWithFilterForm::stateSwitchColors()
{
    auto paint = [](QToolButton* b, const QColor& c) {
        // Lightness runs from 0 to 255. A silver back (#C0C0C0) has 192 and gets black text, a
        // pure blue one has 127 and gets white. A switch that is off falls back to the palette
        // colours.
        const QColor text = c.lightness() > 140 ? QColor(Qt::black) : QColor(Qt::white);
        b->setStyleSheet(u"QToolButton { background: %1; color: %2; border: 1px solid gray;"
                         u" padding: 2px; } QToolButton:!checked { background: palette(button);"
                         u" color: palette(button-text); }"_s.arg(c.name(), text.name()));
    };
    paint(dtsEmpty, m_style.samples[TRoomTileStyle::Free].back);
    paint(dtsCheckedOut, m_style.samples[TRoomTileStyle::Checkout].back);
    paint(dtsNoConsume, m_style.samples[TRoomTileStyle::Do].back);
    paint(dtsUsing, m_style.samples[TRoomTileStyle::CheckIn].back);
    paint(dtsEnd, m_style.samples[TRoomTileStyle::Finish].back);
}

// Rebuilds the tabs and tick lists, restores the stored choices and then computes both filters
// once. It needs the controls from buildWindow, a loaded m_style and the queue master data, which
// is why the constructor calls it after those steps.
void TRoomStateWithFilterForm::InitFilterControls()
{
    const QString folder = programFolder();
    const bool haveFile = QFileInfo::exists(folder + Ini::File.toString());
    stateSwitchColors();
    const int start = haveFile ? Ini::StartAmount.read(folder) : 0;
    const int end = haveFile ? Ini::EndAmount.read(folder) : 0;
    const QString suffix = haveFile ? Ini::Suffix.read(folder) : QString();

    // Removing, adding and selecting tabs emits currentChanged, which would run UpdateRoomFilter
    // on half-filled bars. The blockers last until the method returns, so the filter has to be
    // computed explicitly at the end.
    QSignalBlocker blockFloor(tsFloor), blockType(tsRoomType), blockAmount(tsAmount);
    // Floors of the shown shop.
    while (tsFloor->count())
        tsFloor->removeTab(0);
    tsFloor->addTab(u"全部"_s);
    if (CdsDSSM && CdsDSSM->cdsFloor && CdsDSSM->cdsFloor->Active()) {
        TClientDataSet& floors = *CdsDSSM->cdsFloor;
        // An empty shop box selects the floors that carry no shop at all. The filter stays set on
        // this shared dataset after the loop.
        floors.SetFilter(cbShop->currentText().isEmpty()
                             ? u"F_SHOPID is null"_s
                             : u"F_SHOPID = "_s +
                                   TRoomStateBoardLogic::QuotedStr(cbShop->currentText()));
        floors.SetFiltered(true);
        QStringList names;
        for (floors.First(); !floors.Eof(); floors.Next())
            names << floors.FieldByName(u"F_NAME")->AsString();
        for (const QString& n : names)
            tsFloor->addTab(n);
        // With one floor or none there is nothing to choose between, so the tick list is left as
        // it is.
        if (names.size() > 1) {
            chklstFloor->clear();
            for (const QString& n : names) {
                auto* item = new QListWidgetItem(n, chklstFloor);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            // Allows 80 pixels per floor, so five floors may take 400.
            chklstFloor->setMaximumWidth(80 * int(names.size()));
        }
    }
    while (tsRoomType->count())
        tsRoomType->removeTab(0);
    tsRoomType->addTab(u"全部"_s);
    if (BaseDSSM && BaseDSSM->cdsT_ROOMTYPE && BaseDSSM->cdsT_ROOMTYPE->Active()) {
        TClientDataSet& types = *BaseDSSM->cdsT_ROOMTYPE;
        QStringList names;
        for (types.First(); !types.Eof(); types.Next())
            names << types.FieldByName(u"F_NAME")->AsString();
        for (const QString& n : names)
            tsRoomType->addTab(n);
        if (names.size() > 1) {
            chklstType->clear();
            for (const QString& n : names) {
                auto* item = new QListWidgetItem(n, chklstType);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        }
    }
    // Seat counts.
    TClientDataSet& amounts = m_logic.cdsAmount;
    // The table lives in memory and is created on the first run only; later runs find it open and
    // just empty it below.
    if (!amounts.Active()) {
        amounts.FieldDefs().clear();
        amounts.AddFieldDef(u"F_ID"_s, ftString, 10);
        amounts.AddFieldDef(u"F_NAME"_s, ftString, 20);
        amounts.AddFieldDef(u"F_ORDERINDEX"_s, ftInteger);
        amounts.AddFieldDef(u"F_CHECKED"_s, ftBoolean);
        amounts.CreateDataSet();
    }
    amounts.EmptyDataSet();
    while (tsAmount->count())
        tsAmount->removeTab(0);
    tsAmount->addTab(u"全部"_s);
    // Both ends are included: start 2 and end 4 give the tabs 2, 3 and 4, each followed by the
    // suffix. F_NAME must equal the tab text, because UpdateRoomFilter looks the F_ID up by that
    // text.
    for (int n = start; n <= end; ++n) {
        amounts.AppendRecord({OleVariant(QString::number(n)),
                              OleVariant(QString::number(n) + suffix), OleVariant(n),
                              OleVariant(false)});
        tsAmount->addTab(QString::number(n) + suffix);
    }
    // The technician rooms of the shop.
    while (tsWorkerRoom->count())
        tsWorkerRoom->removeTab(0);
    tsWorkerRoom->addTab(u"全部"_s);
    if (m_logic.cdsWorkerRoom.Active() && m_logic.cdsWorkerRoom.FindField(u"F_NAME")) {
        TClientDataSet& rooms = m_logic.cdsWorkerRoom;
        for (rooms.First(); !rooms.Eof(); rooms.Next())
            if (!rooms.FieldByName(u"F_NAME")->AsString().isEmpty())
                tsWorkerRoom->addTab(rooms.FieldByName(u"F_NAME")->AsString());
    }
    // The positions are restored only now that the tabs exist. QTabBar ignores an index it has no
    // tab for, so a stored position beyond the end leaves the first tab selected.
    if (haveFile) {
        // Without these blockers every switch that changes would run UpdateRoomFilter on its own.
        QSignalBlocker b1(dtsEmpty), b2(dtsCheckedOut), b3(dtsNoConsume), b4(dtsUsing), b5(dtsEnd);
        dtsEmpty->setChecked(Ini::EmptyChecked.read(folder));
        dtsCheckedOut->setChecked(Ini::CheckedoutChecked.read(folder));
        dtsNoConsume->setChecked(Ini::NoConsumeChecked.read(folder));
        dtsUsing->setChecked(Ini::UsingChecked.read(folder));
        dtsEnd->setChecked(Ini::EndChecked.read(folder));
        const int option = Ini::Floor.read(folder);
        tsRoomType->setMinimumWidth(0);
        // The option names the bar to leave out: 0 hides the floors, 1 the room types, any other
        // value keeps both. A hidden bar is put on its first tab, so that it cannot narrow the
        // rooms by a choice nobody sees.
        m_floorTabsOff = option == 0;
        m_roomTypeTabsOff = option == 1;
        tsFloor->setCurrentIndex(option == 0 ? 0 : Ini::CurFloor.read(folder));
        tsRoomType->setCurrentIndex(option == 1 ? 0 : Ini::CurType.read(folder));
        tsAmount->setCurrentIndex(Ini::CurAmount.read(folder));
        tsWorkerRoom->setCurrentIndex(Ini::CurWorkerRoom.read(folder));
        // The stored tab sizes: widths of the tabs on top, heights of those on the left.
        auto tabSize = [](QTabBar* tabs, const char* side, int pixels) {
            tabs->setStyleSheet(u"QTabBar::tab { min-%1: %2px; }"_s.arg(
                QString::fromLatin1(side), QString::number(qMax(0, pixels))));
        };
        tabSize(tsRoomType, "width", Ini::RoomTypeTabWidth.read(folder));
        tabSize(tsFloor, "width", Ini::FloorTabWidth.read(folder));
        tabSize(tsAmount, "height", Ini::AmountTabWidth.read(folder));
        tabSize(ctcHeadShip, "width", Ini::HeadshipTabWidth.read(folder));
        tabSize(tsWorkerRoom, "height", Ini::WorkerRoomTabWidth.read(folder));
    }
    const bool rooms = m_roomState == TRoomState::Room;
    tsFloor->setVisible(rooms && !m_floorTabsOff);
    tsRoomType->setVisible(rooms && !m_roomTypeTabsOff);
    // The blocked signals have not updated RoomFilter, and setting the tsWorkerRoom index in code
    // does not emit the click signal its slot hangs on, so both filters are read from the controls
    // here.
    UpdateRoomFilter();
    ApplyQueueTabFilter();
    // UpdateRoomFilter refreshes only a visible window. During construction the window is still
    // hidden, so the filter is put on the room data directly.
    if (rooms)
        ApplyRoomFilter();
    else
        lblRoomState->setText(u"手牌"_s);
}

// Stores the switches and tab positions that InitFilterControls and RestoreHeadshipTab read back.
// The destructor calls it while the child controls still exist. Tabs are stored by position, not
// by name.
void TRoomStateWithFilterForm::writeSettings() const
{
    const QString folder = programFolder();
    Ini::EmptyChecked.write(folder, dtsEmpty->isChecked());
    Ini::CheckedoutChecked.write(folder, dtsCheckedOut->isChecked());
    Ini::NoConsumeChecked.write(folder, dtsNoConsume->isChecked());
    Ini::UsingChecked.write(folder, dtsUsing->isChecked());
    Ini::EndChecked.write(folder, dtsEnd->isChecked());
    Ini::CurType.write(folder, tsRoomType->currentIndex());
    Ini::CurAmount.write(folder, tsAmount->currentIndex());
    Ini::CurFloor.write(folder, tsFloor->currentIndex());
    Ini::CurHeadship.write(folder, ctcHeadShip->currentIndex());
    Ini::CurWorkerRoom.write(folder, tsWorkerRoom->currentIndex());
}

// Selects the stored headship tab and returns false when there is no settings file, in which case
// the selection stays as it is. It is separate from InitFilterControls because the headship tabs
// are built from the queue data in buildHeadShipTabs.
bool TRoomStateWithFilterForm::RestoreHeadshipTab()
{
    const QString folder = programFolder();
    if (!QFileInfo::exists(folder + Ini::File.toString()))
        return false;
    ctcHeadShip->setCurrentIndex(Ini::CurHeadship.read(folder));
    return true;
}

// Builds RoomFilter from scratch out of the remark text, the tabs and the state switches. A part
// without a choice keeps its default from the reset, so nothing of an earlier choice can linger.
void TRoomStateWithFilterForm::UpdateRoomFilter()
{
    RoomFilter = {};
    // The text may stand anywhere in the remark: typing VIP gives the pattern %VIP%, which is then
    // quoted.
    if (!edtFilter->text().isEmpty())
        RoomFilter.Remark = TRoomStateBoardLogic::QuotedStr(u'%' + edtFilter->text() + u'%');
    // Returns the caption of the selected tab, or an empty string for the 全部 tab and for a bar
    // without a selection; empty means that this part does not restrict the rooms.
    auto chosen = [](QTabBar* tabs) {
        const int i = tabs->currentIndex();
        return i >= 0 && tabs->tabText(i) != u"全部"_s ? tabs->tabText(i) : QString();
    };
    // Translates a tab caption into the id the rooms are filtered by. A missing or closed dataset
    // gives an empty id, just as an unknown name does.
    auto idOf = [](TClientDataSet* ds, const QString& name, const QString& idField) {
        if (!ds || !ds->Active() || !ds->FindField(u"F_NAME"))
            return QString();
        const OleVariant v = ds->Lookup(u"F_NAME"_s, {OleVariant(name)}, idField);
        return v.isNull() ? QString() : v.toString();
    };
    // A name that is not found gives an empty id: no room then passes.
    if (const QString floor = chosen(tsFloor); !floor.isEmpty())
        RoomFilter.FloorAutoIds = TRoomStateBoardLogic::InList(
            {idOf(CdsDSSM ? CdsDSSM->cdsFloor : nullptr, floor, u"F_AUTOID"_s)});
    if (const QString type = chosen(tsRoomType); !type.isEmpty())
        RoomFilter.RoomTypeIds = TRoomStateBoardLogic::InList(
            {idOf(BaseDSSM ? BaseDSSM->cdsT_ROOMTYPE : nullptr, type, u"F_ID"_s)});
    if (const QString amount = chosen(tsAmount); !amount.isEmpty())
        RoomFilter.RoomAmounts =
            TRoomStateBoardLogic::InList({idOf(&m_logic.cdsAmount, amount, u"F_ID"_s)});
    // These texts must match the state names in the room data. With only dtsEmpty and dtsEnd on,
    // the list holds 空闲 and 已完成.
    QStringList on;
    if (dtsEmpty->isChecked())
        on << u"空闲"_s;
    if (dtsNoConsume->isChecked())
        on << u"未点单"_s;
    if (dtsCheckedOut->isChecked())
        on << u"已结账"_s;
    if (dtsUsing->isChecked())
        on << u"使用中"_s;
    if (dtsEnd->isChecked())
        on << u"已完成"_s;
    RoomFilter.States = TRoomStateBoardLogic::InList(on);
    if (isVisible())
        RefreshView();
}

// Puts the current RoomFilter on the room data and then renews the counters, but only once both
// the room and the hand brand data are open. It does not rebuild the tiles; callers such as the
// tick lists do that afterwards.
void TRoomStateWithFilterForm::ApplyRoomFilter()
{
    m_logic.ApplyRoomFilter(RoomFilter);
    if (m_logic.cdsRoom.Active() && m_logic.cdsHandBrand.Active())
        UpdateCounters(-1);
}

void TRoomStateWithFilterForm::ApplyHandBrandFilter()
{
    m_logic.ApplyHandBrandFilter(rswChecked(lstHandBrandState), chkOnlyActivated->isChecked(),
                                 chkIsTakeFirst->isChecked(), chkIsGroupID->isChecked());
}

// Reloads the whole display style and brings everything derived from it up to date: timer, tile
// size and switch colours. Replacing m_style also drops changes made only in memory, such as the
// one by StopStateHints.
void TRoomStateWithFilterForm::ApplyRoomStateSetup()
{
    m_style = TRoomTileStyle::load(programFolder());
    IsAutoRefresh = true;
    m_refreshSecond = m_style.refreshInterval();
    // The setting is in seconds and QTimer counts milliseconds, so 30 becomes 30000.
    Timer1->setInterval(m_refreshSecond * 1000);
    Timer1->setSingleShot(false);
    lvRoom->setTileSize(m_style.tileSize);
    stateSwitchColors();
    // The periodic refresh starts only after a load has been begun or rooms have been counted;
    // before that the first show does the first load.
    if (!m_loadTask.isNull() || FLastRoomCount > 0)
        Timer1->start();
}

// Runs the setup dialog with the refresh timer stopped, so that no periodic refresh works on the
// board while the dialog is open. Cancelling changes nothing and only resumes a timer that was
// running.
void TRoomStateWithFilterForm::ShowRoomStateSetup()
{
    const bool running = Timer1->isActive();
    Timer1->stop();
    TRoomStateSetupForm setup(programFolder(), this);
    if (setup.exec() == QDialog::Accepted) {
        ApplyRoomStateSetup();
        // The counts are reset after ApplyRoomStateSetup, which still tests FLastRoomCount to
        // decide whether the timer may start.
        FLastRoomCount = 0;
        FLastHandBrandCount = 0;
        RefreshView();
    }
    if (running && IsAutoRefresh)
        Timer1->start();
}

// Tells whether the shown shop is the station's own. It shows the message itself, so a caller only
// has to stop on false.
bool TRoomStateWithFilterForm::CheckShop() const
{
    if (m_curShopId != m_thisShopId) {
        MsgBox(u"您不能对其它店数据进行操作!"_s, MB::ICONINFORMATION);
        return false;
    }
    return true;
}

// Runs on every change of the editable shop box, typed characters included. The floors are
// narrowed to the shop, and an empty box matches none through "1 = 2", unlike InitFilterControls,
// which then takes the floors without a shop.
void TRoomStateWithFilterForm::shopChooserChanged()
{
    if (CdsDSSM && CdsDSSM->cdsFloor && CdsDSSM->cdsFloor->Active()) {
        CdsDSSM->cdsFloor->SetFilter(
            cbShop->currentText().isEmpty()
                ? u"1 = 2"_s
                : u"F_SHOPID = "_s + TRoomStateBoardLogic::QuotedStr(cbShop->currentText()));
        CdsDSSM->cdsFloor->SetFiltered(true);
    }
    if (isVisible())
        LoadDataSource();
}

// Switches the board between rooms and hand brands. The mode is set first and the old tiles are
// dropped before events are processed, so nothing that runs in between still finds tiles of the
// other kind.
void TRoomStateWithFilterForm::setRoomMode(bool aRooms)
{
    m_roomState = aRooms ? TRoomState::Room : TRoomState::HandBrand;
    // The switch is asked for, often by its key (Alt+H, Alt+R) pressed on the tiles: that key
    // is no typing to wait for, or the tiles cleared below would stay blank until the next
    // refresh.
    KeydownDatetime = 0;
    FLastRoomCount = 0;
    FLastHandBrandCount = 0;
    m_tiles.clear();
    lvRoom->setCount(0);
    lblRoomState->setText(aRooms ? u"房态"_s : u"手牌"_s);
    // Lets the emptied board and the new caption appear before the server call below, which blocks
    // until it returns or throws.
    QCoreApplication::processEvents();
    try {
        TRoomRuleClient proxy;
        proxy.AsyncNotifyGenerateRoom(gShopID);
    } catch (const std::exception&) {
        // The server's notice only makes the other stations look again; this board loads
        // its tiles of the new kind itself below.
    }
    LoadDataSource();
}

// Rebuilds the headship tabs with signals blocked. WorkerQueueFilter is therefore not touched
// here; ApplyQueueTabFilter has to read the restored tab into it.
void TRoomStateWithFilterForm::buildHeadShipTabs()
{
    QSignalBlocker block(ctcHeadShip);
    while (ctcHeadShip->count())
        ctcHeadShip->removeTab(0);
    ctcHeadShip->addTab(u"全部"_s);
    TClientDataSet& heads = m_logic.cdsHeadShipTmp;
    TClientDataSet& queue = m_logic.cdsVWorkerQueueTmp;
    if (heads.Active() && queue.Active() && heads.FindField(u"F_ID") &&
        queue.FindField(u"F_HEADSHIPID")) {
        // Only headships that occur in the queue get a tab. With headships A, B and C and queue
        // lines for A, C and A, the tabs are 全部, A and C, in the order of the headship data.
        QSet<QString> inQueue;
        for (queue.First(); !queue.Eof(); queue.Next())
            inQueue.insert(queue.FieldByName(u"F_HEADSHIPID")->AsString());
        for (heads.First(); !heads.Eof(); heads.Next())
            if (inQueue.contains(heads.FieldByName(u"F_ID")->AsString()))
                ctcHeadShip->addTab(heads.FieldByName(u"F_NAME")->AsString());
    }
    RestoreHeadshipTab();
    m_headShipTabsLoaded = true;
}
