#pragma once

#include "MessageBox.h"

#include <QString>

#include <cstdint>
#include <memory>

class QAbstractButton;
class QMessageBox;
class QWidget;

// The text a standard button shows on the station ("确定", "是(&Y)", ...).
QString msgBoxButtonText(int buttonId);

// Builds, without showing it, the dialog of one MsgBox call: the buttons of the flags in
// their order with their texts (or the relabelled ones), the default button of the flags,
// the icon, and Escape only where the box has a way out (Cancel, or a lone OK).
std::unique_ptr<QMessageBox> createMsgBoxDialog(QWidget* parent, const QString& text,
                                                const QString& caption, std::uint64_t flags,
                                                const QList<MsgBoxButton>& relabelled = {});

// The button id a button of such a dialog stands for, 0 for a foreign button.
int msgBoxButtonId(const QAbstractButton* button);
// The dialog's button standing for an id, or nullptr.
QAbstractButton* msgBoxButton(const QMessageBox& box, int buttonId);

// The real message box: a modal dialog owned by the active window. A call from another
// thread is carried over to the user-interface thread and waits there.
class TQtMessageBoxService : public IMessageBoxService
{
public:
    int show(const QString& text, const QString& caption, std::uint64_t flags) override;
    int show(const QString& text, const QString& caption, std::uint64_t flags,
             const QList<MsgBoxButton>& relabelled) override;
    int showTimed(const QString& text, const QString& caption, std::uint64_t flags,
                  int aTimeoutMs) override;
};
