/*
 * Takes a handler name from a menu item, button or action and carries out the matching row of the
 * command table. Run looks the row up, gives an installed handler precedence, and otherwise makes
 * the link and rights checks before it opens a window through TFormRegistry or shows a popup menu.
 * Windows go through RunModal, which owns the window until it returns, or ShowSingle, which reuses
 * the one already living. The modal and popup runners are shared by the whole process, while
 * installed handlers and popup menus belong to one dispatcher and must be set before their command
 * runs.
 */
#include "MainCommandDispatcher.h"

#include "FormRegistry.h"
#include "Rights.h"
#include "WindowServices.h"

#include <QCursor>
#include <QDialog>
#include <QMenu>
#include <QMetaMethod>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace mainCommandDispatcherRunners {

// A static inside the function, so it exists from the first call on and is the same object for
// each dispatcher. It starts empty.
TMainCommandDispatcher::ModalRunner& modalRunner()
{
    static TMainCommandDispatcher::ModalRunner runner;
    return runner;
}

TMainCommandDispatcher::PopupRunner& popupRunner()
{
    static TMainCommandDispatcher::PopupRunner runner;
    return runner;
}

// A window opened by a command is a window of its own, also when it has an owner.
void makeWindow(QWidget& aForm)
{
    if (!aForm.isWindow())
        aForm.setWindowFlag(Qt::Window, true);
}

} // namespace mainCommandDispatcherRunners

using namespace mainCommandDispatcherRunners;

TMainCommandDispatcher::TMainCommandDispatcher(QWidget* aMainForm)
    : QObject(aMainForm), m_main(aMainForm)
{
    // The registry gets the function itself and can ask for the presets of a form class later. The
    // setting is static, so a second dispatcher just sets the same value again.
    TFormRegistry::SetPresetNames(&TMainCommands::PresetNames);
}

void TMainCommandDispatcher::SetModalRunner(ModalRunner aRunner)
{
    modalRunner() = std::move(aRunner);
}

void TMainCommandDispatcher::SetPopupRunner(PopupRunner aRunner)
{
    popupRunner() = std::move(aRunner);
}

int TMainCommandDispatcher::RunModalLoop(QWidget& aForm)
{
    if (modalRunner())
        return modalRunner()(aForm);
    if (auto* dialog = qobject_cast<QDialog*>(&aForm))
        return dialog->exec();
    aForm.setWindowModality(Qt::ApplicationModal);
    aForm.show();
    return 0;
}

void TMainCommandDispatcher::SetCoded(const QString& aHandler, Handler aHandler2)
{
    m_coded.insert(aHandler, std::move(aHandler2));
}

void TMainCommandDispatcher::SetPopup(const QString& aName, QMenu* aMenu)
{
    m_popups.insert(aName, aMenu);
}

QWidget* TMainCommandDispatcher::Owner(TFormOwner aOwner) const
{
    // m_main is a QPointer, so after the main window is destroyed this gives null and not a
    // dangling owner.
    return aOwner == TFormOwner::Main ? m_main.data() : nullptr;
}

bool TMainCommandDispatcher::LinkUp(TLinkCheck aLink, const QString& aAction)
{
    if (aLink == TLinkCheck::None)
        return true;
    return !windowServices().isConnectionLost(aLink == TLinkCheck::Remote, aAction);
}

bool TMainCommandDispatcher::RightsHeld(const QList<int>& aRights, bool aSilent)
{
    // Rights are tried in list order and the loop ends at the first one missing, so at most one
    // message appears. An empty list passes.
    for (int right : aRights) {
        if (!(aSilent ? HasRight(right) : CheckRightShowMessage(right)))
            return false;
    }
    return true;
}

bool TMainCommandDispatcher::Passes(const TMainCommand& aCommand) const
{
    return LinkUp(aCommand.link, aCommand.linkAction) &&
           RightsHeld(aCommand.rights, aCommand.silentRights);
}

// The form of a preset's name decides how its value is delivered. "LoadDataSource()" calls a
// method, "chkSendTime.checked" sets a property of the child chkSendTime, and a plain name such as
// "ShowType" sets a property of the window. Presets run in list order, so a method finds the
// properties written before it already set.
void TMainCommandDispatcher::ApplyPresets(QWidget& aForm, const QList<TFormPreset>& aPresets,
                                          const QString& aItemCaption)
{
    for (const TFormPreset& p : aPresets) {
        const QVariant value = p.fromItemCaption ? QVariant(aItemCaption) : p.value;
        if (p.name.endsWith("()")) {
            const QByteArray method = p.name.chopped(2);
            // The argument follows the value's type: none for an invalid QVariant, int for an int,
            // QString for the rest. The invoked method must take just that parameter.
            if (!value.isValid())
                QMetaObject::invokeMethod(&aForm, method.constData());
            else if (value.typeId() == QMetaType::Int)
                QMetaObject::invokeMethod(&aForm, method.constData(), Q_ARG(int, value.toInt()));
            else
                QMetaObject::invokeMethod(&aForm, method.constData(),
                                          Q_ARG(QString, value.toString()));
            continue;
        }
        const qsizetype dot = p.name.indexOf('.');
        if (dot > 0) {
            if (QObject* child = aForm.findChild<QObject*>(QString::fromLatin1(p.name.left(dot))))
                child->setProperty(p.name.mid(dot + 1).constData(), value);
            continue;
        }
        aForm.setProperty(p.name.constData(), value);
    }
}

int TMainCommandDispatcher::RunModal(const TFormBranch& aBranch, const QString& aItemCaption,
                                     const std::function<void(QWidget&)>& aPrepare,
                                     const std::function<void(QWidget&, int)>& aAfter)
{
    QWidget* owner = Owner(aBranch.owner);
    // The form variable holds the window while it is shown; a second instance (a window
    // of the class is open already) is the command's own.
    QWidget* created = Living(aBranch) ? Create(aBranch, owner) : Ensure(aBranch, owner);
    if (!created)
        return -1;
    std::unique_ptr<QWidget> form(created);
    // The unique_ptr owns the window here. With delete-on-close left on, closing would delete the
    // window once and the pointer would delete it a second time.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    makeWindow(*form);
    ApplyPresets(*form, aBranch.presets, aItemCaption);
    if (aPrepare)
        aPrepare(*form);
    const int result = RunModalLoop(*form);
    // Runs while the window still lives, so its fields can be read. The window is freed on return,
    // so aAfter must not keep the reference.
    if (aAfter)
        aAfter(*form, result);
    return result;
}

QWidget* TMainCommandDispatcher::ShowSingle(const TFormBranch& aBranch,
                                            const QString& aItemCaption, bool aShow)
{
    QWidget* form = Living(aBranch);
    if (!form) {
        form = Ensure(aBranch, Owner(aBranch.owner));
        if (!form)
            return nullptr;
        // Freed on close, so that the next command creates it afresh; a kept one hides.
        form->setAttribute(Qt::WA_DeleteOnClose, !aBranch.kept);
        makeWindow(*form);
    }
    // Also applied to a window that was open already, so running the command again resets what its
    // presets cover.
    ApplyPresets(*form, aBranch.presets, aItemCaption);
    if (!aShow)
        return form;
    form->show();
    form->raise();
    form->activateWindow();
    // Clearing the minimised bit brings an iconified window back. Maximised adds its own bit,
    // Normal clears both, and another state leaves the window as the user had it.
    if (aBranch.state == TFormState::Maximised)
        form->setWindowState((form->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    else if (aBranch.state == TFormState::Normal)
        form->setWindowState(form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    return form;
}

void TMainCommandDispatcher::RunBranch(const TFormBranch& aBranch, const QString& aItemCaption)
{
    if (aBranch.modal)
        RunModal(aBranch, aItemCaption);
    else
        ShowSingle(aBranch, aItemCaption);
}

void TMainCommandDispatcher::Run(const QString& aHandler, const QString& aItemCaption)
{
    const TMainCommand* command = TMainCommands::Find(aHandler);
    if (!command)
        return;
    // An installed handler wins over the row's shape and runs before Passes, so it has to make the
    // row's checks itself.
    if (const auto coded = m_coded.constFind(aHandler); coded != m_coded.constEnd()) {
        (*coded)();
        return;
    }
    if (command->shape == TCommandShape::Coded || !Passes(*command))
        return;
    switch (command->shape) {
    case TCommandShape::Modal:
    case TCommandShape::Single:
        RunBranch(command->form, aItemCaption);
        break;
    case TCommandShape::Choice:
        RunBranch(TMainCommands::ConditionHolds(command->condition) ? command->form
                                                                    : command->other,
                  aItemCaption);
        break;
    case TCommandShape::Popup:
        // An unknown name gives null, and so does the QPointer once the menu is gone; the command
        // then ends quietly.
        if (QMenu* menu = m_popups.value(command->popup)) {
            if (popupRunner())
                popupRunner()(*menu);
            else
                menu->popup(QCursor::pos());
        }
        break;
    case TCommandShape::None:
    case TCommandShape::Coded:
        break;
    }
}

// Looks at registration and installed handlers, not at link or rights, so Run can still refuse an
// available command. For a choice it asks about the branch that the parameters pick now.
bool TMainCommandDispatcher::IsAvailable(const QString& aHandler) const
{
    const TMainCommand* command = TMainCommands::Find(aHandler);
    if (!command)
        return false;
    // A command the window's own code runs is there once that code is installed; a command
    // that names neither code, a window nor a popup does nothing and is not offered.
    if (m_coded.contains(aHandler))
        return true;
    switch (command->shape) {
    case TCommandShape::None:
    case TCommandShape::Coded:
        return false;
    case TCommandShape::Popup:
        return true;
    case TCommandShape::Choice:
        return IsRegistered(TMainCommands::ConditionHolds(command->condition) ? command->form
                                                                              : command->other);
    case TCommandShape::Modal:
    case TCommandShape::Single:
        break;
    }
    return IsRegistered(command->form);
}

TScopedModalRunner::TScopedModalRunner(TMainCommandDispatcher::ModalRunner aRunner)
{
    TMainCommandDispatcher::SetModalRunner(std::move(aRunner));
}

TScopedModalRunner::~TScopedModalRunner()
{
    TMainCommandDispatcher::SetModalRunner({});
}

const TFormBranch& TMainCommandDispatcher::MenuWindow(const QString& aHandler)
{
    static const TFormBranch none;
    const TMainCommand* c = TMainCommands::Find(aHandler);
    return c ? c->form : none;
}

QWidget* TMainCommandDispatcher::Living(const TFormBranch& aBranch)
{
    return TFormRegistry::Form(aBranch.formClass);
}

QWidget* TMainCommandDispatcher::Ensure(const TFormBranch& aBranch, QWidget* aOwner)
{
    return TFormRegistry::Ensure(aBranch.formClass, aOwner);
}

QWidget* TMainCommandDispatcher::Create(const TFormBranch& aBranch, QWidget* aOwner)
{
    return TFormRegistry::Create(aBranch.formClass, aOwner);
}

bool TMainCommandDispatcher::IsRegistered(const TFormBranch& aBranch)
{
    return TFormRegistry::IsRegistered(aBranch.formClass);
}

void TMainCommandDispatcher::Free(const TFormBranch& aBranch)
{
    TFormRegistry::Free(aBranch.formClass);
}
