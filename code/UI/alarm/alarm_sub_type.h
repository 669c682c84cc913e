/*
 * Declares a dialog for choosing alarm sub-type ids, together with a plain struct of widget
 * pointers that its form is built into. Ui::AlarmSubType starts with every pointer null, and
 * setupUi fills them in. retranslateUi sets the texts. A caller seeds the dialog with SetSubTypes
 * and reads the choice back with GetSubTypes, both as lists of qint64 ids. The private slots
 * handle adding, removing, filtering, header clicks and confirming. Form, Tree and Table expose
 * the form and both models to outside code.
 */
#pragma once
// "Alarm Sub Type": the sub-types of alarm control panels and door access control the alarm
// history is narrowed to; a checkable tree of the others on the left, the chosen ones (at most
// 16) on the right.
#include "dialog_ex.h"
#include <QList>
#include <QString>

class AlarmSubTypeModel;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SearchEdit;
class TableViewEx;
class TreeModel;
class TreeViewEx;

namespace Ui {
struct AlarmSubType
{
    QVBoxLayout* verticalLayout_3 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QPushButton* btnAlarmType = nullptr;
    SearchEdit* oSearchEdit = nullptr;
    TreeViewEx* oAlarmTypeTree = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QPushButton* btnAdd = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QPushButton* btnDel = nullptr;
    SearchEdit* oListSearch = nullptr;
    TableViewEx* oAlarmList = nullptr;
    QLabel* label = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void setupUi(QDialog* dlg);
    void retranslateUi(QDialog* dlg);
};
} // namespace Ui

class AlarmSubType : public DialogEx
{
    Q_OBJECT
public:
    static constexpr int kMaxSubTypes = 16;
    static constexpr int kFolderNode = 4096;
    static constexpr int kSubTypeNode = 8192;

    explicit AlarmSubType(QWidget* parent = nullptr);
    ~AlarmSubType() override;

    void SetSubTypes(const QList<qint64>& subTypes);
    void GetSubTypes(QList<qint64>& subTypes) const;

    const Ui::AlarmSubType* Form() const { return ui; }
    TreeModel* Tree() const { return m_pTreeModel; }
    AlarmSubTypeModel* Table() const { return m_pTableModel; }

private slots:
    void on_btnAdd_clicked();
    void on_btnDel_clicked();
    void on_FilterAlarm(QString str);
    void on_FilterList(QString str);
    void onTableViewHeaderClicked(int column);
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void LoadAlarmTypeTree();
    void ReloadAlarmTypeTree();

    Ui::AlarmSubType* ui = nullptr;
    TreeModel* m_pTreeModel = nullptr;
    QString m_strTreeFilter;
    QList<qint64> m_listChosen;
    // AlarmSubTypeModel reads its rows through a pointer to an id list and swaps ids in that list
    // in place, so the list it is given must outlive the model.
    AlarmSubTypeModel* m_pTableModel = nullptr;
};
