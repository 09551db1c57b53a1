#pragma once

#include "AddWorkerByReadxlsLogic.h"
#include "BaseFrm.h"

#include <functional>

class QPlainTextEdit;
class QProgressBar;
class TDataSetGrid;

// "从Excel导入职员": workers read from a sheet into a grid, then imported one by one.
class TAddWorkerByReadxlsForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAddWorkerByReadxlsForm(QWidget* parent = nullptr);

    // Asks for the file; empty when cancelled. A file dialog unless replaced.
    std::function<QString()> ChooseFile;

    void btnOpenClick();
    void btnDeleteClick();
    void btnSaveClick();

    TAddWorkerByReadxlsLogic& Logic() { return m_logic; }
    TDataSetGrid* grid = nullptr;
    QPlainTextEdit* mmDone = nullptr;
    QPlainTextEdit* mmError = nullptr;
    QProgressBar* progress = nullptr;

private:
    TAddWorkerByReadxlsLogic m_logic;
};
