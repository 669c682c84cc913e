#pragma once
// "Add Alarm Type": the switched-on sub types of alarm control panels or of door access control.
#include "dialog_ex.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class SearchEdit;
class TreeModel;
class TreeViewEx;

class AlarmConfigSubType : public DialogEx
{
    Q_OBJECT
public:
    // panelMode: alarm control panels (group 5005), else door access control (5006).
    explicit AlarmConfigSubType(bool panelMode, QWidget* parent = nullptr);
    ~AlarmConfigSubType() override;

    // Codes 100400 to 100999 are door access control sub types.
    static bool IsDoorSubType(long long code);

    SearchEdit* oSearchEdit = nullptr;
    TreeViewEx* oAlarmTypeTree = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TreeModel* Model() const { return m_pModel; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_FilterAlarm(QString text);

private:
    bool m_bPanel = true;
    TreeModel* m_pModel = nullptr;
};
