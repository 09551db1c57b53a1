/*
 * Declares the per-shop settings dialog and the parameter list it opens. The settings dialog owns
 * its logic object by value and mirrors one row of it, while the parameter dialog hands its logic
 * to the record editor base and reaches it through a typed accessor.
 */
#pragma once

#include "BaseFrm.h"
#include "CalSycOptionLogic.h"
#include "RecordForms.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QPlainTextEdit;
class QPushButton;
class TCalMoneyParameterLisTForm;

// "自定义设置": per shop, the ladder commission switch, the ladder script and the hand-over
// SMS script, each with its compile test.
class TCalSycOptionForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCalSycOptionForm(QWidget* parent = nullptr);
    ~TCalSycOptionForm() override;

    TCalSycOptionLogic& Logic() { return m_logic; }

    // How "参数列表" shows its window (modal); tests answer it instead.
    std::function<void(TCalMoneyParameterLisTForm& aForm)> ShowParameters;

    void LoadShop();
    // True when the row was stored. False covers a failed test, no script to test, no changes and
    // a server refusal alike.
    bool bbtnSaveClick();
    void btnTestLadderClick();
    void btnTestMsgClick();
    void btnParametersClick();

    QComboBox* cbbShopID = nullptr;
    QCheckBox* dbchkIsLadderDeduct = nullptr;
    QPlainTextEdit* dbmmoFunction = nullptr;
    QPlainTextEdit* dbmmoMsgFunction = nullptr;
    QPushButton* btnTestLadder = nullptr;
    QPushButton* btnTestMsg = nullptr;
    QPushButton* btnParameters = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlAWoke = nullptr;

private:
    void showRow();
    // aField is the row's column that aEdit shows; a refused change restores the stored text.
    void edited(QPlainTextEdit* aEdit, const QString& aField);
    bool guarded(const std::function<void()>& aWork);

    TCalSycOptionLogic m_logic;
    // True while showRow fills the controls, so that their change signals are not taken for user
    // edits.
    bool m_showing = false;
};

// "阶梯提成参数列表": the ladder script's parameters, common to every shop.
class TCalMoneyParameterLisTForm : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit TCalMoneyParameterLisTForm(QWidget* parent = nullptr);
    ~TCalMoneyParameterLisTForm() override;

    TCalMoneyParameterListLogic& Logic()
    {
        // The cast holds because the constructor gives the base class a
        // TCalMoneyParameterListLogic and no other type.
        return static_cast<TCalMoneyParameterListLogic&>(EditorLogic());
    }

    QLineEdit* dbeFieldDisplayName = nullptr;
    QLineEdit* dbeFieldVarName = nullptr;
    QComboBox* dbcbVarType = nullptr;
    QLineEdit* dbeLinkFieldName = nullptr;
    QCheckBox* dbchkIsResult = nullptr;
    QCheckBox* dbchkIsView = nullptr;
    QLineEdit* dbeRemark = nullptr;

protected:
    QWidget* NewRowFocus() const override;
};
