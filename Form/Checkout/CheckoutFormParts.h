#pragma once

#include <QString>

class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

// The small pieces the cash desk's back-office windows share.
namespace CheckoutFormParts {

QPushButton* Button(QWidget* aParent, const QString& aName, const QString& aText);
QLineEdit* Edit(QWidget* aParent, const QString& aName);
// The notice panel that FlashSavedTip shows: its first label carries aText.
QFrame* SavedTip(QWidget* aParent, const QString& aText = QStringLiteral("恭喜,保存成功"));
// Enter in an edit field of aWindow moves the focus to the next field; the buttons, lists and
// grids keep their own Enter.
void EnterMovesToNextField(QWidget* aWindow);

} // namespace CheckoutFormParts
