#pragma once
// The selected alarm sources of a plan: filtered by alarm type and keyword, sorted, ticked and
// deleted when editable; a row click announces its source.
#include "CServiceManager.h"
#include "alarmconfig_srcmodel.h"
#include <QList>
#include <QWidget>

class AlarmTypeComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TableViewEx;

// Text of a source: the device name, or "device:channel" for a channel.
QString GetAlarmSourceText(const CAlarmSrcBean& src);

class AlarmConfigSrcList : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmConfigSrcList(QWidget* parent = nullptr);
    ~AlarmConfigSrcList() override;

    void SetEditable(bool editable);
    void SetSources(const QList<CAlarmSrcBean>& sources);
    void AddSources(const QList<CAlarmSrcBean>& sources);
    void GetSources(QList<CAlarmSrcBean>& sources) const;
    int GetSourceCount() const;

    QPushButton* btnDel = nullptr;
    QLabel* label = nullptr;
    AlarmTypeComboBox* oAlarmTypeCbx = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* oKeyEdit = nullptr;
    QPushButton* btnSearch = nullptr;
    TableViewEx* oAlarmSrcTable = nullptr;
    AlarmSrcModel* Model() const { return m_pModel; }

signals:
    void click_alarm_src(CAlarmSrcBean& src);

private slots:
    void on_btnSearch_clicked();
    void OnClickTable(QModelIndex index);
    void on_btnDel_clicked();
    void onTableViewHeaderClicked(int column);
    void on_oKeyEdit_returnPressed();

private:
    void ClearRows();
    // A model reset brings back the header's defaults: widths and the hidden tick column.
    void ApplyColumns();
    void RefreshModel();
    bool m_bEditable = true;
    QList<AlarmSrcRow*> m_listRows;
    AlarmSrcModel* m_pModel = nullptr;
};
