/*
 * Lists the schemes in a tree and edits the validity of the current one, or of the schemes that
 * share its name. Loading goes from the logic into the tree through showList, and showCurrent then
 * fills the labels, the two date editors and the seven weekday boxes from the current id. Saving
 * goes the other way: editors() gathers the widgets and set() hands them to the logic with a list
 * of ids. The tree's current item is the only selection state, so whatever refills the tree has to
 * put it back.
 */
#include "GoodsSchemeTimeSettingFrm.h"

#include "GoodsSchemeFrm.h"
#include "GuardedConnect.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton* timeSettingButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a date editor
    // would otherwise press one of them.
    b->setAutoDefault(false);
    return b;
}

QDateTimeEdit* timeSettingEditor(QWidget* aParent, const QString& aName)
{
    auto* e = new QDateTimeEdit(aParent);
    e->setObjectName(aName);
    e->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
    e->setCalendarPopup(true);
    e->setMinimumWidth(180);
    return e;
}

} // namespace

// Builds the widgets but reads no schemes; LoadDataSource has to be called before there is
// anything to set.
TGoodsSchemeTimeSettingForm::TGoodsSchemeTimeSettingForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"GoodsSchemeTimeSettingForm"_s);
    setWindowTitle(u"组合方案时间设置"_s);

    lblName = new QLabel(this);
    lblName->setObjectName(u"lblName"_s);
    lblID = new QLabel(this);
    lblID->setObjectName(u"lblID"_s);
    dtpStart = timeSettingEditor(this, u"dtpStart"_s);
    dtpEnd = timeSettingEditor(this, u"dtpEnd"_s);
    auto* weekBox = new QGroupBox(u"星期"_s, this);
    auto* weekLayout = new QHBoxLayout(weekBox);
    const QStringList days{u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s,
                           u"星期五"_s, u"星期六"_s, u"星期日"_s};
    // Index 0 is Monday and index 6 Sunday, while the object names count from 1: d = 0 makes
    // chkWeek1 and d = 6 makes chkWeek7. showCurrent and editors() rely on this order.
    for (int d = 0; d < 7; ++d) {
        chkWeek[d] = new QCheckBox(days.at(d), weekBox);
        chkWeek[d]->setObjectName(u"chkWeek%1"_s.arg(d + 1));
        weekLayout->addWidget(chkWeek[d]);
    }
    btnSet = timeSettingButton(this, u"btnSet"_s, u"设置"_s);
    btnBatchSet = timeSettingButton(this, u"btnBatchSet"_s, u"批量设置"_s);
    btnRefresh = timeSettingButton(this, u"btnRefresh"_s, u"刷新"_s);
    btnClose = timeSettingButton(this, u"btnClose"_s, u"关闭"_s);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(u"组合方案名称"_s, this), 0, 0, Qt::AlignRight);
    top->addWidget(lblName, 0, 1);
    top->addWidget(new QLabel(u"组合方案编号"_s, this), 0, 2, Qt::AlignRight);
    top->addWidget(lblID, 0, 3);
    top->addWidget(new QLabel(u"适用时间"_s, this), 1, 0, Qt::AlignRight);
    auto* range = new QHBoxLayout;
    range->addWidget(dtpStart);
    range->addWidget(new QLabel(u"-->>"_s, this));
    range->addWidget(dtpEnd);
    range->addStretch(1);
    top->addLayout(range, 1, 1, 1, 3);
    top->addWidget(weekBox, 2, 0, 1, 4);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSet);
    buttons->addWidget(btnBatchSet);
    buttons->addStretch(1);
    buttons->addWidget(btnRefresh);
    buttons->addWidget(btnClose);

    tvScheme = new QTreeWidget(this);
    tvScheme->setObjectName(u"tvScheme"_s);
    GoodsSchemeTree::Setup(tvScheme, GoodsSchemeTree::TKind::Times);
    lblCount = new QLabel(u"数量:0"_s, this);
    lblCount->setObjectName(u"lblCount"_s);
    pmScheme = new QMenu(this);
    QAction* cancel = pmScheme->addAction(u"取消时间"_s);
    tvScheme->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in the coordinates of its viewport, so the viewport does
    // the mapping; mapping from the tree itself would shift the menu by the header and frame.
    connect(tvScheme, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& aAt) { pmScheme->popup(tvScheme->viewport()->mapToGlobal(aAt)); });
    guardedConnect(cancel, &QAction::triggered, this, [this] { pmiCancelTimeClick(); });

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(buttons);
    root->addWidget(tvScheme, 1);
    root->addWidget(lblCount);

    guardedConnect(tvScheme, &QTreeWidget::currentItemChanged, this,
                   [this](QTreeWidgetItem*, QTreeWidgetItem*) { showCurrent(); });
    // Opening a branch by its arrow does not make it current in Qt; doing so here keeps the
    // editors on the branch just opened.
    guardedConnect(tvScheme, &QTreeWidget::itemExpanded, this,
                   [this](QTreeWidgetItem* aItem) { tvScheme->setCurrentItem(aItem); });
    guardedConnect(btnSet, &QPushButton::clicked, this, [this] { btnSetClick(); });
    guardedConnect(btnBatchSet, &QPushButton::clicked, this, [this] { btnBatchSetClick(); });
    guardedConnect(btnRefresh, &QPushButton::clicked, this,
                   &TGoodsSchemeTimeSettingForm::LoadDataSource);
    // Closing calls nothing in the logic, so values changed in the editors but not set are
    // dropped.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    dtpStart->setFocus();
    resize(1100, 640);
}

TGoodsSchemeTimeSettingForm::~TGoodsSchemeTimeSettingForm() = default;

void TGoodsSchemeTimeSettingForm::LoadDataSource()
{
    m_logic.LoadDataSource();
    showList();
}

void TGoodsSchemeTimeSettingForm::showList()
{
    // Filling would otherwise emit currentItemChanged for items that come and go; with the tree
    // silent, showCurrent runs once, at the end, on the finished list.
    const QSignalBlocker quiet(tvScheme);
    GoodsSchemeTree::Fill(tvScheme, GoodsSchemeTree::TKind::Times, m_logic.Schemes);
    lblCount->setText(u"数量:"_s + QString::number(m_logic.Schemes.size()));
    showCurrent();
}

QString TGoodsSchemeTimeSettingForm::CurrentID() const
{
    return GoodsSchemeTree::CurrentID(tvScheme);
}

void TGoodsSchemeTimeSettingForm::SelectScheme(const QString& aID)
{
    // An empty id leaves the tree's current item alone. showCurrent is called in either case,
    // because selecting the item that is already current emits no signal.
    if (!aID.isEmpty())
        GoodsSchemeTree::SelectID(tvScheme, aID);
    showCurrent();
}

void TGoodsSchemeTimeSettingForm::showCurrent()
{
    const QString id = CurrentID();
    const TGoodsSchemeTimeLogic::TEditors e = m_logic.EditorsFor(id);
    // The name comes from the logic, read after EditorsFor has run for this id, and not from the
    // tree.
    lblName->setText(m_logic.CurName);
    lblID->setText(id);
    dtpStart->setDateTime(e.from);
    dtpEnd->setDateTime(e.to);
    // The list must have at least seven entries, Monday first, since the loop reads it with at().
    const QList<bool> days = GoodsScheme::WeekDays(e.week);
    for (int d = 0; d < 7; ++d)
        chkWeek[d]->setChecked(days.at(d));
}

TGoodsSchemeTimeLogic::TEditors TGoodsSchemeTimeSettingForm::editors() const
{
    TGoodsSchemeTimeLogic::TEditors e;
    e.from = dtpStart->dateTime();
    e.to = dtpEnd->dateTime();
    QList<bool> days;
    for (const QCheckBox* c : chkWeek)
        days << c->isChecked();
    // The boxes are collected in the same Monday-first order in which showCurrent fills them, so
    // an unchanged week goes back as it came.
    e.week = GoodsScheme::WeekBits(days);
    return e;
}

bool TGoodsSchemeTimeSettingForm::set(const QStringList& aIDs)
{
    // Remembered before showList rebuilds the tree, so that the same scheme can be selected again
    // afterwards.
    const QString current = CurrentID();
    if (aIDs.isEmpty())
        return false;
    // The editors are read before showList, which overwrites them. The list is refilled after a
    // failed save too, so the form then shows the logic's values again and not the typed ones.
    const bool saved = m_logic.Set(aIDs, editors());
    showList();
    SelectScheme(current);
    return saved;
}

bool TGoodsSchemeTimeSettingForm::btnSetClick()
{
    const QString id = CurrentID();
    // With nothing current the list is empty, and set() answers false without calling the logic.
    return set(id.isEmpty() ? QStringList() : QStringList{id});
}

bool TGoodsSchemeTimeSettingForm::btnBatchSetClick()
{
    // Tested first, so that CurName is not used for a lookup when no scheme is current.
    if (CurrentID().isEmpty())
        return false;
    return set(m_logic.NamedLike(m_logic.CurName));
}

bool TGoodsSchemeTimeSettingForm::pmiCancelTimeClick()
{
    const QString id = CurrentID();
    // The id test short-circuits: with no current scheme the logic is not called and the result is
    // false.
    return !id.isEmpty() && m_logic.CancelTime(id);
}
