/*
 * Puts the system parameter window together: it builds the tabs, then loads rows and settings into
 * them in a fixed order, and it answers the keys of the two grids and the search box. The order
 * matters because the tabs share data: the bathhouse tab reads the shop parameter rows, and the
 * background switches overwrite some local ones. The first show settles which tab is in front,
 * since tabs may have been hidden after construction.
 */
#include "SystemParameterEditFrm.h"

#include "AppInfo.h"
#include "Exception.h"
#include "FormRegistry.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "RecordFormLogic.h"
#include "Rights.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TSystemParameterEdiTForm::TSystemParameterEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"SystemParameterEdiTForm"_s);
    setWindowTitle(u"系统参数设置"_s);
    auto* root = new QVBoxLayout(this);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(u"pcMain"_s);
    root->addWidget(pcMain);
    // The builders create the controls that every loading step below writes to, so all of them run
    // first.
    tsStation = buildStationTab();
    tsOther = buildOtherTab();
    tsBackground = buildBackgroundTab();
    tsShopParameter = buildShopTab();
    tsSystem = buildSystemTab();
    tsBathhouse = buildBathhouseTab();
    tsRoomState = buildRoomStateTab();
    pcMain->addTab(tsStation, u"本地配置"_s);
    pcMain->addTab(tsOther, u"其它配置"_s);
    pcMain->addTab(tsBackground, u"后台服务配置"_s);
    pcMain->addTab(tsShopParameter, u"店内设置"_s);
    pcMain->addTab(tsSystem, u"系统设置"_s);
    pcMain->addTab(tsBathhouse, u"浴场设置"_s);
    pcMain->addTab(tsRoomState, u"房态设置"_s);

    // 1. Another shop's rows only with right 23.
    cxlcbShopId->setEnabled(HasRightChar(gPopedomValue, 23));
    // 2. The shop lists.
    LoadShopLists();
    // 3.-5. The rows.
    LoadSystemParameterRows();
    // LoadBathhouseSetting fills its controls from the shop rows, so these have to be in place
    // well before it runs.
    LoadShopParameterRows();
    // 6. The category buttons.
    LoadSystemCategories();
    LoadShopCategories();
    // 7. The station's own settings; the background switches after the local ones, so that
    // the three auto-run boxes the store also keeps show their stored state.
    LoadPrintersAndDepots();
    LoadLocalSetting();
    LoadBackgroundSetting();
    // Stays disabled whatever state was loaded; the restore button of the background tab sets this
    // again from the shop parameter.
    chkOpenAutoSMSFee->setEnabled(false);
    cbAutoCheckoutWhenDown->setVisible(gShopWorkerQueueParameter.EnableNewCheckout);
    // 8.
    pcMain->setCurrentWidget(tsShopParameter);
    // 9. A stored value the tab cannot read stops its filling there, not the window's opening.
    try {
        // Controls filled before the exception keep their values, and the steps after this one
        // still run.
        LoadBathhouseSetting();
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), msgBoxCaption(), MB::ICONINFORMATION);
    }
    // 10.
    const bool roomBoard = gShopWorkerQueueParameter.IsUseRoomStateWithFilter;
    // The page is built in any case and only hidden, so its controls exist; its settings are
    // loaded only when the tab is used.
    pcMain->setTabVisible(pcMain->indexOf(tsRoomState), roomBoard);
    if (roomBoard)
        LoadRoomStateSetting();
    resize(1180, 720);
}

TSystemParameterEdiTForm::~TSystemParameterEdiTForm() = default;

void TSystemParameterEdiTForm::showEvent(QShowEvent* event)
{
    // Qt sends a show event each time the window reappears. Without the flag, each return would
    // throw the user back to the starting tab.
    if (!FShownOnce) {
        FShownOnce = true;
        if (FBackgroundSetup)
            pcMain->setCurrentWidget(tsBackground);
        // The after-login depot check hides the server tabs: the depot is on "本地配置".
        if (!pcMain->isTabVisible(pcMain->currentIndex()))
            pcMain->setCurrentWidget(tsStation);
        // Comes last because the focus depends on the tab finally chosen.
        if (pcMain->currentWidget() == tsShopParameter)
            edtKey->setFocus();
    }
    TBaseForm::showEvent(event);
}

QString TSystemParameterEdiTForm::ProgramFolder() const
{
    const auto& s = windowServices();
    // A folder supplied by the running program takes precedence over the folder of the executable.
    // The trailing slash lets callers append a file name directly.
    return TAppInfo::WithTrailingSlash(s.programFolder ? s.programFolder()
                                                       : TAppInfo::ExecutableFolder());
}

QString TSystemParameterEdiTForm::shopBoxText() const
{
    // Reads the text, not the item data, because the box can hold a shop that is not among its
    // items.
    return cxlcbShopId->currentText().trimmed();
}

void TSystemParameterEdiTForm::LoadShopLists()
{
    const QString shop = RecordFrame::StationShop();
    // Without a station shop the box is disabled even for a user who has the right to change it.
    if (shop.isEmpty()) {
        cxlcbShopId->setEnabled(false);
        return;
    }
    TClientDataSet& shops = *CdsDSSM->cdsShop;
    cxlcbShopId->clear();
    if (shops.Active()) {
        // Both sets get copies, so their filters and cursors are independent of the shared shop
        // list and of each other.
        cdsFromShop.SetData(shops.Data());
        cdsToShop.SetData(shops.Data());
        for (TClientDataSet* list : {&cdsFromShop, &cdsToShop})
            list->SetFiltered(false);
        for (cdsFromShop.First(); !cdsFromShop.Eof(); cdsFromShop.Next()) {
            const QString id = cdsFromShop.FieldValue(u"F_ID").toString();
            const QString name = cdsFromShop.FieldValue(u"F_NAME").toString();
            // The item shows the bare number because the selection further down compares the text
            // with the station's shop. The name is available as a tooltip.
            cxlcbShopId->addItem(id, id);
            cxlcbShopId->setItemData(cxlcbShopId->count() - 1, name, Qt::ToolTipRole);
            for (QComboBox* box : {cbbFromShop, cbbToShop})
                box->addItem(id + u' ' + name, id);
        }
    }
    const int at = cxlcbShopId->findText(shop);
    if (at >= 0)
        cxlcbShopId->setCurrentIndex(at);
    else
        cxlcbShopId->setEditText(shop);
    // Setting the edit text does nothing on a box that is not editable. A station shop missing
    // from the list, say "009", is then added as the first item, so the box shows the station's
    // shop either way.
    if (cxlcbShopId->currentText() != shop) {
        cxlcbShopId->insertItem(0, shop, shop);
        cxlcbShopId->setCurrentIndex(0);
    }
}

void TSystemParameterEdiTForm::CopyFocusedCell(TDataSetGrid* aGrid)
{
    const QModelIndex at = aGrid->view()->currentIndex();
    // Without a current cell the clipboard keeps its content and no message appears.
    if (!at.isValid())
        return;
    QApplication::clipboard()->setText(at.data(Qt::DisplayRole).toString());
    MsgBox(u"已复制"_s, msgBoxCaption(), MB::ICONINFORMATION);
}

bool TSystemParameterEdiTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // The grid keys act on release, the search key on press. Returning true ends the handling of
    // the key there; everything else goes on to the base class.
    if (aEvent->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (aWatched == cxGrid1->view() && key == Qt::Key_F12) {
            ShowSystemRows();
            return true;
        }
        if (aWatched == cxGrid2->view() && key == Qt::Key_F12) {
            ToggleHiddenShopRows();
            return true;
        }
        if (aWatched == cxGrid2->view() && key == Qt::Key_F11) {
            ShowCopyPanel();
            return true;
        }
    }
    if (aEvent->type() == QEvent::KeyPress && aWatched == edtKey) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        // Qt reports the main key and the keypad key separately. Consuming the press also keeps
        // the dialog from triggering its default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SearchShopParameters(edtKey->text());
            edtKey->setFocus();
            // With the text selected, the next search can be typed straight over the last one.
            edtKey->selectAll();
            return true;
        }
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void RegisterSystemParameterEditForm()
{
    TFormRegistry::RegisterOnce<TSystemParameterEdiTForm>();
}
