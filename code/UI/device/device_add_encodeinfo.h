/*
 * Declares the user name and password dialog and its form struct, whose widget pointers setupUi
 * fills in. The strings read by the getters are set only by a successful OK.
 */
#pragma once
// "Device Info": asks for the user name and password given to found devices.
#include "dialog_ex.h"

class CustomEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Ui {
// Holds the widgets and layouts created in setupUi. The widgets are parented to the dialog, so Qt
// deletes them, and the dialog's destructor deletes only this struct.
struct Dev_AddEncodeInfo
{
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    ::CustomEdit* oUserEdit = nullptr;
    QLabel* label_2 = nullptr;
    ::CustomEdit* oPasswordEdit = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void setupUi(QDialog* dlg);
    void retranslateUi(QDialog* dlg);
};
} // namespace Ui

class Dev_AddEncodeInfo : public DialogEx
{
    Q_OBJECT
public:
    explicit Dev_AddEncodeInfo(QWidget* parent = nullptr);
    ~Dev_AddEncodeInfo() override;

    QString GetUserName() const { return m_strUserName; }
    QString GetPassword() const { return m_strPassword; }
    const Ui::Dev_AddEncodeInfo* Form() const { return ui; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    QString m_strUserName;
    QString m_strPassword;
    Ui::Dev_AddEncodeInfo* ui = nullptr;
};
