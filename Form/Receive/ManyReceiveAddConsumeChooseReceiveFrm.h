#pragma once

#include <QDialog>

class QPushButton;
class TClientDataSet;

// "选择要加入的接待单": one big button per loaded bill; pressing one makes that bill the
// current row of the bill list, which is where the new line goes. The window does not close
// without a choice.
class TManyReceiveAddConsumeChooseReceiveForm : public QDialog
{
    Q_OBJECT
public:
    // aReceive: the loaded bills (not owned); null takes the shared bill list.
    explicit TManyReceiveAddConsumeChooseReceiveForm(QWidget* parent = nullptr,
                                                     TClientDataSet* aReceive = nullptr);

    bool IsClose() const { return FIsClose; }
    QList<QPushButton*> Buttons() const { return m_buttons; }
    // The bill number a button's caption names: after the first "单【" up to "】".
    static QString ReceiveIDOfCaption(const QString& aCaption);
    // A button pressed: its bill becomes current and the window closes.
    void ChooseButton(QPushButton* aButton);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    bool refuseClose();

    TClientDataSet* m_receive; // not owned
    bool FIsClose = false;
    QList<QPushButton*> m_buttons;
};
