#include "FakeCommandForm.h"

#include "MainCommandDispatcher.h"
#include "MainCommands.h"

#include "AppInfo.h"
#include "Checkout/CheckoutForms.h"

#include "FormRegistry.h"
#include "KivSystem.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WindowServices.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// What the modal runner saw of one window.
struct ShownModal
{
    QString className;
    QWidget* owner;
    QStringList written;
};

// Every window class of the table registered as a fake, a user who holds every right,
// links up, and the modal loop recorded.
class MainCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const QString& name : TMainCommands::FormClasses()) {
            registrations.push_back(std::make_unique<TScopedFormRegistration>(
                name,
                [name](QWidget* aOwner) -> QWidget* { return new TFakeCommandForm(aOwner, name); },
                &TFakeCommandForm::staticMetaObject));
        }
        gPopedomValue = QString(400, u'6');
        setPopedomNameLookup([](int aNo) -> std::optional<QString> {
            return u"权限%1"_s.arg(aNo);
        });
        gShopWorkerQueueParameter = TShopWorkerQueueParameter();
        gSystemParameter = TSystemParameter();
        windows->isConnectionLost = [this](bool aRemote, const QString& aAction) {
            linkAsked << QString::number(int(aRemote)) + aAction;
            return linkDown;
        };
    }
    void TearDown() override
    {
        registrations.clear();
        setPopedomNameLookup({});
        gPopedomValue.clear();
        flushDeletes();
    }
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget main;
    TMainCommandDispatcher dispatcher{&main};
    RecordingMessageBox boxes;
    TScopedWindowServices windows;
    std::vector<std::unique_ptr<TScopedFormRegistration>> registrations;
    QList<ShownModal> modals;
    std::function<void(TFakeCommandForm&)> whileModal;
    TScopedModalRunner runner{[this](QWidget& aForm) {
        auto& fake = static_cast<TFakeCommandForm&>(aForm);
        modals.append({fake.className, fake.parentWidget(), fake.written});
        if (whileModal)
            whileModal(fake);
        return 1;
    }};
    QStringList linkAsked;
    bool linkDown = false;
};

QString refusal(int aRight)
{
    return u"对不起，您没有〖权限%1〗权限，无法进行操作! "_s.arg(aRight);
}

// The values a branch sets, as the fake writes them down.
QStringList expectedWrites(const TFormBranch& aBranch, const QString& aCaption)
{
    QStringList out;
    for (const TFormPreset& p : aBranch.presets) {
        if (p.name.contains('.') || p.name.endsWith("()") || p.name == "windowTitle")
            continue;
        out << QString::fromLatin1(p.name) + u'=' +
                   (p.fromItemCaption ? aCaption : p.value.toString());
    }
    return out;
}

bool plainRow(const TMainCommand& c)
{
    return c.shape == TCommandShape::Modal || c.shape == TCommandShape::Single ||
           c.shape == TCommandShape::Choice;
}

} // namespace

TEST(MainCommandTable, IsSound)
{
    EXPECT_EQ(TMainCommands::Integrity(), QStringList());
    EXPECT_EQ(TMainCommands::TopLevel(),
              (QStringList{u"mmiFile"_s, u"miDestineManage"_s, u"mmiCheckOut1"_s, u"miCheckOut"_s,
                           u"miClientManage"_s, u"miDyeBurn"_s, u"mmiMemberAmountManage"_s,
                           u"mmiStorageMange"_s, u"mmiAccount"_s, u"miWorkerManage"_s,
                           u"miBaseInfo"_s, u"miReport"_s, u"j1"_s, u"miMFSManage"_s,
                           u"mmiExpense"_s, u"miHelp"_s, u"miIP"_s}));
    EXPECT_EQ(TMainCommands::Actions().size(), 31);
    int withoutHandler = 0;
    for (const TActionEntry& a : TMainCommands::Actions())
        withoutHandler += a.handler.isEmpty() ? 1 : 0;
    EXPECT_EQ(withoutHandler, 3);
    EXPECT_EQ(TMainCommands::Buttons().size(), 9);
}

TEST(MainCommandTable, EveryPresetIsDeclaredByTheStandIn)
{
    TFormRegistry::SetPresetNames(&TMainCommands::PresetNames);
    std::vector<std::unique_ptr<TScopedFormRegistration>> regs;
    for (const QString& name : TMainCommands::FormClasses()) {
        regs.push_back(std::make_unique<TScopedFormRegistration>(
            name, [](QWidget* aOwner) -> QWidget* { return new TFakeCommandForm(aOwner); },
            &TFakeCommandForm::staticMetaObject));
    }
    EXPECT_EQ(TFormRegistry::PresetProblems(), QStringList());
    // A window that lacks what its command sets is found before a cashier meets it.
    TScopedFormRegistration plain(
        u"TClientEdiTForm"_s, [](QWidget* aOwner) -> QWidget* { return new QDialog(aOwner); },
        &QDialog::staticMetaObject);
    EXPECT_EQ(TFormRegistry::PresetProblems(),
              (QStringList{u"TClientEdiTForm: ID"_s, u"TClientEdiTForm: CanChangeID"_s}));
}

// Every plain row: a link that is down stops before the right; each missing right is
// refused with its own text and opens nothing; granted, the window opens with its owner,
// its values in order and its shape.
TEST_F(MainCommandsTest, EveryPlainRowChecksThenOpens)
{
    int rows = 0;
    for (const TMainCommand& c : TMainCommands::Commands()) {
        if (!plainRow(c))
            continue;
        ++rows;
        SCOPED_TRACE(c.handler.toStdString());
        const TFormBranch& branch = c.shape == TCommandShape::Choice ? c.other : c.form;
        const QString caption = u"菜单项"_s;
        if (c.link != TLinkCheck::None) {
            linkDown = true;
            gPopedomValue.clear();
            linkAsked.clear();
            dispatcher.Run(c.handler, caption);
            EXPECT_EQ(linkAsked, QStringList{QString::number(int(c.link == TLinkCheck::Remote)) +
                                             c.linkAction});
            EXPECT_TRUE(boxes.shown().isEmpty());
            EXPECT_EQ(TFakeCommandForm::alive(), 0);
            linkDown = false;
        }
        for (int missing : c.rights) {
            gPopedomValue = QString(400, u'6');
            gPopedomValue[missing - 1] = u'0';
            boxes.clear();
            dispatcher.Run(c.handler, caption);
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.lastText(), refusal(missing));
            EXPECT_EQ(TFakeCommandForm::alive(), 0);
        }
        gPopedomValue = QString(400, u'6');
        boxes.clear();
        modals.clear();
        dispatcher.Run(c.handler, caption);
        EXPECT_TRUE(boxes.shown().isEmpty());
        QWidget* owner = branch.owner == TFormOwner::Main ? &main : nullptr;
        if (branch.modal) {
            ASSERT_EQ(modals.size(), 1);
            EXPECT_EQ(modals[0].className, branch.formClass);
            EXPECT_EQ(modals[0].owner, owner);
            EXPECT_EQ(modals[0].written, expectedWrites(branch, caption));
            EXPECT_EQ(TFakeCommandForm::alive(), 0);
            EXPECT_EQ(TFormRegistry::Form(branch.formClass), nullptr);
            continue;
        }
        auto* form = qobject_cast<TFakeCommandForm*>(TFormRegistry::Form(branch.formClass));
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->parentWidget(), owner);
        EXPECT_EQ(form->written, expectedWrites(branch, caption));
        if (branch.state == TFormState::Maximised) {
            EXPECT_TRUE(form->windowState().testFlag(Qt::WindowMaximized));
        }
        dispatcher.Run(c.handler, caption);
        EXPECT_EQ(TFormRegistry::Form(branch.formClass), form);
        EXPECT_EQ(TFakeCommandForm::alive(), 1);
        form->close();
        flushDeletes();
        if (branch.kept) {
            EXPECT_EQ(TFormRegistry::Form(branch.formClass), form);
            EXPECT_FALSE(form->isVisible());
            delete form;
        } else {
            EXPECT_EQ(TFormRegistry::Form(branch.formClass), nullptr);
            dispatcher.Run(c.handler, caption);
            EXPECT_NE(TFormRegistry::Form(branch.formClass), nullptr);
            delete TFormRegistry::Form(branch.formClass);
        }
        EXPECT_EQ(TFakeCommandForm::alive(), 0);
    }
    EXPECT_GT(rows, 250);
}

TEST_F(MainCommandsTest, AModalWindowThatRaisesIsFreedAndItsVariableEmptied)
{
    whileModal = [](TFakeCommandForm&) { throw std::runtime_error("report failed"); };
    EXPECT_THROW(dispatcher.Run(u"mmiDestineBrowseClick"_s), std::runtime_error);
    EXPECT_EQ(TFakeCommandForm::alive(), 0);
    EXPECT_EQ(TFormRegistry::Form(u"TDestineForm"_s), nullptr);
}

TEST_F(MainCommandsTest, PresetsThatAreNotPropertiesAndTheItemsCaption)
{
    dispatcher.Run(u"pmiOneDaySendTicketClick"_s);
    dispatcher.Run(u"mmiAreaClick"_s, u"调理类型"_s);
    ASSERT_EQ(modals.size(), 2);
    EXPECT_EQ(modals[1].written, (QStringList{u"BaseInfoType=T_AREA"_s}));
    QStringList checks;
    QString title;
    whileModal = [&](TFakeCommandForm& f) {
        for (const char16_t* name : {u"chkCheckOutTime", u"chkSendTime"})
            checks << QString::number(
                int(f.findChild<QCheckBox*>(QString::fromUtf16(name))->isChecked()));
        title = f.windowTitle();
    };
    dispatcher.Run(u"pmiOneDayTicketClick"_s);
    dispatcher.Run(u"mmiSourceClick"_s);
    EXPECT_EQ(checks, (QStringList{u"1"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(title, u"会员来源"_s);
    whileModal = [&](TFakeCommandForm& f) {
        checks = {QString::number(f.loaded), QString::number(f.builtDBText)};
    };
    dispatcher.Run(u"N5Click"_s);
    EXPECT_EQ(checks, (QStringList{u"1"_s, u"-1"_s}));
    dispatcher.Run(u"N115Click"_s);
    EXPECT_EQ(checks, (QStringList{u"0"_s, u"10"_s}));
}

TEST_F(MainCommandsTest, TwoRightsRefuseWithTheFirstMissingOnly)
{
    gPopedomValue[10] = u'0'; // right 11
    gPopedomValue[6] = u'0';  // right 7
    dispatcher.Run(u"mmiSourceClick"_s);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), refusal(11));
    // A rights string too short for the right refuses it; no name known gives the plain text.
    setPopedomNameLookup({});
    gPopedomValue = u"666"_s;
    boxes.clear();
    dispatcher.Run(u"mmiPromotionEditClick"_s);
    EXPECT_EQ(boxes.lastText(), u"对不起，您没有该权限! "_s);
    EXPECT_TRUE(modals.isEmpty());
}

TEST_F(MainCommandsTest, ChoicesFollowTheirParameterAtTheMoment)
{
    dispatcher.Run(u"mmiGoodsConsumeStatClick"_s);
    gShopWorkerQueueParameter.IsUseVODMode = true;
    dispatcher.Run(u"mmiGoodsConsumeStatClick"_s);
    dispatcher.Run(u"mmiSupplementAddClick"_s);
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    dispatcher.Run(u"mmiSupplementAddClick"_s);
    dispatcher.Run(u"pmmiDiscountClick"_s);
    QStringList classes;
    for (const ShownModal& m : modals)
        classes << m.className;
    EXPECT_EQ(classes, (QStringList{u"TGoodsSaleReporTForm"_s, u"TGoodsSaleReporTWithRoomAreaForm"_s,
                                    u"TSupplementEdiTForm"_s, u"TSupplementEdiTOnlineForm"_s,
                                    u"TSupplementEdiTForm"_s}));
    EXPECT_EQ(modals[1].written, QStringList{u"ShowType=2"_s});
    EXPECT_EQ(modals[4].written, (QStringList{u"AutoID="_s, u"SupplementType=TSTDiscount"_s}));
}

TEST_F(MainCommandsTest, APopupOpensAfterItsLinkAndTheAnalysisRightSilently)
{
    QMenu analysis;
    dispatcher.SetPopup(u"pmAnalysis"_s, &analysis);
    int opened = 0;
    TMainCommandDispatcher::SetPopupRunner([&opened](QMenu&) { ++opened; });
    gPopedomValue[107] = u'0'; // right 108
    dispatcher.Run(u"jvtBtnAnalysisClick"_s);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(boxes.shown().isEmpty());
    gPopedomValue[107] = u'6';
    linkDown = true;
    dispatcher.Run(u"jvtBtnAnalysisClick"_s);
    EXPECT_EQ(opened, 0);
    linkDown = false;
    dispatcher.Run(u"jvtBtnAnalysisClick"_s);
    EXPECT_EQ(opened, 1);
    TMainCommandDispatcher::SetPopupRunner({});
}

TEST_F(MainCommandsTest, ARowIsAvailableOnceItsWindowIsRegistered)
{
    registrations.clear();
    EXPECT_FALSE(dispatcher.IsAvailable(u"mmiDestineBrowseClick"_s));
    EXPECT_TRUE(dispatcher.IsAvailable(u"jvtBtnReportClick"_s));
    dispatcher.Run(u"mmiDestineBrowseClick"_s);
    EXPECT_TRUE(modals.isEmpty());
    TScopedFormRegistration reg(u"TDestineForm"_s, [](QWidget* aOwner) -> QWidget* {
        return new TFakeCommandForm(aOwner, u"TDestineForm"_s);
    });
    EXPECT_TRUE(dispatcher.IsAvailable(u"mmiDestineBrowseClick"_s));
}

// The cash desk's windows are there for their menu entries and take what the entries set.
TEST(MainCommandTable, TheCashDeskWindowsTakeWhatTheirEntriesSet)
{
    TFormRegistry::SetPresetNames(&TMainCommands::PresetNames);
    RegisterCheckoutForms();
    const QStringList classes{u"TCheckoutTypeEditForm"_s, u"TAccountTypeForm"_s,
                              u"TAccountDetailEdiTForm"_s, u"TAccountDetailBrowseForm"_s,
                              u"TImprestEdiTForm"_s, u"TExceptCheckOuTForm"_s,
                              u"TDayLockForm"_s, u"TInvoiceManageForm"_s};
    for (const QString& c : classes)
        EXPECT_TRUE(TFormRegistry::IsRegistered(c)) << c.toStdString();
    EXPECT_EQ(TFormRegistry::PresetProblems(), QStringList());
    for (const QString& c : classes)
        TFormRegistry::Unregister(c);
}
