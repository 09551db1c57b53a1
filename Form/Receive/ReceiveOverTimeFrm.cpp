#include "ReceiveOverTimeFrm.h"

#include "ReceiveQueryLogic.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ReceiveRuleClient.h"

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString rotIniFile()
{
    return stationFolder() + u"/GridIni/ReceiveOverTimeForm.Ini"_s;
}

int rotMinute(const TClientDataSet& row)
{
    const TField* f = row.FindField(u"F_MINUTE");
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

} // namespace

TReceiveOverTimeForm::TReceiveOverTimeForm(QWidget* parent)
    : QDialog(parent), TKivDialogHints(this), cdsReceiveOverTime(u"cdsReceiveOverTime"_s)
{
    setObjectName(u"ReceiveOverTimeForm"_s);
    setWindowTitle(u"接待单超时查询"_s);
    auto* root = new QVBoxLayout(this);
    chkFilter = new QCheckBox(u"过滤已经超时的接待单"_s, this);
    chkFilter->setObjectName(u"chkFilter"_s);
    chkFilter->setChecked(
        TIniFile(rotIniFile()).ReadBool(u"chkFilter"_s, u"Checked"_s, false));
    root->addWidget(chkFilter);
    m_grid = new TDataSetGrid(&cdsReceiveOverTime, this);
    m_grid->setObjectName(u"cxgrdGrid1DBTableView1"_s);
    m_grid->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                 {u"F_DATETIME"_s, u"开单时间"_s},
                                 {u"F_SHOPID"_s, u"店号"_s},
                                 {u"F_ROOMSHOWID"_s, u"房间"_s},
                                 {u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
                                 {u"F_OVERTIME"_s, u"超时时间"_s},
                                 {u"F_MINUTE"_s, u"还差分钟数"_s}});
    m_grid->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计：0"_s}});
    m_grid->model()->setRowColor(
        [](TClientDataSet& row) { return TReceiveQueryLogic::OverTimeColor(rotMinute(row)); },
        Qt::black);
    m_grid->updateStrips();
    root->addWidget(m_grid, 1);
    m_menu = new QMenu(this);
    pmmiHandBrandLocking = m_menu->addAction(u"手牌锁定"_s);
    pmmiHandBrandLocking->setObjectName(u"pmmiHandBrandLocking"_s);
    pmmiHandBrandCanceLocking = m_menu->addAction(u"手牌解锁"_s);
    pmmiHandBrandCanceLocking->setObjectName(u"pmmiHandBrandCanceLocking"_s);
    m_grid->setPopupMenu(m_menu);
    guardedConnect(chkFilter, &QCheckBox::clicked, this, [this] { ApplyFilter(); });
    guardedConnect(pmmiHandBrandLocking, &QAction::triggered, this,
                   [this] { SetHandBrandLocking(true); });
    guardedConnect(pmmiHandBrandCanceLocking, &QAction::triggered, this,
                   [this] { SetHandBrandLocking(false); });
    resize(760, 480);
}

TReceiveOverTimeForm::~TReceiveOverTimeForm()
{
    try {
        QDir().mkpath(stationFolder() + u"/GridIni"_s);
        TIniFile(rotIniFile()).WriteBool(u"chkFilter"_s, u"Checked"_s, chkFilter->isChecked());
    } catch (...) {
        // A settings file that cannot be written must not keep the window.
    }
}

void TReceiveOverTimeForm::LoadData()
{
    TReceiveRuleClient p;
    cdsReceiveOverTime.Close();
    cdsReceiveOverTime.SetData(p.GetHandbrandOverTimeData(gShopID));
    m_grid->model()->refresh();
    ApplyFilter();
}

void TReceiveOverTimeForm::ApplyFilter()
{
    m_grid->model()->setFilterText(chkFilter->isChecked() ? u"F_MINUTE > 0"_s : QString());
}

void TReceiveOverTimeForm::SetHandBrandLocking(bool aLock)
{
    const QModelIndex at = m_grid->view()->currentIndex();
    if (m_grid->model()->rowCount() == 0)
        return;
    const int row = at.isValid() ? at.row() : 0;
    const QString show =
        m_grid->model()->cellText(row, m_grid->model()->columnOf(u"F_HANDBRANDSHOWID"_s));
    TClientDataSet* tags = CdsDSSM ? CdsDSSM->cdsHandBrandByShop : nullptr;
    if (!tags || !tags->Active())
        return;
    const OleVariant id = tags->Lookup(u"F_SHOWID"_s, {OleVariant(show)}, u"F_ID"_s);
    if (id.isNull() || !gShopWorkerQueueParameter.IsHandbrandLocking)
        return;
    QString noRight;
    if (!CheckRightWithMessage(gPopedomValue, 270, noRight)) {
        MsgBox(noRight);
        return;
    }
    TReceiveRuleClient p;
    if (p.SetHandBrandLockingState(id.toString(), aLock)) {
        p.AsyncNotifyGenerateRoom(gShopID);
        MsgBox(aLock ? u"锁定成功!"_s : u"解除锁定成功!"_s);
    } else {
        MsgBox(aLock ? u"锁定失败!"_s : u"解除锁定失败!"_s);
    }
}

void TReceiveOverTimeForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    runGuarded(u"TReceiveOverTimeForm.Show"_s, [this] { LoadData(); });
}

void TReceiveOverTimeForm::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F8) {
        close();
        return;
    }
    QDialog::keyReleaseEvent(event);
}
