/*
 * Declares the person dialog. Its widgets live in a separate plain struct reached through ui,
 * genderGroup can group the two gender radio buttons, and the person being entered or edited is
 * held by value in person. The slot names follow Qt's on_<objectName>_clicked pattern, which
 * QMetaObject::connectSlotsByName uses to wire them to buttons whose object names are btnOk and
 * btnCancel.
 */
#pragma once
// "Personal Info": enters a new access-control person or edits a stored one.
#include "dialog_ex.h"
#include "CServiceManager.h"

class CustomEdit;
class MulitLineEdit;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// Widgets of the dialog.
struct AccessCtrlPersonDlgUi
{
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QPushButton* star = nullptr;
    QLabel* label_2 = nullptr;
    CustomEdit* lineEditPersonName = nullptr;
    QLabel* label = nullptr;
    QRadioButton* radioBtnMale = nullptr;
    QRadioButton* radioBtnFemale = nullptr;
    QLabel* label_3 = nullptr;
    CustomEdit* lineEditIdentityNo = nullptr;
    QLabel* label_4 = nullptr;
    CustomEdit* lineEdittTelephone = nullptr;
    QLabel* label_5 = nullptr;
    CustomEdit* lineEditCompany = nullptr;
    QLabel* label_6 = nullptr;
    CustomEdit* lineEditDepartment = nullptr;
    QLabel* label_7 = nullptr;
    MulitLineEdit* textEditDescription = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};

class AccessCtrlPersonDlg : public DialogEx
{
    Q_OBJECT
public:
    // personId -1 enters a new person; any other id edits that person.
    explicit AccessCtrlPersonDlg(COMMON_ID personId, QWidget* parent = nullptr);
    ~AccessCtrlPersonDlg() override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    void BuildUi();
    void ShowPerson();

    // Null until assigned. AccessCtrlPersonDlgUi has no destructor, so its pointers release
    // nothing by themselves.
    AccessCtrlPersonDlgUi* ui = nullptr;
    QButtonGroup* genderGroup = nullptr;
    bool isAdd = true;
    CAcsPerson person;
};
