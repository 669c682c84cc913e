/*
 * Declares the alarm source step as one widget whose child widgets are public pointers: a type
 * button and tree, a source button and device panel, an add button and the selected-source list.
 * The current group and alarm type start at ALARM_GROUP_NONE and -1 and are exposed read-only
 * through CurrentGroup and CurrentAlarmType. The type tree's model is held in m_pModel and handed
 * out by TypeModel.
 */
#pragma once
// "Alarm Source" step of the alarm plan wizard: alarm types by group, the devices or channels
// that raise the chosen type, and the selected sources.
#include "CServiceManager.h"
#include <QList>
#include <QModelIndex>
#include <QWidget>
#include <list>

class AlarmConfigSrcList;
class AlarmSrcPanel;
class QFrame;
class QPushButton;
class TreeModel;
class TreeViewEx;

class AlarmConfigSource : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmConfigSource(QWidget* parent = nullptr);
    ~AlarmConfigSource() override;

    // Input and output use different types: sources are set from link rules but read back as
    // CAlarmSrcBean values.
    void SetAlarmSources(const std::list<CAlarmLinkRule>& rules);
    void GetAlarmSources(QList<CAlarmSrcBean>& sources) const;

    int CurrentGroup() const { return m_nCurGroup; }
    int CurrentAlarmType() const { return m_nCurAlarmType; }

    QFrame* frame = nullptr;
    QPushButton* btnAlarmType = nullptr;
    TreeViewEx* oAlarmTypeTree = nullptr;
    QPushButton* btnAlarmSource = nullptr;
    AlarmSrcPanel* oAlarmSrcPanel = nullptr;
    QPushButton* btnAdd = nullptr;
    AlarmConfigSrcList* oSrcList = nullptr;
    TreeModel* TypeModel() const { return m_pModel; }

public slots:
    void InitAlarmType();

private slots:
    void OnClickAlarmTypeTree(long button, QModelIndex& index);
    void on_btnAdd_clicked();
    void SelchlChanged();
    void OnMouseOverTreeButton(int button);

private:
    bool ReadChecked(QList<qint64>& ids, bool warn) const;
    int m_nCurGroup = ALARM_GROUP_NONE;
    int m_nCurAlarmType = -1;
    TreeModel* m_pModel = nullptr;
};
