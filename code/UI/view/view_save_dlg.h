#pragma once
// "Save View": save over the current record or save a new one under a name.
#include "dialog_ex.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class CustomEdit;

class ViewSaveDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit ViewSaveDlg(QWidget* parent = nullptr);
    ~ViewSaveDlg() override;
    // An id of 0 or less leaves only Save As; otherwise Save names the record and is chosen.
    void SetViewInfo(qint64 viewId, const QString& viewName);
    // True with the entered name when Save As is chosen; false (name untouched) for Save.
    bool GetSaveAsName(QString& name);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    QRadioButton* m_btnSave = nullptr;
    QRadioButton* m_btnSaveAs = nullptr;
    QLabel* m_label = nullptr;
    CustomEdit* m_name = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QButtonGroup* m_group = nullptr;
};
