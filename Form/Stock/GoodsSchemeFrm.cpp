/*
 * Shows the schemes as a tree and opens the windows that change them. GoodsSchemeTree holds the
 * drawing code for two layouts, List and Times, and keeps the scheme id in a hidden role of column
 * 0 on scheme rows and child rows alike. The form's handlers take the current id from the tree,
 * let m_logic or a child window do the work, and then refill the tree from m_logic.Schemes. A
 * refill rebuilds all rows, so Fill carries the open rows and the current scheme over by id. The
 * column order in headsOf, Setup and Fill must stay the same.
 */
#include "GoodsSchemeFrm.h"

#include "GoodsSchemeEditFrm.h"
#include "GoodsSchemeMultiAddFrm.h"
#include "GoodsSchemeTimeSettingFrm.h"
#include "GuardedConnect.h"
#include "MemberGateway.h"
#include "RecordFormLogic.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Read from column 0 of a row. It is kept apart from the visible text because a child row shows a
// description there instead of the id.
constexpr int kSchemeIdRole = Qt::UserRole + 1;
// Monday comes first, matching bit 0 of the week mask that GoodsScheme::WeekDays unpacks.
const QStringList& schemeWeekHeads()
{
    static const QStringList heads{u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s, u"六"_s, u"日"_s};
    return heads;
}

// An invalid moment, which is what a null or missing date becomes, is shown as blank.
QString schemeMomentText(const QDateTime& aAt)
{
    return aAt.isValid() ? aAt.toString(u"yyyy-MM-dd HH:mm:ss"_s) : QString();
}

QPushButton* schemeButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

} // namespace

namespace GoodsSchemeTree {

namespace {
// List has 15 columns with the days at 6 to 12, the remark at 13 and the shop at 14. Times lacks
// priority and remark, so it has 13 columns with the days at 5 to 11 and the shop at 12.
QStringList headsOf(TKind aKind)
{
    QStringList heads{u"编号"_s, u"名称"_s, u"优惠"_s};
    if (aKind == TKind::List)
        heads << u"优先级"_s;
    heads << u"开始时间"_s << u"结束时间"_s << schemeWeekHeads();
    if (aKind == TKind::List)
        heads << u"备注"_s;
    heads << u"店号"_s;
    return heads;
}
} // namespace

// Must run before RestoreLayout, which compares the saved header with the column count set here
// and may then override these default widths.
void Setup(QTreeWidget* aTree, TKind aKind)
{
    const QStringList heads = headsOf(aKind);
    aTree->setColumnCount(int(heads.size()));
    aTree->setHeaderLabels(heads);
    aTree->setAlternatingRowColors(true);
    aTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    aTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    aTree->setUniformRowHeights(true);
    QHeaderView* h = aTree->header();
    h->setStretchLastSection(false);
    // First weekday column. The two time columns sit just before it and the remark, in List, just
    // after the seven days, so a column added in front changes this number here and in Fill.
    const int firstDay = aKind == TKind::List ? 6 : 5;
    aTree->setColumnWidth(0, 150);
    aTree->setColumnWidth(1, 180);
    aTree->setColumnWidth(2, 80);
    if (aKind == TKind::List)
        aTree->setColumnWidth(3, 60);
    aTree->setColumnWidth(firstDay - 2, 175);
    aTree->setColumnWidth(firstDay - 1, 175);
    for (int d = 0; d < 7; ++d)
        aTree->setColumnWidth(firstDay + d, 30);
    // The shop is the last column in both kinds and takes up the spare width.
    h->setSectionResizeMode(int(heads.size()) - 1, QHeaderView::Stretch);
    if (aKind == TKind::List)
        aTree->setColumnWidth(firstDay + 7, 200);
}

// Clears and rebuilds the tree. A scheme that was open is opened again, and the current one is
// selected again if it still exists; otherwise the first row becomes current.
void Fill(QTreeWidget* aTree, TKind aKind, const QList<GoodsScheme::TScheme>& aSchemes)
{
    // Both the current id and the open ids must be collected before clear(), which deletes the
    // items they are read from.
    const QString current = CurrentID(aTree);
    QSet<QString> open;
    for (int i = 0; i < aTree->topLevelItemCount(); ++i)
        if (aTree->topLevelItem(i)->isExpanded())
            open.insert(aTree->topLevelItem(i)->data(0, kSchemeIdRole).toString());
    aTree->clear();
    const int firstDay = aKind == TKind::List ? 6 : 5;
    for (const GoodsScheme::TScheme& s : aSchemes) {
        auto* row = new QTreeWidgetItem(aTree);
        row->setData(0, kSchemeIdRole, s.id);
        int c = 0;
        row->setText(c++, s.id);
        row->setText(c++, s.name);
        row->setText(c++, s.value.toString(2));
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        if (aKind == TKind::List)
            row->setText(c++, QString::number(s.priority));
        row->setText(c++, s.timed ? schemeMomentText(s.from) : QString());
        row->setText(c++, s.timed ? schemeMomentText(s.to) : QString());
        // A scheme without a validity passes 0, so its seven boxes are unchecked. With a mask of 5
        // Monday and Wednesday are checked.
        const QList<bool> days = GoodsScheme::WeekDays(s.timed ? s.week : 0);
        for (int d = 0; d < 7; ++d) {
            row->setCheckState(firstDay + d, days.at(d) ? Qt::Checked : Qt::Unchecked);
            // The boxes are for display: without this flag a click cannot toggle them, even though
            // setCheckState still draws them.
            row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
        }
        // The day loop did not move c, so it is set past the seven day columns: 13 in List, where
        // the remark follows, and 12 in Times, where the shop follows.
        c = firstDay + 7;
        if (aKind == TKind::List)
            row->setText(c++, s.remark);
        row->setText(c, s.shop);
        if (aKind == TKind::List) {
            for (const GoodsScheme::TSchemeItem& item : s.items) {
                auto* child = new QTreeWidgetItem(row);
                // The child carries its scheme's id, so CurrentID and the form's handlers work the
                // same on an item line as on the scheme row.
                child->setData(0, kSchemeIdRole, s.id);
                // The three texts go into one arg call, which replaces the markers in a single
                // pass; with chained calls a "%2" inside a name would be taken for a marker.
                child->setText(0, u"编号 %1    项目编号 %2    项目名称 %3"_s.arg(
                                      item.key, item.showID, item.goodsName));
                // Spanning takes effect only for an item that is already in a tree, which holds
                // here because the row and the child were created with their parents.
                child->setFirstColumnSpanned(true);
            }
        } else if (s.timed) {
            auto* child = new QTreeWidgetItem(row);
            child->setData(0, kSchemeIdRole, s.id);
            QStringList named;
            for (int d = 0; d < 7; ++d)
                if (days.at(d))
                    named << schemeWeekHeads().at(d);
            child->setText(0, u"适用时间 %1 -->> %2    星期 %3"_s.arg(schemeMomentText(s.from),
                                                                      schemeMomentText(s.to),
                                                                      named.join(u' ')));
            child->setFirstColumnSpanned(true);
        }
        // Done after the children are added, so that the row has something to open.
        if (open.contains(s.id))
            row->setExpanded(true);
    }
    if (!current.isEmpty())
        SelectID(aTree, current);
    if (!aTree->currentItem() && aTree->topLevelItemCount() > 0)
        aTree->setCurrentItem(aTree->topLevelItem(0));
}

QString CurrentID(QTreeWidget* aTree)
{
    const QTreeWidgetItem* item = aTree->currentItem();
    return item ? item->data(0, kSchemeIdRole).toString() : QString();
}

// Searches scheme rows only, so after a refill a current child line turns into its scheme's row.
// An unknown id leaves the selection unchanged.
void SelectID(QTreeWidget* aTree, const QString& aID)
{
    for (int i = 0; i < aTree->topLevelItemCount(); ++i)
        if (aTree->topLevelItem(i)->data(0, kSchemeIdRole).toString() == aID) {
            aTree->setCurrentItem(aTree->topLevelItem(i));
            return;
        }
}

void SaveLayout(QTreeWidget* aTree, const QString& aFile)
{
    QSettings ini(aFile, QSettings::IniFormat);
    ini.setValue(u"Layout/Header"_s, aTree->header()->saveState());
}

void RestoreLayout(QTreeWidget* aTree, const QString& aFile)
{
    if (!QFileInfo::exists(aFile))
        return;
    QSettings ini(aFile, QSettings::IniFormat);
    const QByteArray state = ini.value(u"Layout/Header"_s).toByteArray();
    // A layout of other columns (an older window) is not applied.
    if (!state.isEmpty()) {
        // Kept so that the header can go back to the defaults from Setup when the stored state is
        // rejected or brings another number of columns.
        const QByteArray before = aTree->header()->saveState();
        if (!aTree->header()->restoreState(state) ||
            aTree->header()->count() != aTree->columnCount())
            aTree->header()->restoreState(before);
    }
}

} // namespace GoodsSchemeTree

namespace {
// The name depends on LayoutFile ending in a four-character extension: "X.ini" becomes "X1.ini".
// RestoreLayout and SaveLayout must both use this function, or the layout would not be found
// again.
QString schemeListLayout()
{
    QString file = RecordFrame::LayoutFile(u"TGoodsSchemeForm"_s);
    file.chop(4); // ".ini"
    return file + u"1.ini"_s;
}
} // namespace

// Builds the widgets and connections but reads no schemes; the tree stays empty until
// LoadDataSource is called.
TGoodsSchemeForm::TGoodsSchemeForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GoodsSchemeForm"_s);
    setWindowTitle(u"项目组合方案"_s);
    ShowEdit = [](TGoodsSchemeEditForm& aForm) { aForm.exec(); };
    ShowMultiAdd = [](TGoodsSchemeMultiAddForm& aForm) { aForm.exec(); };
    ShowTime = [](TGoodsSchemeTimeSettingForm& aForm) { aForm.exec(); };

    btnAdd = schemeButton(this, u"btnAdd"_s, u"新增方案"_s);
    btnEdit = schemeButton(this, u"btnEdit"_s, u"修改方案"_s);
    btnDelete = schemeButton(this, u"btnDelete"_s, u"删除方案"_s);
    btnMultiAdd = schemeButton(this, u"btnMultiAdd"_s, u"批量新增"_s);
    btnMultiDel = schemeButton(this, u"btnMultiDel"_s, u"批量删除"_s);
    btnTime = schemeButton(this, u"btnTime"_s, u"设置方案时间"_s);
    btnRebate = schemeButton(this, u"btnRebate"_s, u"设置返优惠活动"_s);
    btnRefresh = schemeButton(this, u"btnRefresh"_s, u"刷新"_s);
    btnClose = schemeButton(this, u"btnClose"_s, u"关闭"_s);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b :
         {btnAdd, btnEdit, btnDelete, btnMultiAdd, btnMultiDel, btnTime, btnRebate})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnRefresh);
    buttons->addWidget(btnClose);

    tvScheme = new QTreeWidget(this);
    tvScheme->setObjectName(u"tvScheme"_s);
    GoodsSchemeTree::Setup(tvScheme, GoodsSchemeTree::TKind::List);
    GoodsSchemeTree::RestoreLayout(tvScheme, schemeListLayout());
    lblCount = new QLabel(u"数量:0"_s, this);
    lblCount->setObjectName(u"lblCount"_s);

    pmScheme = new QMenu(this);
    pmScheme->setObjectName(u"pmScheme"_s);
    QAction* expand = pmScheme->addAction(u"展开所有"_s);
    QAction* collapse = pmScheme->addAction(u"收缩所有"_s);
    QAction* time = pmScheme->addAction(u"设置方案时间"_s);
    tvScheme->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvScheme, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& aAt) { pmScheme->popup(tvScheme->viewport()->mapToGlobal(aAt)); });
    connect(expand, &QAction::triggered, tvScheme, &QTreeWidget::expandAll);
    connect(collapse, &QAction::triggered, tvScheme, &QTreeWidget::collapseAll);
    guardedConnect(time, &QAction::triggered, this, &TGoodsSchemeForm::btnTimeClick);

    auto* root = new QVBoxLayout(this);
    root->addLayout(buttons);
    root->addWidget(tvScheme, 1);
    root->addWidget(lblCount);

    guardedConnect(btnAdd, &QPushButton::clicked, this, &TGoodsSchemeForm::btnAddClick);
    guardedConnect(btnEdit, &QPushButton::clicked, this, &TGoodsSchemeForm::btnEditClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, &TGoodsSchemeForm::btnDeleteClick);
    guardedConnect(btnMultiAdd, &QPushButton::clicked, this, &TGoodsSchemeForm::btnMultiAddClick);
    guardedConnect(btnMultiDel, &QPushButton::clicked, this,
                   &TGoodsSchemeForm::btnMultiDeleteClick);
    guardedConnect(btnTime, &QPushButton::clicked, this, &TGoodsSchemeForm::btnTimeClick);
    guardedConnect(btnRebate, &QPushButton::clicked, this, &TGoodsSchemeForm::btnRebateClick);
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TGoodsSchemeForm::LoadDataSource);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(tvScheme, &QTreeWidget::itemDoubleClicked, this,
                   [this](QTreeWidgetItem*, int) { btnEditClick(); });
    tvScheme->setFocus();
    resize(1100, 640);
}

// The tree is still alive here, since Qt deletes child widgets in the base destructor, after this
// body.
TGoodsSchemeForm::~TGoodsSchemeForm()
{
    saveAtClose(u"GoodsSchemeForm layout"_s,
                [this] { GoodsSchemeTree::SaveLayout(tvScheme, schemeListLayout()); });
}

void TGoodsSchemeForm::LoadDataSource()
{
    tvScheme->setEnabled(false);
    // The guard enables the tree again on every way out, including an exception from the service
    // read.
    const auto enable = qScopeGuard([this] { tvScheme->setEnabled(true); });
    m_logic.LoadDataSource();
    showList();
}

void TGoodsSchemeForm::showList()
{
    GoodsSchemeTree::Fill(tvScheme, GoodsSchemeTree::TKind::List, m_logic.Schemes);
    lblCount->setText(u"数量:"_s + QString::number(m_logic.Schemes.size()));
}

QString TGoodsSchemeForm::CurrentID() const
{
    return GoodsSchemeTree::CurrentID(tvScheme);
}

void TGoodsSchemeForm::btnAddClick()
{
    TGoodsSchemeEditForm editor(this);
    // Set before LoadDataSource, which writes the priority into the new scheme row.
    editor.SetPriority(0);
    editor.LoadDataSource(QString());
    ShowEdit(editor);
    LoadDataSource();
}

// With no current scheme the editor opens on a new one. The priority matters only in that case,
// since an existing scheme brings its own.
void TGoodsSchemeForm::btnEditClick()
{
    const GoodsScheme::TScheme* s = m_logic.Find(CurrentID());
    TGoodsSchemeEditForm editor(this);
    editor.SetPriority(s ? s->priority : 0);
    editor.LoadDataSource(s ? s->id : QString());
    editor.FilterData();
    ShowEdit(editor);
    LoadDataSource();
    // The reload has replaced the list that s pointed into, so s may be tested here but not
    // dereferenced. The id to select comes from the editor instead.
    if (s)
        GoodsSchemeTree::SelectID(tvScheme, editor.SchemeId());
}

// Delete already reloads m_logic.Schemes, even after a failure, so showList is enough and
// LoadDataSource would read everything twice.
void TGoodsSchemeForm::btnDeleteClick()
{
    const QString id = CurrentID();
    if (id.isEmpty())
        return;
    m_logic.Delete(id);
    showList();
}

void TGoodsSchemeForm::btnMultiAddClick()
{
    TGoodsSchemeMultiAddForm batch(this);
    ShowMultiAdd(batch);
    LoadDataSource();
}

void TGoodsSchemeForm::btnMultiDeleteClick()
{
    const GoodsScheme::TScheme* s = m_logic.Find(CurrentID());
    if (!s)
        return;
    // Copied because BatchDelete ends with a reload that destroys the scheme s points to.
    const QString name = s->name;
    m_logic.BatchDelete(name);
    showList();
}

// Serves both the button and the context menu. The current id is handed over so that the window
// can start on the same scheme.
void TGoodsSchemeForm::btnTimeClick()
{
    TGoodsSchemeTimeSettingForm times(this);
    times.LoadDataSource();
    times.SelectScheme(CurrentID());
    ShowTime(times);
    LoadDataSource();
}

// An empty ConsumptiveGift function means that the button does nothing.
void TGoodsSchemeForm::btnRebateClick()
{
    if (const auto& rebate = memberGateway().ConsumptiveGift)
        rebate(this);
}
