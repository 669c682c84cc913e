#pragma once
// "Add Item" of the keyboard walls: the decoding devices with the walls not yet on the keyboard,
// checked and handed to the service in one call.
#include "dialog_ex.h"

class QPushButton;
class TreeModel;
class TreeViewEx;

class Keyboard_JVWall_Dlg : public DialogEx
{
    Q_OBJECT
public:
    explicit Keyboard_JVWall_Dlg(QWidget* parent = nullptr);
    ~Keyboard_JVWall_Dlg() override;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void InitTree();

    TreeViewEx* JVWallTree = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    TreeModel* m_pModel = nullptr;
};
