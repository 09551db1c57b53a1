#pragma once

#include "MainCommands.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

#include <QMenu>
class QWidget;

// Runs the rows of the command table for the main window: the link check first (a link
// that is down stops the command silently, the state window has told the user), then the
// rights in the row's order (the first refusal shows its message and stops), then the
// row's shape. Rows of the main window's own code run the handler installed for them,
// which uses the same checks and shapes.
class TMainCommandDispatcher : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    // Shows a window modally and answers its result; exec() for the program, a recorder in
    // tests. May raise: the window is freed all the same.
    using ModalRunner = std::function<int(QWidget& aForm)>;
    using PopupRunner = std::function<void(QMenu& aMenu)>;

    explicit TMainCommandDispatcher(QWidget* aMainForm);

    static void SetModalRunner(ModalRunner aRunner); // empty: exec()
    static void SetPopupRunner(PopupRunner aRunner); // empty: at the mouse cursor
    static int RunModalLoop(QWidget& aForm);

    void SetCoded(const QString& aHandler, Handler aHandler2);
    bool HasCoded(const QString& aHandler) const { return m_coded.contains(aHandler); }
    void SetPopup(const QString& aName, QMenu* aMenu);
    QMenu* Popup(const QString& aName) const { return m_popups.value(aName); }

    // Runs a command; aItemCaption is the caption of the item that ran it.
    void Run(const QString& aHandler, const QString& aItemCaption = QString());
    // False while the window the command opens is not registered (its subsystem absent).
    bool IsAvailable(const QString& aHandler) const;

    // The checks of a row: true when the command may go on.
    bool Passes(const TMainCommand& aCommand) const;
    static bool LinkUp(TLinkCheck aLink, const QString& aAction);
    static bool RightsHeld(const QList<int>& aRights, bool aSilent);

    // Shape modal: created (in its form variable when that is empty), preset, aPrepare
    // run, shown through the modal runner, aAfter given the result, and freed afterwards,
    // also when it raises.
    // Answers the modal result, -1 when the class is not registered.
    int RunModal(const TFormBranch& aBranch, const QString& aItemCaption = QString(),
                 const std::function<void(QWidget&)>& aPrepare = {},
                 const std::function<void(QWidget&, int aResult)>& aAfter = {});
    // Shape single: the living window, else a new one, preset and shown (brought to the
    // front) with the row's window state. Null when the class is not registered.
    QWidget* ShowSingle(const TFormBranch& aBranch, const QString& aItemCaption = QString(),
                        bool aShow = true);
    void RunBranch(const TFormBranch& aBranch, const QString& aItemCaption);
    static void ApplyPresets(QWidget& aForm, const QList<TFormPreset>& aPresets,
                             const QString& aItemCaption);
    // The window a command of the table opens (its first branch); an empty one for none.
    static const TFormBranch& MenuWindow(const QString& aHandler);
    // The registry's window of a branch's class (the menu table names it): the living one,
    // one made on aOwner when none lives, one made afresh, whether the class is registered,
    // and freeing the living one.
    static QWidget* Living(const TFormBranch& aBranch);
    static QWidget* Ensure(const TFormBranch& aBranch, QWidget* aOwner);
    static QWidget* Create(const TFormBranch& aBranch, QWidget* aOwner);
    static bool IsRegistered(const TFormBranch& aBranch);
    static void Free(const TFormBranch& aBranch);
    QWidget* Owner(TFormOwner aOwner) const;

private:
    QPointer<QWidget> m_main;
    QHash<QString, Handler> m_coded;
    QHash<QString, QPointer<QMenu>> m_popups;
};

// Test double: the modal runner for its lifetime (a recorder that never blocks); the
// program's exec() again when it goes.
class TScopedModalRunner
{
public:
    explicit TScopedModalRunner(TMainCommandDispatcher::ModalRunner aRunner);
    ~TScopedModalRunner();
    TScopedModalRunner(const TScopedModalRunner&) = delete;
    TScopedModalRunner& operator=(const TScopedModalRunner&) = delete;
};
