#pragma once
// Video wall page: a canvas per wall with a wall chooser and the window commands.
#include <QList>
#include <list>
#include "IObserver.h"
#include "page_form.h"
#include "svc_rec_common.h"
#include "svc_types.h"

class DevicePanel;
class QComboBox;
class QPushButton;
class QStackedWidget;
class WallScene;

class WallForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit WallForm(QWidget* parent = nullptr);
    ~WallForm() override;
    void RefreshPage() override;
    void Update(CEventBean* event) override;

    WallScene* CurrentScene() const;
    const QList<WallScene*>& Scenes() const { return m_scenes; }
    QComboBox* WallChooser() const { return m_pWalls; }
    DevicePanel* DeviceTree() const { return m_pTree; }
    // Selects the wall of that name; false when there is none.
    bool SelectWall(const QString& name);

signals:
    void wall_event(int type, int operation, QList<EventIdItem> items);
    void alarm_channel(CHN_ID channel);

private slots:
    void OnWallEvent(int type, int operation, QList<EventIdItem> items);
    void OnSplit(int index);
    // An alarm's camera for the window the state file names.
    void OnAlarmChannel(CHN_ID channel);
    // A window asked to be the alarm window: every other mark goes.
    void OnAlarmScreenChanged();

private:
    void LoadWalls();

    QComboBox* m_pWalls = nullptr;
    QComboBox* m_pSplit = nullptr;
    QPushButton* m_pOpen = nullptr;
    QPushButton* m_pCloseAll = nullptr;
    QPushButton* m_pShowType = nullptr;
    QStackedWidget* m_pStack = nullptr;
    DevicePanel* m_pTree = nullptr;
    QList<WallScene*> m_scenes;
    bool m_bAttached = false;
};
