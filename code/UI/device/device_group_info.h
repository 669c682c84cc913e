#pragma once
// Small name dialog of groups, cameras and views: any characters, 1 to 63 of them.
#include "dialog_ex.h"

class CustomEdit;
class QLabel;
class QPushButton;

class GroupInfo : public DialogEx
{
    Q_OBJECT
public:
    explicit GroupInfo(QWidget* parent = nullptr);
    // Puts the name into the field; the confirm button then reads "OK".
    void SetGroupName(const QString& name);
    QString GetGroupName() const;

private slots:
    void on_oOkBtn_clicked();
    void on_oCancelBtn_clicked();

private:
    QLabel* oGroupInfoLabel = nullptr;
    CustomEdit* oGroupInfoAddEdit = nullptr;
    QPushButton* oOkBtn = nullptr;
    QPushButton* oCancelBtn = nullptr;
};
