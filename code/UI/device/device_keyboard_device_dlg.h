#pragma once
// "Add Item" of the keyboard cameras: online cameras of the device groups not yet on the
// keyboard, checked and handed to the service in one call.
#include "dialog_ex.h"
#include <QString>

class QPushButton;
class SearchEdit;
class TreeModel;
class TreeViewEx;

class Keyboard_Device_Dlg : public DialogEx
{
    Q_OBJECT
public:
    explicit Keyboard_Device_Dlg(QWidget* parent = nullptr);
    ~Keyboard_Device_Dlg() override;

private slots:
    void on_Filter(QString str);
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void InitTree();

    SearchEdit* oSearchEdit = nullptr;
    TreeViewEx* cameraTree = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    TreeModel* m_pModel = nullptr;
    QString m_strFilter;
};
