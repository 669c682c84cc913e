/*
 * Declares the Add Card dialog and the struct of widget pointers its constructor fills. The dialog
 * allocates that struct and deletes it, while the widgets belong to their Qt parents. The card is
 * always added to the person id passed at construction.
 */
#pragma once
// "Add Card": one access-card number for a person, sent to the service on OK.
#include "dialog_ex.h"

class CustomEdit;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Widgets of the dialog.
struct AccessCtrlCardDlgUi
{
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* lblName = nullptr;
    QLabel* label = nullptr;
    CustomEdit* lineEditCardNo = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};

class AccessCtrlCardDlg : public DialogEx
{
    Q_OBJECT
public:
    AccessCtrlCardDlg(qint64 personId, const QString& name, QWidget* parent = nullptr);
    ~AccessCtrlCardDlg() override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    AccessCtrlCardDlgUi* ui = nullptr;
    qint64 personId = -1;
};
