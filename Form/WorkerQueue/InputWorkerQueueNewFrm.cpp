/*
 * Builds the three-step technician picker and gives the base form the parts that differ here: the
 * target queue is the checked button of an exclusive group, the headship filter a check combo. The
 * constructor creates the layouts, hands three of them to buildCommon for the shared parts,
 * connects the signals and then runs FormCreate. fillHeadShips makes both the buttons and the
 * combo items from one list of names. Target and filter are therefore read back as the names
 * shown, in line with the ByName condition passed to the base.
 */
#include "InputWorkerQueueNewFrm.h"

#include "CheckComboBox.h"
#include "GuardedConnect.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TInputWorkerQueueNewForm::TInputWorkerQueueNewForm(QWidget* parent)
    : TInputWorkerQueueBaseForm(TInputWorkerQueueLogic::THeadShipCondition::ByName, parent)
{
    setObjectName(u"InputWorkerQueueNewForm"_s);
    resize(900, 620);
    auto* root = new QVBoxLayout(this);
    auto* queue = new QGroupBox(u"1. 选择分配技师的队列"_s, this);
    auto* queueBox = new QVBoxLayout(queue);
    auto* category = new QHBoxLayout;
    category->addWidget(new QLabel(u"队列"_s, queue));
    m_buttons = new QHBoxLayout;
    category->addLayout(m_buttons);
    category->addStretch(1);
    queueBox->addLayout(category);
    cbHeadShips = new QButtonGroup(this);
    cbHeadShips->setObjectName(u"cbHeadShips"_s);
    cbHeadShips->setExclusive(true);
    auto* current = new QHBoxLayout;
    current->addWidget(new QLabel(u"当前队列:"_s, queue));
    lblCurHeadShip = new QLabel(queue);
    lblCurHeadShip->setObjectName(u"lblCurHeadShip"_s);
    current->addWidget(lblCurHeadShip);
    current->addStretch(1);
    queueBox->addLayout(current);
    root->addWidget(queue);

    auto* filter = new QGroupBox(u" 2. 筛选技师"_s, this);
    auto* options = new QHBoxLayout(filter);
    cxCheckComboBox1 = new TCheckComboBox(filter);
    cxCheckComboBox1->setObjectName(u"cxCheckComboBox1"_s);
    cxCheckComboBox1->SetEmptyText(u"未选择职务"_s);
    cxCheckComboBox1->setMinimumWidth(220);
    options->addWidget(cxCheckComboBox1);
    root->addWidget(filter);

    auto* pick = new QGroupBox(u" 3. 选择技师"_s, this);
    auto* grid = new QVBoxLayout(pick);
    auto* buttons = new QHBoxLayout;
    buildCommon(grid, options, buttons);
    // Added after buildCommon has had the options layout, so the stretch ends the row and the
    // filter controls stay together on the left.
    options->addStretch(1);
    auto* legend = new QLabel(u"当前队列已排"_s, pick);
    // A plain label does not paint its Window colour by itself; the green is the one RowColor
    // gives a technician already queued.
    legend->setAutoFillBackground(true);
    QPalette pal = legend->palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
    legend->setPalette(pal);
    // Inserted in front of what the row already holds: the legend at 0 and the stretch at 1 push
    // the rest to the right.
    buttons->insertWidget(0, legend);
    buttons->insertStretch(1, 1);
    root->addWidget(pick, 1);
    root->addLayout(buttons);

    // idClicked comes from user clicks only; setChecked in SetTargetName and fillHeadShips does
    // not run TargetChanged.
    guardedConnect(cbHeadShips, &QButtonGroup::idClicked, this, [this](int) { TargetChanged(); });
    guardedConnect(cxCheckComboBox1, &TCheckComboBox::checkedChanged, this,
                   &TInputWorkerQueueBaseForm::Refilter);
    guardedConnect(chkMan, &QCheckBox::clicked, this, &TInputWorkerQueueBaseForm::Refilter);
    guardedConnect(chkWoman, &QCheckBox::clicked, this, &TInputWorkerQueueBaseForm::Refilter);
    // Started here because a virtual call from the base constructor would not reach this class's
    // overrides, and the widgets they use exist only now.
    runGuarded(u"TInputWorkerQueueNewForm.FormCreate"_s, [this] { FormCreate(); });
}

QString TInputWorkerQueueNewForm::TargetName() const
{
    const QAbstractButton* b = cbHeadShips->checkedButton();
    // Empty while no button is checked, as with a shop without queue headships.
    return b ? b->text() : QString();
}

// The exclusive group releases the former button; a name without a button leaves the choice as it
// was.
void TInputWorkerQueueNewForm::SetTargetName(const QString& aName)
{
    for (QAbstractButton* b : cbHeadShips->buttons())
        if (b->text() == aName)
            b->setChecked(true);
}

QStringList TInputWorkerQueueNewForm::CheckedHeadShips() const
{
    QStringList out;
    for (int i = 0; i < cxCheckComboBox1->ItemCount(); ++i)
        if (cxCheckComboBox1->Checked(i))
            out << cxCheckComboBox1->Description(i);
    return out;
}

void TInputWorkerQueueNewForm::fillHeadShips(const QStringList& aNames)
{
    int id = 0;
    for (const QString& name : aNames) {
        auto* b = new QPushButton(name, this);
        b->setCheckable(true);
        b->setAutoDefault(false);
        cbHeadShips->addButton(b, id++);
        m_buttons->addWidget(b);
        cxCheckComboBox1->AddItem(name, name);
    }
    // A target is preselected as soon as there is one headship, so TargetName is empty only
    // without buttons.
    if (!cbHeadShips->buttons().isEmpty())
        cbHeadShips->buttons().first()->setChecked(true);
}

void TInputWorkerQueueNewForm::checkOnly(const QString& aName)
{
    // Keeps the combo's checkedChanged from running Refilter while the items change; the caller
    // has to refilter itself. A name not in the list unchecks every item.
    const QSignalBlocker quiet(cxCheckComboBox1);
    for (int i = 0; i < cxCheckComboBox1->ItemCount(); ++i)
        cxCheckComboBox1->SetChecked(i, cxCheckComboBox1->Description(i) == aName);
}

void TInputWorkerQueueNewForm::enableOwn(bool aOn)
{
    for (QAbstractButton* b : cbHeadShips->buttons())
        b->setEnabled(aOn);
    cxCheckComboBox1->setEnabled(aOn);
}
