#pragma once
// Alarm level choice as a drop-down: "Select All" and the five level checks; the text lists
// the chosen level numbers.
#include <QComboBox>
#include <QList>

class CustomCheck;
class QLineEdit;
class QListWidget;

class AlarmLevelComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit AlarmLevelComboBox(QWidget* parent = nullptr);

    void GetCheckedLevels(QList<int>& levels);
    CustomCheck* SelectAllCheck() const { return m_pSelectAll; }
    QListWidget* List() const { return m_pList; }

public slots:
    void OncheckAll(bool bChkAll);
    void OnCheckStateChanged();

private:
    void InitItems();
    void UpdateText();
    bool IsAllChecked();

    CustomCheck* m_pSelectAll = nullptr;
    QListWidget* m_pList = nullptr;
    QLineEdit* m_pLineEdit = nullptr;
};
