/*
 * Builds the users and roles window and turns its clicks into calls on m_logic, which does the
 * work on the shared users dataset. The grid's current row, the dataset's row and the boxes must
 * name the same user, so most handlers call GotoGridRow first, act, then refresh the grid and
 * repaint the boxes. Ticked rights, shops, added, copied and deleted rows stay pending in the
 * dataset until a save. Renames and password resets go to the server at once, after AskSaveFirst
 * has dealt with pending changes. CurViewUser carries the chosen name across every refresh,
 * because row numbers do not survive one.
 */
#include "UserFrm.h"
#include "UserEditFrm.h"

#include "RoomSetupParts.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace UR = UserRights;
using UserRights::TEditMode;

// Empty unless a test fills it. Calling an empty std::function throws, so each handler tests it
// before use and otherwise runs exec().
std::function<bool(TUserEdiTForm&)> TUserForm::ShowEdit;

namespace {

// A cell is 30 pixels for the right's box and 170 for the grant's box with its caption, so the two
// widths set in BuildRightsPanel must add up to this.
constexpr int ColumnWidth = 200;
constexpr int LineHeight = 20;
// Room above the first right: the group's name takes 0 to 24 and its two boxes 26 to 44.
constexpr int HeaderHeight = 46;

} // namespace

// The order matters: widgets first, then the signals, then the first load, which needs the grid
// and the panel to exist.
TUserForm::TUserForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"UserForm"_s);
    setWindowTitle(u"用户管理"_s);
    lblHint = new QLabel(
        u"拥有角色的用户，如果需要修改权限，请直接修改角色权限，或去除角色单独修改自己权限"_s,
        this);
    lblHint->setStyleSheet(u"color: blue;"_s);
    const auto button = [this](const QString& aName, const QString& aText) {
        auto* b = new QPushButton(aText, this);
        b->setObjectName(aName);
        // Push buttons in a dialog are auto-default, so Enter in edtFind would otherwise press one
        // of them.
        b->setAutoDefault(false);
        return b;
    };
    btnAdd = button(u"btnAdd"_s, u"新增(&A)"_s);
    btnDelete = button(u"btnDelete"_s, u"删除(&D)"_s);
    btnSave = button(u"bbtnSave"_s, u"保存(&S)"_s);
    btnEditName = button(u"btnEditName"_s, u"修改用户名(&E)"_s);
    btnClose = button(u"btnClose"_s, u"返回(&R)"_s);
    btnCopy = button(u"btnCopy"_s, u"复制(&C)"_s);
    btnResetPassword = button(u"btnResetPassword"_s, u"重设密码"_s);
    btnEditShop = button(u"btnEditShop"_s, u"修改店号(&M)"_s);
    btnRefresh = button(u"btnRefresh"_s, u"刷新(&F)"_s);
    btnEditRole = button(u"btnEditRole"_s, u"修改用户角色"_s);
    btnCopyToGrants = button(u"btnCopyToGrants"_s, u"复制权限给授权"_s);
    chkAllRights = new QCheckBox(u"全选权限"_s, this);
    chkAllRights->setObjectName(u"chkAllRights"_s);
    chkMultiUser = new QCheckBox(u"批量用户权限"_s, this);
    chkMultiUser->setObjectName(u"chkMultiUser"_s);
    chkHideStopped = new QCheckBox(u"隐藏停用用户"_s, this);
    chkHideStopped->setObjectName(u"chkHideStopped"_s);
    // setChecked() emits no clicked signal, so m_logic hears nothing of this tick. Its own
    // starting flag has to agree with the box.
    chkHideStopped->setChecked(true);
    edtFind = new QLineEdit(this);
    edtFind->setObjectName(u"edtFind"_s);
    edtFind->setPlaceholderText(u"关键字速查,红字显示"_s);
    edtFind->setMaximumWidth(200);
    pnlAWoke = RoomSetupParts::SavedTip(this);
    pnlAWoke->setObjectName(u"pnlAWoke"_s);

    tabUser = new QTabBar(this);
    tabUser->setObjectName(u"tabUser"_s);
    tabUser->setShape(QTabBar::RoundedWest);
    // TabChanged reads index 1 as the roles tab, so the order of these two calls counts. Adding
    // the first tab already emits currentChanged; the signal is connected further down, so nothing
    // loads yet.
    tabUser->addTab(u"用户操作"_s);
    tabUser->addTab(u"角色操作"_s);

    grdUser = new TDataSetGrid(m_logic.Users(), this);
    grdUser->setObjectName(u"grdUser"_s);
    // The user name must stay column 0: RefreshGrid and ApplyRightsToUsers read the name from
    // there, and LoadUsers hides every column from 1 on for roles.
    grdUser->model()->setColumns({{u"F_USERNAME"_s, u"用户名"_s},
                                  {u"F_SHOPID"_s, u"店号"_s},
                                  {u"F_USEFULSTATE"_s, u"状态"_s, {}, false, true},
                                  {u"F_ROLENAME"_s, u"角色"_s, {}, false, true}});
    grdUser->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdUser->setMinimumWidth(380);
    grdUser->setMaximumWidth(460);

    scrlbxMain = new QScrollArea(this);
    scrlbxMain->setObjectName(u"scrlbxMain"_s);
    m_panel = new QWidget;
    scrlbxMain->setWidget(m_panel);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAdd, btnDelete, btnSave, btnEditName, btnClose, btnCopy,
                           btnResetPassword, btnEditShop, btnRefresh, btnEditRole, btnCopyToGrants})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* boxes = new QHBoxLayout;
    for (QCheckBox* c : {chkAllRights, chkMultiUser, chkHideStopped})
        boxes->addWidget(c);
    boxes->addWidget(edtFind);
    boxes->addWidget(pnlAWoke);
    boxes->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(tabUser, 0, Qt::AlignTop);
    body->addWidget(grdUser);
    body->addWidget(scrlbxMain, 1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(lblHint);
    root->addLayout(buttons);
    root->addLayout(boxes);
    root->addLayout(body, 1);
    setWindowState(Qt::WindowMaximized);
    resize(1366, 768);

    guardedConnect(btnAdd, &QPushButton::clicked, this, &TUserForm::AddClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, &TUserForm::DeleteClick);
    guardedConnect(btnSave, &QPushButton::clicked, this, &TUserForm::SaveClick);
    guardedConnect(btnEditName, &QPushButton::clicked, this, &TUserForm::RenameClick);
    guardedConnect(btnCopy, &QPushButton::clicked, this, &TUserForm::CopyClick);
    guardedConnect(btnResetPassword, &QPushButton::clicked, this, &TUserForm::ResetPasswordClick);
    guardedConnect(btnEditShop, &QPushButton::clicked, this, &TUserForm::ChangeShopClick);
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TUserForm::RefreshClick);
    guardedConnect(btnEditRole, &QPushButton::clicked, this, &TUserForm::ChangeRoleClick);
    guardedConnect(btnCopyToGrants, &QPushButton::clicked, this, &TUserForm::CopyRightsToGrants);
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    // The right, grant and group boxes listen to clicked, not toggled. ShowUserRights can
    // therefore set them from code without writing the rights back to the user.
    guardedConnect(chkAllRights, &QCheckBox::clicked, this, &TUserForm::SetAllRightBoxes);
    guardedConnect(chkMultiUser, &QCheckBox::clicked, this, [this](bool aOn) {
        m_logic.SetMultiUser(aOn);
        // With MultiSelection each click ticks or unticks one row and leaves the others; with
        // ExtendedSelection a plain click replaces the selection.
        grdUser->view()->setSelectionMode(aOn ? QAbstractItemView::MultiSelection
                                              : QAbstractItemView::ExtendedSelection);
        LoadUsers();
        ShowUserRights();
    });
    guardedConnect(chkHideStopped, &QCheckBox::clicked, this, [this](bool aOn) {
        m_logic.SetHideStopped(aOn);
        LoadUsers();
        ShowUserRights();
    });
    guardedConnect(edtFind, &QLineEdit::textChanged, this, &TUserForm::FindChanged);
    guardedConnect(tabUser, &QTabBar::currentChanged, this, &TUserForm::TabChanged);
    // Moves made by GotoGridRow block this selection model's signals, so RowClicked runs for the
    // user's own moves and not for a refresh.
    connect(grdUser->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { runGuarded(u"TUserForm.RowClick"_s, [this] { RowClicked(); }); });

    if (TClientDataSet* users = m_logic.Users()) {
        // The state column shows and takes "正常"/"停用" while this window is open.
        if (TField* state = users->FindField(u"F_USEFULSTATE")) {
            state->OnGetText = [](TField& f, QString& text, bool) {
                text = f.IsNull()           ? QString()
                       : f.AsInteger() == 0 ? u"正常"_s
                       : f.AsInteger() == 1 ? u"停用"_s
                                            : u"角色"_s;
            };
            state->OnSetText = [](TField& f, const QString& text) {
                // Whatever is not "停用" or "1" counts as in use: " 停用 " gives 1, while "2" or an
                // empty text gives 0. A row cannot be turned into a role by typing here.
                f.SetAsInteger(text.trimmed() == u"停用"_s || text.trimmed() == u"1"_s ? 1 : 0);
            };
        }
    }
    // The panel comes first, since ShowUserRights can only tick boxes that exist, and the users
    // before the rights, since those are read from the current row.
    runGuarded(u"TUserForm.Create"_s, [this] {
        BuildRightsPanel();
        LoadUsers();
        ShowUserRights();
    });
    // A station without a shop changes no user's shop here; the layout closes the gap.
    btnEditShop->setVisible(!gShopID.isEmpty());
    edtFind->setFocus();
}

// The field belongs to the shared dataset, which outlives this window. Left in place, the two
// handlers would go on translating the state for whoever uses the rows next.
TUserForm::~TUserForm()
{
    if (TClientDataSet* users = m_logic.Users())
        if (TField* state = users->FindField(u"F_USEFULSTATE")) {
            state->OnGetText = nullptr;
            state->OnSetText = nullptr;
        }
}

// Counts from 1 like the click handlers: 1 gives the first box, while 0 or a number past the last
// gives null.
QCheckBox* TUserForm::RightBox(int i) const
{
    return i >= 1 && i <= m_rightBoxes.size() ? m_rightBoxes[i - 1] : nullptr;
}

QCheckBox* TUserForm::GrantBox(int i) const
{
    return i >= 1 && i <= m_grantBoxes.size() ? m_grantBoxes[i - 1] : nullptr;
}

// Reads the rights afresh on each call, but lays out the boxes only while there are none.
// TabChanged can thus call it again without doubling the widgets, and a first call that found no
// rights is made good by a later one.
void TUserForm::BuildRightsPanel()
{
    m_logic.LoadRights();
    if (!m_rightBoxes.isEmpty())
        return; // built once per window
    const QList<UR::TRight>& rights = m_logic.Rights();
    int column = 0, line = 0, header = -1, height = HeaderHeight;
    const int left = 4;
    // A hidden right gets no box and no entry in the lists, so BoxesString passes no state for it.
    for (const UR::TRight& r : rights) {
        if (r.hidden)
            continue;
        if (r.header) {
            // Each header opens a new column: the first has index 0 and x = 4, the second index 1
            // and x = 204. The index is also the group number its two boxes pass on.
            ++header;
            column = header;
            line = 0;
            const int x = left + column * ColumnWidth;
            auto* name = new QLabel(r.name, m_panel);
            // Five points above the window's font, whether it is sized in points or pixels.
            QFont f = name->font();
            // pointSizeF() is -1 for a font sized in pixels, so that case is enlarged through its
            // pixel size.
            if (f.pointSizeF() > 0)
                f.setPointSizeF(f.pointSizeF() + 5);
            else
                f.setPixelSize(f.pixelSize() + 7);
            f.setBold(true);
            name->setFont(f);
            name->setStyleSheet(u"color: blue;"_s);
            name->setGeometry(x, 0, ColumnWidth - 8, 24);
            (new QLabel(u"说明"_s, m_panel))->setGeometry(x + 120, 26, 40, 18);
            auto* pop = new QCheckBox(u"权限"_s, m_panel);
            pop->setObjectName(u"AllPop"_s + QString::number(r.id));
            pop->setGeometry(x, 26, 60, 18);
            auto* acc = new QCheckBox(u"授权"_s, m_panel);
            acc->setObjectName(u"AllAcc"_s + QString::number(r.id));
            acc->setGeometry(x + 60, 26, 60, 18);
            // header is captured by value. The loop goes on counting, and by reference every group
            // box would act on a variable that is gone.
            guardedConnect(pop, &QCheckBox::clicked, this,
                           [this, header](bool aOn) { GroupBoxClick(header, false, aOn); });
            guardedConnect(acc, &QCheckBox::clicked, this,
                           [this, header](bool aOn) { GroupBoxClick(header, true, aOn); });
            continue;
        }
        // Taken before the box is appended, so the first right gets 1. The same number goes into
        // the object names and the click handlers, and RightBox and GrantBox take it too.
        const int i = int(m_rightBoxes.size()) + 1;
        const int x = left + std::max(column, 0) * ColumnWidth;
        const int y = HeaderHeight + line * LineHeight;
        auto* right = new QCheckBox(m_panel);
        right->setObjectName(u"btnPopdom"_s + QString::number(i));
        right->setGeometry(x, y, 30, 18);
        // The caption sits on the grant's box and the right's box has none. That is why the search
        // and aCheckName read the text of m_grantBoxes.
        auto* grant = new QCheckBox(r.name, m_panel);
        grant->setObjectName(u"btnAccredit"_s + QString::number(i));
        grant->setGeometry(x + 30, y, 170, 18);
        grant->setEnabled(r.grantable);
        guardedConnect(right, &QCheckBox::clicked, this, [this, i] { RightBoxClick(i); });
        guardedConnect(grant, &QCheckBox::clicked, this, [this, i] { GrantBoxClick(i); });
        // Five lists grow in step here, one entry per shown right: both boxes, position, group and
        // grantable flag. They are read by a common index, so an entry added to one must be added
        // to all.
        m_rightBoxes << right;
        m_grantBoxes << grant;
        // The position is the rights row's F_VALUE, found by the box's caption.
        m_positions << UR::PositionOf(rights, r.name);
        // A right listed before any header gets -1, a number no group box passes, so only its own
        // box and the buttons for all rights reach it.
        m_groupOf << header;
        m_grantable << r.grantable;
        ++line;
        height = std::max(height, y + LineHeight);
    }
    // The panel has no layout, and a scroll area does not size its widget unless told to, so the
    // size is set by hand. Three headers give 4 + 3 * 200 = 604 pixels; without a header there is
    // still one column.
    m_panel->resize(left + (std::max(header, 0) + 1) * ColumnWidth, height + 8);
}

// The filter text depends on the tab and the hide-stopped flag, so it is fetched anew each time
// instead of being kept.
void TUserForm::ApplyGridFilter()
{
    grdUser->model()->setFilterText(m_logic.UsersFilter());
    grdUser->model()->refresh();
}

// Replaces the rows with the server's, so unsaved edits do not outlive it. The current row is then
// set with signals blocked and RowClicked does not run: callers follow up with ShowUserRights, or
// the boxes would still show the former user.
void TUserForm::LoadUsers()
{
    m_logic.LoadUsers();
    ApplyGridFilter();
    const bool roles = m_logic.Tab() == TUserLogic::TTab::Roles;
    for (int c = 1; c < grdUser->model()->columnCount(); ++c)
        grdUser->view()->setColumnHidden(c, roles);
    btnEditShop->setEnabled(!roles);
    btnEditRole->setEnabled(!roles);
    RefreshGrid();
}

// Puts the grid back in order after the rows changed, without asking the server. The row is found
// again by name, as a deletion or a new filter shifts the numbers.
void TUserForm::RefreshGrid()
{
    // A refresh resets the grid: back on the row last looked at, else the first.
    grdUser->model()->refresh();
    int row = 0;
    for (int r = 0; r < grdUser->model()->rowCount(); ++r)
        if (grdUser->model()->cellText(r, 0) == m_logic.CurViewUser)
            row = r;
    GotoGridRow(row);
    // The ticked users stay ticked.
    if (m_logic.MultiUser()) {
        // Each select() would otherwise announce a selection change while the ticks are still
        // being restored one by one.
        const QSignalBlocker block(grdUser->view()->selectionModel());
        for (int r = 0; r < grdUser->model()->rowCount(); ++r)
            if (m_logic.Ticked.contains(grdUser->model()->cellText(r, 0)))
                grdUser->view()->selectionModel()->select(grdUser->model()->index(r, 0),
                                                          QItemSelectionModel::Select |
                                                              QItemSelectionModel::Rows);
        // With its signals blocked the selection model tells the view nothing, so the repaint is
        // asked for by hand.
        grdUser->view()->viewport()->update();
    }
}

int TUserForm::ShownRows() const
{
    return grdUser->model()->rowCount();
}

// With the default -1 the grid stays where it is and only the dataset follows. With three rows, 2
// selects the last, while 3 returns false and moves nothing.
bool TUserForm::GotoGridRow(int aRow)
{
    if (aRow >= 0) {
        if (aRow >= ShownRows())
            return false;
        // Otherwise setCurrentIndex would run RowClicked, which overwrites CurViewUser and
        // repaints the boxes in the middle of a refresh.
        const QSignalBlocker block(grdUser->view()->selectionModel());
        grdUser->view()->setCurrentIndex(grdUser->model()->index(aRow, 0));
    }
    return ShownRows() > 0 && grdUser->gotoCurrentRow();
}

// A user with a role shows the role's rights, which cannot be changed through him, so his right
// boxes are off. The grant boxes depend on the right alone, not on the row.
void TUserForm::SetRightBoxesEnabled(bool aRoleRow)
{
    for (qsizetype i = 0; i < m_rightBoxes.size(); ++i) {
        m_rightBoxes[i]->setEnabled(!aRoleRow);
        m_grantBoxes[i]->setEnabled(m_grantable[i]);
    }
}

void TUserForm::ShowUserRights()
{
    if (!GotoGridRow()) {
        // With no row to show, for instance under a filter that matches nobody, the ticks of the
        // former user must not stay behind.
        for (QCheckBox* b : std::as_const(m_rightBoxes) + m_grantBoxes)
            b->setChecked(false);
        return;
    }
    const TUserLogic::TShown shown = m_logic.ShowUserRights();
    for (qsizetype i = 0; i < m_rightBoxes.size(); ++i) {
        const int p = m_positions[i];
        m_grantBoxes[i]->setChecked(UR::Held(shown.grants, p));
        // The current user need not be among the ticked ones. If B and C are ticked and A is
        // current, a click changes B and C but not A; the clicked box still shows the clicked
        // state instead of A's stored one.
        const bool last = m_logic.MultiUser() && !m_logic.aCheckName.isEmpty() &&
                          m_grantBoxes[i]->text() == m_logic.aCheckName;
        m_rightBoxes[i]->setChecked(last ? m_logic.aCheck : UR::Held(shown.rights, p));
    }
    SetRightBoxesEnabled(shown.hasRole);
}

void TUserForm::RowClicked()
{
    if (!GotoGridRow())
        return;
    // Read only after GotoGridRow, because CurrentName takes the dataset's row, not the grid's.
    m_logic.CurViewUser = m_logic.CurrentName();
    ShowUserRights();
}

// Pairs each shown right's position with its tick, such as {3, true} and {5, false}, and lets
// BuildRightsString lay them out over the full number of rights. Positions, not box indexes, tie a
// box to its place in the stored string.
QString TUserForm::BoxesString(bool aGrants) const
{
    QList<std::pair<int, bool>> states;
    states.reserve(m_rightBoxes.size());
    for (qsizetype i = 0; i < m_rightBoxes.size(); ++i)
        states.push_back({m_positions[i], (aGrants ? m_grantBoxes : m_rightBoxes)[i]->isChecked()});
    return UR::BuildRightsString(m_logic.RightsCount(), states);
}

void TUserForm::ApplyRightsToUsers()
{
    if (!GotoGridRow())
        return;
    if (m_logic.MultiUser()) {
        // The ticks are noted before the write because RefreshGrid resets the selection and
        // restores it from this list.
        QStringList ticked;
        for (int r : grdUser->selectedRows())
            ticked << grdUser->model()->cellText(r, 0);
        m_logic.Ticked = ticked;
    }
    // For one user both strings are written whole. In multi-user mode m_logic leaves them aside
    // and uses only Ticked, aCheckName and aCheck.
    const auto refusal = m_logic.ApplyRightsToUsers(BoxesString(false), BoxesString(true));
    // Runs after a refusal too: in multi-user mode some ticked users may already have been written
    // when another is skipped for his role.
    RefreshGrid();
    if (refusal)
        MsgBox(*refusal, MB::ICONINFORMATION);
}

void TUserForm::RightBoxClick(int i)
{
    if (m_logic.MultiUser()) {
        m_logic.aCheckName = m_grantBoxes[i - 1]->text();
        m_logic.aCheck = m_rightBoxes[i - 1]->isChecked();
    } else {
        // Without the name ShowUserRights goes back to painting each box from the stored rights.
        m_logic.aCheckName.clear();
    }
    ApplyRightsToUsers();
}

void TUserForm::GrantBoxClick(int i)
{
    if (m_logic.MultiUser()) {
        m_logic.aCheckName = m_grantBoxes[i - 1]->text();
        // aCheck is the state of the right's box here as well, since m_logic applies it to the
        // rights string only. The ticked users' grants are written back without a change of
        // position.
        m_logic.aCheck = m_rightBoxes[i - 1]->isChecked();
    } else {
        m_logic.aCheckName.clear();
    }
    ApplyRightsToUsers();
}

void TUserForm::GroupBoxClick(int aHeader, bool aGrants, bool aChecked)
{
    // The group's grants include those whose boxes are disabled.
    for (qsizetype i = 0; i < m_rightBoxes.size(); ++i)
        if (m_groupOf[i] == aHeader)
            (aGrants ? m_grantBoxes : m_rightBoxes)[i]->setChecked(aChecked);
    // Setting the boxes from code emits no clicked signal, so the whole group is written once here
    // and not box by box.
    ApplyRightsToUsers();
}

// Ticks or clears the rights only; the grants keep their state, but are still read and passed
// along by the write.
void TUserForm::SetAllRightBoxes(bool aChecked)
{
    for (QCheckBox* b : std::as_const(m_rightBoxes))
        b->setChecked(aChecked);
    ApplyRightsToUsers();
}

// Overwrites each grant with the state of its right, so a grant whose right is not ticked is
// cleared. Disabled grant boxes are set as well.
void TUserForm::CopyRightsToGrants()
{
    for (qsizetype i = 0; i < m_rightBoxes.size(); ++i)
        m_grantBoxes[i]->setChecked(m_rightBoxes[i]->isChecked());
    ApplyRightsToUsers();
}

void TUserForm::FindChanged(const QString& aText)
{
    for (QCheckBox* b : std::as_const(m_grantBoxes)) {
        // Every text contains the empty text, so without the first test clearing the search would
        // turn all captions red.
        const bool match = !aText.isEmpty() && b->text().contains(aText, Qt::CaseSensitive);
        b->setStyleSheet(match ? u"color: red; font-weight: bold;"_s : QString());
    }
}

void TUserForm::TabChanged(int aTab)
{
    // The tab has to be set before loading, because the filter and the hidden columns are both
    // derived from it.
    m_logic.SetTab(aTab == 1 ? TUserLogic::TTab::Roles : TUserLogic::TTab::Users);
    BuildRightsPanel();
    LoadUsers();
    ShowUserRights();
}

void TUserForm::AddClick()
{
    TUserEdiTForm dialog(this);
    const bool roles = m_logic.Tab() == TUserLogic::TTab::Roles;
    dialog.SetMode(roles ? TEditMode::AddRole : TEditMode::AddUser);
    if (!roles) {
        dialog.LoadRoleData(m_logic.RoleNames(), m_logic.AllNames());
        if (!gShopID.isEmpty())
            dialog.LoadShopList(TUserLogic::ShopIDs(), gShopID);
    }
    if (!(ShowEdit ? ShowEdit(dialog) : dialog.exec() == QDialog::Accepted))
        return;
    // The new row starts with the rights ticked on the panel at this moment, unless a role is
    // chosen that exists; then AddRow takes the role's. Grants are not passed.
    const auto refusal = m_logic.AddRow(
        {dialog.Name(), dialog.Password(), roles ? QString() : dialog.Role(), dialog.Shop()},
        BoxesString(false));
    if (refusal) {
        MsgBox(*refusal, MB::ICONINFORMATION);
        return;
    }
    // No LoadUsers here: the new row exists only as a pending change, and reading the server's
    // rows would drop it.
    ApplyGridFilter();
    RefreshGrid();
    ShowUserRights();
}

void TUserForm::CopyClick()
{
    // Taken from the boxes, so copying a user who has a role gives the copy the role's rights as
    // its own. The role and the shop are passed empty and are not copied.
    const QString rights = BoxesString(false);
    TUserEdiTForm dialog(this);
    const bool roles = m_logic.Tab() == TUserLogic::TTab::Roles;
    dialog.SetMode(roles ? TEditMode::AddRole : TEditMode::AddUser);
    dialog.HideRoleBox();
    if (!(ShowEdit ? ShowEdit(dialog) : dialog.exec() == QDialog::Accepted))
        return;
    if (const auto refusal = m_logic.CopyRow({dialog.Name(), dialog.Password(), {}, {}}, rights)) {
        MsgBox(*refusal, MB::ICONINFORMATION);
        return;
    }
    ApplyGridFilter();
    RefreshGrid();
    ShowUserRights();
}

void TUserForm::DeleteClick()
{
    if (!GotoGridRow())
        return;
    // The row leaves the dataset only; the server hears of it with the next save. Until then
    // closing without saving brings it back.
    if (const auto refusal = m_logic.DeleteCurrent()) {
        MsgBox(*refusal, MB::ICONINFORMATION);
        return;
    }
    // If the deleted name was the one last looked at, RefreshGrid no longer finds it and settles
    // on the first row.
    RefreshGrid();
    ShowUserRights();
}

void TUserForm::SaveClick()
{
    btnSave->setEnabled(false);
    // Every way out, the early return on a refusal included, enables the button again.
    const auto enable = qScopeGuard([this] { btnSave->setEnabled(true); });
    const TUserLogic::TAnswer answer = m_logic.SaveUsers(ShownRows());
    if (!answer.ok) {
        MsgBox(answer.message, answer.error ? MB::ICONERROR : MB::ICONINFORMATION);
        return;
    }
    FlashSavedTip(pnlAWoke, Qt::red, 1000);
    // The rows are read back after the save, so that a new user's typed password gives way to what
    // the server holds.
    LoadUsers();
    ShowUserRights();
}

bool TUserForm::AskSaveFirst()
{
    // A rename or a reset reloads the rows: pending changes would be dropped unsent.
    if (!m_logic.HasChanges())
        return true;
    // Answering no does not mean going on without saving: it gives up the rename or reset and
    // keeps the pending changes.
    if (MsgBox(u"您有数据未保存, 是否先保存数据?"_s, msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION) != IDYES)
        return false;
    const TUserLogic::TAnswer answer = m_logic.SaveUsers(ShownRows());
    if (!answer.ok)
        MsgBox(answer.message, answer.error ? MB::ICONERROR : MB::ICONINFORMATION);
    return answer.ok;
}

void TUserForm::RenameClick()
{
    if (!GotoGridRow() || !AskSaveFirst())
        return;
    // The question and the save lie in between, so the dataset is put back on the grid's row
    // before CurrentName is read from it.
    GotoGridRow();
    TUserEdiTForm dialog(this);
    const bool roles = m_logic.Tab() == TUserLogic::TTab::Roles;
    dialog.SetMode(roles ? TEditMode::RenameRole : TEditMode::RenameUser);
    dialog.edtName->setText(m_logic.CurrentName());
    if (!(ShowEdit ? ShowEdit(dialog) : dialog.exec() == QDialog::Accepted))
        return;
    const TUserLogic::TAnswer answer = m_logic.Rename(dialog.Name());
    MsgBox(answer.message, MB::ICONINFORMATION);
    // The dataset still holds the old name, as the server did the renaming. Rename has put the new
    // one in CurViewUser, so the reload lands on the same user.
    if (answer.ok) {
        LoadUsers();
        ShowUserRights();
    }
}

void TUserForm::ResetPasswordClick()
{
    if (!GotoGridRow() || !AskSaveFirst())
        return;
    GotoGridRow();
    // Kept in a variable so that the question and the reset name the same user, whatever happens
    // to the current row in between.
    const QString user = m_logic.CurrentName();
    if (MsgBox(u"您真的要重新设置[%1]的密码吗？"_s.arg(user), msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    const TUserLogic::TAnswer answer = m_logic.ResetPassword(user);
    MsgBox(answer.message, answer.error ? MB::ICONERROR : MB::ICONINFORMATION);
}

void TUserForm::ChangeShopClick()
{
    if (!GotoGridRow())
        return;
    TUserEdiTForm dialog(this);
    dialog.SetMode(TEditMode::ChangeShop);
    dialog.LoadShopList(TUserLogic::ShopIDs(), m_logic.CurrentShop());
    if (!(ShowEdit ? ShowEdit(dialog) : dialog.exec() == QDialog::Accepted))
        return;
    GotoGridRow();
    // Only edits the row: the shop waits for a save, unlike a role change, which is sent at once.
    m_logic.ChangeShop(dialog.Shop());
    RefreshGrid();
}

void TUserForm::ChangeRoleClick()
{
    // Only users can be given a role, so the roles tab leaves here even though its button is
    // disabled.
    if (!GotoGridRow() || m_logic.Tab() != TUserLogic::TTab::Users)
        return;
    TUserEdiTForm dialog(this);
    dialog.SetMode(TEditMode::ChangeRole);
    dialog.LoadRoleData(m_logic.RoleNames(), m_logic.AllNames(), m_logic.CurrentRole());
    if (!(ShowEdit ? ShowEdit(dialog) : dialog.exec() == QDialog::Accepted))
        return;
    GotoGridRow();
    const TUserLogic::TAnswer answer = m_logic.ChangeRole(dialog.Role());
    MsgBox(answer.message, answer.error ? MB::ICONERROR : MB::ICONINFORMATION);
    // After a failure the rows are not reloaded, so the role change and other pending edits are
    // still there to be saved again.
    if (answer.ok) {
        LoadUsers();
        ShowUserRights();
    }
}

void TUserForm::RefreshClick()
{
    LoadUsers();
    ShowUserRights();
}

bool TUserForm::CloseQuery()
{
    TClientDataSet* users = m_logic.Users();
    // HasChanges looks at posted changes, so a cell still being edited has to be posted first or
    // it would go unnoticed.
    if (users && (users->State() == dsEdit || users->State() == dsInsert))
        users->Post();
    if (!m_logic.HasChanges())
        return true;
    const int answer = MsgBox(u"您有数据未保存, 是否先保存数据后再关闭?"_s, msgBoxCaption(),
                              MB::YESNOCANCEL | MB::ICONQUESTION | MB::DEFBUTTON2);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES)
        SaveClick();
    else if (users)
        users->CancelUpdates(); // the shared rows go back to what the server holds
    return true;
}

void TUserForm::closeEvent(QCloseEvent* event)
{
    // Starts as true, so if runGuarded comes back without an answer from CloseQuery, the window
    // can still be closed.
    bool close = true;
    runGuarded(u"TUserForm.CloseQuery"_s, [&] { close = CloseQuery(); });
    if (!close) {
        event->ignore();
        return;
    }
    // A visible QDialog calls reject() from its closeEvent. The flag keeps the question about
    // unsaved data from coming up a second time there.
    m_closing = true;
    TBaseForm::closeEvent(event);
}

void TUserForm::reject()
{
    // Esc arrives here without a close event, so the question has to be asked on this path too.
    if (!m_closing) {
        bool close = true;
        runGuarded(u"TUserForm.CloseQuery"_s, [&] { close = CloseQuery(); });
        if (!close)
            return;
        m_closing = true;
    }
    TBaseForm::reject();
}
